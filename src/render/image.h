// A decoded picture, and reading and writing PNG files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "render/colour.h"

namespace render {

// Pixels as 0xAARRGGBB, row by row, width * height of them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Files and pictures beyond these are refused rather than decoded.
inline constexpr std::size_t kMaxPngFileBytes = 16u << 20;
inline constexpr int kMaxImageSide = 4096;

// Decodes a PNG held in memory; nothing when the bytes are not a sound PNG of a sane size,
// and then, when `problem` is given, it is told why in a few words.
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string* problem = nullptr);
// Reads and decodes a PNG file; nothing when it is missing, unreadable, too big or broken,
// with the reason in `problem` as above ("not found", "truncated or damaged PNG data", ...).
std::optional<Image> readPngFile(const std::string& path, std::string* problem = nullptr);
// Writes the image as a PNG file; false (with the file possibly partly written) on failure.
bool writePngFile(const Image& image, const std::string& path);

}  // namespace render
