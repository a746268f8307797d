// PNG reading and writing on SDL2_image, behind a structure check that keeps hostile or
// damaged files away from the decoder.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/image.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Reading runs as a chain: readPngFile loads a bounded number of bytes and hands them to
// decodePng, which checks signature and chunks before SDL2_image sees them, then copies the
// decoded surface into an Image. writePngFile goes the other way, lending the image's pixels to a
// surface for saving. Failures come back as an empty optional or false, and the two readers also
// explain themselves through the problem string when the caller passes one. Between calls only the
// checksum table is kept, but decoding briefly redirects stderr for the whole process.
constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The caller guarantees four readable bytes. Each is widened before its shift, so a top byte of
// 0x80 or more never reaches the sign bit of an int. Bytes 00 00 01 02 give 258.
std::uint32_t readBigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The CRC-32 that PNG uses, taking one byte per step through a table built on the first call. Zero
// bytes of input give 0, as the starting value and the final inversion cancel out.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Bits leave from the low end, so the polynomial is in its bit-reversed form.
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool isChunkType(const std::uint8_t* p, const char* name) {
    return std::memcmp(p, name, 4) == 0;
}

// Reads 13 bytes without a length of its own, so the caller must check the chunk's length first.
// The side limit also bounds what the decoder may be asked to allocate.
bool isSaneHeader(const std::uint8_t* data) {
    const std::uint32_t width = readBigEndian(data), height = readBigEndian(data + 4);
    const unsigned depth = data[8], colourType = data[9];
    if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(kMaxImageSide) ||
        height > static_cast<std::uint32_t>(kMaxImageSide)) {
        return false;
    }
    bool depthFits = false;
    switch (colourType) {
        case 0:
            depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
            break;
        case 3:
            // Palette indices take at most 8 bits, so 16 is refused here though greyscale allows
            // it.
            depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8;
            break;
        case 2:
        case 4:
        case 6:
            depthFits = depth == 8 || depth == 16;
            break;
        default:
            return false;
    }
    // Compression and filter have only method 0; interlace is 0 for none or 1 for Adam7.
    return depthFits && data[10] == 0 && data[11] == 0 && data[12] <= 1;
}

bool hasSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kSignature.size() &&
           std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) == 0;
}

// Walks the chunks: signature, IHDR first with a sane size, every length and checksum within
// the file, image data present, IEND reached. The decoder is only trusted with files that
// pass; some truncated files make it spin forever.
bool hasSoundStructure(std::span<const std::uint8_t> bytes) {
    if (!hasSignature(bytes)) return false;
    std::size_t pos = kSignature.size();
    bool first = true, sawPalette = false, sawData = false, indexed = false;
    // A chunk is at least 12 bytes: length, type and checksum, 4 each. pos never passes the end,
    // so the unsigned subtraction cannot wrap.
    while (bytes.size() - pos >= 12) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::uint32_t length = readBigEndian(chunk);
        // The loop condition has left at least 12 bytes, so subtracting them is safe from
        // wrapping. Comparing with what remains, rather than adding to pos, also avoids overflow.
        if (length > 0x7FFFFFFFu || length > bytes.size() - pos - 12) return false;
        const std::uint8_t* type = chunk + 4;
        for (int i = 0; i < 4; ++i) {
            const bool letter =
                (type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z');
            if (!letter) return false;
        }
        // The checksum covers type and data but not the length field, hence the 4 extra bytes. It
        // is stored right after the data.
        if (crc32(type, std::size_t{length} + 4) != readBigEndian(type + 4 + length)) return false;
        // Refuses both a first chunk that is not IHDR and a second IHDR later on.
        if (first != isChunkType(type, "IHDR")) return false;
        if (first) {
            if (length != 13 || !isSaneHeader(type + 4)) return false;
            // The colour type is byte 9 of the header data, which starts 4 bytes after the type.
            indexed = type[4 + 9] == 3;
            first = false;
        } else if (isChunkType(type, "PLTE")) {
            sawPalette = true;
        } else if (isChunkType(type, "IDAT")) {
            // Indexed pixels mean nothing without a palette, so PLTE must come before the first
            // IDAT.
            if (indexed && !sawPalette) return false;
            sawData = true;
        } else if (isChunkType(type, "IEND")) {
            // The walk ends here, so bytes after IEND are not examined.
            return length == 0 && sawData;
        }
        // From the signature's end at 8, the 13-byte IHDR moves pos to 33.
        pos += std::size_t{length} + 12;
    }
    return false;
}

