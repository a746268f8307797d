// Reading and writing PNG files for every build: the checks happen here, the build's PNG
// library (image_codec.h) does the rest.
#include "render/image.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render/image_codec.h"
#include "render/png_structure.h"

namespace render {

namespace {

// The size is one an image may have and the pixels fill it exactly.
bool holdsTogether(const Image& image) {
    return image.width > 0 && image.height > 0 && image.width <= kMaxImageSide &&
           image.height <= kMaxImageSide &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
}

}  // namespace

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string* problem) {
    const auto fail = [problem](const char* why) -> std::optional<Image> {
        if (problem != nullptr) *problem = why;
        return std::nullopt;
    };
    if (!hasPngSignature(bytes)) return fail("not a PNG file");
    if (!hasSoundPngStructure(bytes)) return fail("truncated or damaged PNG data");
    std::optional<Image> image = decodeSoundPng(bytes);
    if (!image) return fail("PNG data that does not decode");
    return image;
}

std::optional<Image> readPngFile(const std::string& path, std::string* problem) {
    const auto fail = [problem](std::string why) -> std::optional<Image> {
        if (problem != nullptr) *problem = std::move(why);
        return std::nullopt;
    };
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return fail("not found");
    // A device or a pipe could be read forever; a folder is no image.
    if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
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
        if (got < piece.size()) break;
    }
    if (std::ferror(file.get())) return fail("read error");
    if (bytes.size() > kMaxPngFileBytes) return fail("larger than the 16 MiB an image may be");
    return decodePng(bytes, problem);
}

bool writePngFile(const Image& image, const std::string& path) {
    return holdsTogether(image) && writeSoundImage(image, path);
}

}  // namespace render
