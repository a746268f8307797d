/*
 * Builds and edits images as one row-major array of pixels, where (x, y) lies at y * width + x.
 * Pictures start fully transparent, and the painting steps overwrite pixels without blending.
 * Char-art is checked while it is painted, and an outline goes on last because it is worked out
 * from the finished shape.
 */
#include "assets/pixel_art.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace assets {

using render::Colour;
using render::Image;

Image BlankImage(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    // Widening width first makes the product a size_t, so it cannot overflow int.
    image.pixels.assign(static_cast<std::size_t>(width) * height, kClear);
    return image;
}

void FillBlock(Image& image, int x, int y, int w, int h, Colour colour) {
    // Clips the block to the image: x = -2 with w = 5 leaves columns 0 to 2. A block wholly
    // outside gives an empty range, and nothing is painted.
    const int x1 = std::max(x, 0);
    const int y1 = std::max(y, 0);
    const int x2 = std::min(x + w, image.width);
    const int y2 = std::min(y + h, image.height);
    for (int py = y1; py < y2; ++py) {
        for (int px = x1; px < x2; ++px) {
            image.pixels[static_cast<std::size_t>(py) * image.width + px] = colour;
        }
    }
}

Image PaintCharArt(std::span<const std::string_view> rows, std::span<const ColourKey> key) {
    // The first row sets the width for all; no rows give a 0 x 0 image.
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    Image image = BlankImage(width, static_cast<int>(rows.size()));
    for (int y = 0; y < image.height; ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(y)];
        // Must come before the inner loop, which reads row[x] up to width without a further check.
        if (static_cast<int>(row.size()) != width) {
            throw std::logic_error("char-art row " + std::to_string(y) + " has " +
                                   std::to_string(row.size()) + " columns, expected " +
                                   std::to_string(width));
        }
        for (int x = 0; x < width; ++x) {
            const char symbol = row[static_cast<std::size_t>(x)];
            if (symbol == '.') {
                continue;
            }
            const auto entry = std::find_if(key.begin(), key.end(), [symbol](const ColourKey& k) {
                return k.symbol == symbol;
            });
            if (entry == key.end()) {
                throw std::logic_error(std::string("char-art symbol '") + symbol +
                                       "' has no colour");
            }
            image.pixels[static_cast<std::size_t>(y) * width + x] = entry->colour;
        }
    }
    return image;
}

void AddOutline(Image& image, Colour colour) {
    // Decide from the picture as it was, so the rim does not grow onto itself.
    const Image before = image;
    // Pixels beyond the edge count as transparent, and the bounds are tested before at() is
    // reached. Any alpha above zero counts as opaque.
    auto opaque = [&before](int x, int y) {
        return x >= 0 && y >= 0 && x < before.width && y < before.height &&
               (before.at(x, y) >> 24) != 0;
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Diagonal neighbours do not count, so a lone opaque pixel gains four rim pixels and
            // its corners stay clear.
            if (!opaque(x, y) &&
                (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1))) {
                image.pixels[static_cast<std::size_t>(y) * image.width + x] = colour;
            }
        }
    }
}

}  // namespace assets
