// PNG decoding and writing on SDL2_image, for the desktop builds.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "render/image_codec.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace render {

namespace {

// libpng, inside SDL2_image, prints its complaints about damaged image data straight to
// stderr, where we cannot hook in. A file we refuse is not worth a screen of noise, so stderr
// points at /dev/null while one file decodes. One thread, so nothing else writes meanwhile.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (sink < 0) return;
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ >= 0 && ::dup2(sink, STDERR_FILENO) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
        ::close(sink);
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    ~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        if (saved_ < 0) return;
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
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * image.width,
                    base + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->pitch),
                    static_cast<std::size_t>(image.width) * sizeof(Colour));
    }
    SDL_UnlockSurface(argb.get());
    return image;
}

}  // namespace

std::optional<Image> decodeSoundPng(std::span<const std::uint8_t> bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) return std::nullopt;
    SurfacePtr decoded;
    {
        const QuietStderr quiet;
        decoded.reset(IMG_LoadTyped_RW(stream, 1, "PNG"));
    }
    if (!decoded) return std::nullopt;
    return imageFromSurface(decoded.get());
}

bool writeSoundImage(const Image& image, const std::string& path) {
    // SDL only reads through this pointer while saving.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Colour*>(image.pixels.data()), image.width, image.height, 32,
        image.width * static_cast<int>(sizeof(Colour)), SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return false;
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace render
