// What each build's PNG library does once image.cpp's checks have passed: SDL2_image's on the
// desktop (sdl_image_codec.cpp), stb_image's in the browser (web_image_codec.cpp). Each build
// links exactly one of the two.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "render/image.h"

namespace render {

// Decodes bytes that passed hasSoundPngStructure into non-premultiplied ARGB; nothing when the
// image data does not decode.
std::optional<Image> decodeSoundPng(std::span<const std::uint8_t> bytes);

// Writes an image whose size is within the bounds and whose pixels fill it as a PNG file;
// false (with the file possibly partly written) on failure.
bool writeSoundImage(const Image& image, const std::string& path);

}  // namespace render
