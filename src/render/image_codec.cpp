// PNG decoding and writing on stb_image and stb_image_write (Debian's libstb-dev), in every
// build. Its decoder gives straight, not premultiplied, alpha: exactly the file's pixels.
#include "render/image_codec.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Declarations only: stb_library.cpp compiles the code, with the options that go with it.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STBIW_WINDOWS_UTF8
#include <stb_image_write.h>

namespace render {

std::optional<Image> decodePngPixels(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxPngFileBytes) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                          &height, &channels, 4);
    if (rgba == nullptr) return std::nullopt;
    std::optional<Image> image;
    if (width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide) {
        image = Image{width, height, {}};
        const std::size_t count =
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        image->pixels.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const stbi_uc* p = rgba + i * 4;
            image->pixels[i] =
                (Colour{p[3]} << 24) | (Colour{p[0]} << 16) | (Colour{p[1]} << 8) | Colour{p[2]};
        }
    }
    stbi_image_free(rgba);
    return image;
}

bool writePngPixels(const Image& image, const std::string& path) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(image.pixels.size() * 4);
    for (const Colour p : image.pixels) {
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                     static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
    return stbi_write_png(path.c_str(), image.width, image.height, 4, rgba.data(),
                          image.width * 4) != 0;
}

}  // namespace render
