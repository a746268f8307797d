// The checks every PNG passes before a decoder sees it, and the decoder each build brings.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/image.h"

namespace platform {

// The file starts with the eight bytes of a PNG signature.
bool hasPngSignature(std::span<const std::uint8_t> bytes);

// Walks the chunks: signature, IHDR first with a sane size, every length and checksum within
// the file, image data present, IEND reached. A decoder is only trusted with files that pass;
// some truncated files make libpng spin forever.
bool hasSoundPngStructure(std::span<const std::uint8_t> bytes);

// Decodes bytes that passed hasSoundPngStructure into non-premultiplied ARGB; nothing when the
// image data does not decode. Each build links one: SDL2_image's on the desktop, stb_image's
// in the browser.
std::optional<Image> decodeSoundPng(std::span<const std::uint8_t> bytes);

}  // namespace platform
