// The checks every PNG passes before a decoder sees it.
#pragma once

#include <cstdint>
#include <span>

namespace render {

// The file starts with the eight bytes of a PNG signature.
bool hasPngSignature(std::span<const std::uint8_t> bytes);

// Walks the chunks: signature, IHDR first with a sane size, every length and checksum within
// the file, image data present, IEND reached. A decoder is only trusted with files that pass:
// stb_image checks no chunk checksums, and some truncated files made libpng spin forever.
bool hasWholePngStructure(std::span<const std::uint8_t> bytes);

}  // namespace render
