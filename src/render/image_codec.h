// The PNG library's part, once image.cpp's checks have passed: stb_image decodes and
// stb_image_write encodes (image_codec.cpp), the same code in every build.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "render/image.h"

namespace render {

// Decodes the pixels of bytes that passed hasWholePngStructure into non-premultiplied ARGB;
// nothing when the image data does not decode.
std::optional<Image> decodePngPixels(std::span<const std::uint8_t> bytes);

// Encodes an image whose size is within the bounds and whose pixels fill it into a PNG file;
// false (with the file possibly partly written) on failure.
bool writePngPixels(const Image& image, const std::string& path);

}  // namespace render