// libpng, inside SDL2_image, prints its complaints about damaged image data straight to
// stderr, where we cannot hook in. A file we refuse is not worth a screen of noise, so stderr
// points at /dev/null while one file decodes. One thread, so nothing else writes meanwhile.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        // Text already buffered must go out to the real stderr before the switch.
        std::fflush(stderr);
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (sink < 0) return;
        // If this fails, saved_ stays negative and stderr is left as it was.
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ >= 0 && ::dup2(sink, STDERR_FILENO) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
        ::close(sink);
#endif
    }
    // A copy would restore and close the same saved descriptor twice.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    ~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        if (saved_ < 0) return;
        // Flushed while still redirected, so buffered complaints go to the sink too.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
#endif
    }

private:
    int saved_ = -1;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Borrows the decoded surface and owns only its converted copy. The size is checked again on what
// the decoder really produced.
std::optional<Image> imageFromSurface(SDL_Surface* decoded) {
    SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || argb->w <= 0 || argb->h <= 0 || argb->w > kMaxImageSide ||
        argb->h > kMaxImageSide) {
        return std::nullopt;
    }
    if (SDL_LockSurface(argb.get()) != 0) return std::nullopt;
    Image image{argb->w, argb->h, {}};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    const auto* base = static_cast<const std::uint8_t*>(argb->pixels);
    // Row by row, because a surface's pitch may be wider than its pixels while the image is
    // tightly packed.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * image.width,
                    base + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->pitch),
                    static_cast<std::size_t>(image.width) * sizeof(Colour));
    }
    SDL_UnlockSurface(argb.get());
    return image;
}

}  // namespace

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string* problem) {
    const auto fail = [problem](const char* why) -> std::optional<Image> {
        if (problem != nullptr) *problem = why;
        return std::nullopt;
    };
    // hasSoundStructure tests the signature as well; asking first gives a file of another kind its
    // own message.
    if (!hasSignature(bytes)) return fail("not a PNG file");
    if (!hasSoundStructure(bytes)) return fail("truncated or damaged PNG data");
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) return fail("out of memory");
    SurfacePtr decoded;
    {
        const QuietStderr quiet;
        // The 1 makes SDL2_image close the stream, even on failure. The stream reads the caller's
        // bytes in place.
        decoded.reset(IMG_LoadTyped_RW(stream, 1, "PNG"));
    }
    if (!decoded) return fail("PNG data that does not decode");
    std::optional<Image> image = imageFromSurface(decoded.get());
    if (!image) return fail("PNG data that does not decode");
    return image;
}

std::optional<Image> readPngFile(const std::string& path, std::string* problem) {
    const auto fail = [problem](std::string why) -> std::optional<Image> {
        if (problem != nullptr) *problem = std::move(why);
        return std::nullopt;
    };
    std::error_code error;
    // The error_code form does not throw; a failure shows in the status instead.
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return fail("not found");
    // A device or a pipe could be read forever; a folder is no image.
    if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
    // Cleared so that a stale value from an earlier call is not reported as the reason.
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return fail(errno != 0 ? std::strerror(errno) : "cannot be opened");
    // Read in pieces up to one byte past the bound, which tells a file that is too big
    // from one that just fits, whatever size the file claims.
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 1 << 16> piece;
    while (bytes.size() <= kMaxPngFileBytes) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), file.get());
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
        // A short read means end of file or an error, which ferror tells apart below. An empty
        // file goes on to decodePng and fails as not a PNG.
        if (got < piece.size()) break;
    }
    if (std::ferror(file.get())) return fail("read error");
    if (bytes.size() > kMaxPngFileBytes) return fail("larger than the 16 MiB an image may be");
    return decodePng(bytes, problem);
}

bool writePngFile(const Image& image, const std::string& path) {
    // The pixel count must match exactly, since SDL will read width x height pixels from the
    // buffer.
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageSide ||
        image.height > kMaxImageSide ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return false;
    }
    // SDL only reads through this pointer while saving.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Colour*>(image.pixels.data()), image.width, image.height, 32,
        image.width * static_cast<int>(sizeof(Colour)), SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return false;
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace platform
