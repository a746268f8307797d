// Colours and the ways drawn pixels combine with the picture.
#pragma once

#include <cstdint>

namespace render {

// A pixel value, 0xAARRGGBB. Every colour the game makes is opaque.
using Colour = std::uint32_t;

constexpr Colour makeColour(int r, int g, int b) {
    auto channel = [](int v) { return static_cast<Colour>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return 0xFF000000u | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// How drawn pixels combine with the canvas.
enum class BlendMode {
    None,           // the source as it is
    InverseSource,  // 255 minus each source channel; the parameter is the opacity 0..255
};

// Image handles are ints; this one, and any handle that was never loaded or is released,
// draws nothing.
constexpr int kNoImage = -1;

}  // namespace render
