// Small drawing helpers for hand-made pixel art: blank images, solid blocks, char-art and outlines.
#pragma once

#include <span>
#include <string_view>

#include "render/image.h"

namespace assets {

inline constexpr render::Colour kClear = 0x00000000u;

// One character of a char-art picture and the colour it stands for.
struct ColourKey {
    char symbol;
    render::Colour colour;
};

// A fully transparent image of the given size.
render::Image BlankImage(int width, int height);

// Fills the w x h block at (x, y) with the colour; the parts outside the image are skipped.
void FillBlock(render::Image& image, int x, int y, int w, int h, render::Colour colour);

// Paints char-art rows (all of the same length) through the key; '.' is transparent. A symbol
// missing from the key, or rows of uneven length, throw std::logic_error: the art is broken.
render::Image PaintCharArt(std::span<const std::string_view> rows, std::span<const ColourKey> key);

// Gives every opaque shape a one-pixel rim: each transparent pixel that touches an opaque one
// side by side takes the colour.
void AddOutline(render::Image& image, render::Colour colour);

}  // namespace assets
