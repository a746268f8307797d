// The six colours the game draws with, made once before anything runs.
#pragma once

#include <array>
#include <string_view>

#include "render/colour.h"

// Positions in the palette. Red and Blue must stay adjacent and in this order: the swinging
// helpers pick Red + side.
enum PaletteIndex : int { White = 0, Black, Yellow, Magenta, Red, Blue };

inline constexpr std::array<render::Colour, 6> palette = {
    render::makeColour(255, 255, 255), render::makeColour(0, 0, 0),
    render::makeColour(255, 255, 0),   render::makeColour(255, 0, 255),
    render::makeColour(255, 0, 0),     render::makeColour(0, 0, 255),
};

// A colour's name as the trace writes it: "white", "black", "yellow", "magenta", "red", "blue",
// or "other" outside the palette.
constexpr std::string_view PaletteName(render::Colour colour) {
    constexpr std::array<std::string_view, 6> kNames = {"white",   "black", "yellow",
                                                        "magenta", "red",   "blue"};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (palette[i] == colour) return kNames[i];
    }
    return "other";
}
