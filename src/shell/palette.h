// The six colours the game draws with, made once before anything runs.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "render/colour.h"

// Positions in the palette.
enum class PaletteIndex : int { White = 0, Black, Yellow, Magenta, Red, Blue };

// The palette entry `steps` places after `index`. The swinging helpers pick Red + side, so Red
// and Blue stay adjacent and in this order.
constexpr PaletteIndex operator+(PaletteIndex index, int steps) {
    return static_cast<PaletteIndex>(static_cast<int>(index) + steps);
}
static_assert(PaletteIndex::Red + 1 == PaletteIndex::Blue, "the helpers pick Red + side");

// The colours in palette order, looked up by PaletteIndex.
struct Palette {
    std::array<render::Colour, 6> colours;

    constexpr render::Colour operator[](PaletteIndex index) const {
        return colours[static_cast<std::size_t>(index)];
    }
};

inline constexpr Palette palette{{
    render::makeColour(255, 255, 255),
    render::makeColour(0, 0, 0),
    render::makeColour(255, 255, 0),
    render::makeColour(255, 0, 255),
    render::makeColour(255, 0, 0),
    render::makeColour(0, 0, 255),
}};

// A colour's name as the trace writes it: "white", "black", "yellow", "magenta", "red", "blue",
// or "other" outside the palette.
constexpr std::string_view PaletteName(render::Colour colour) {
    constexpr std::array<std::string_view, 6> kNames = {"white",   "black", "yellow",
                                                        "magenta", "red",   "blue"};
    for (std::size_t i = 0; i < palette.colours.size(); ++i) {
        if (palette.colours[i] == colour) return kNames[i];
    }
    return "other";
}
