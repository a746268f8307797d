// The six colours the game draws with, made once before anything runs.
#pragma once

#include <array>

#include "render/colour.h"

// Positions in the palette. Red and Blue must stay adjacent and in this order: the swinging
// helpers pick Red + side.
enum PaletteIndex : int { White = 0, Black, Yellow, Magenta, Red, Blue };

inline constexpr std::array<render::Colour, 6> palette = {
    render::makeColour(255, 255, 255), render::makeColour(0, 0, 0),
    render::makeColour(255, 255, 0),   render::makeColour(255, 0, 255),
    render::makeColour(255, 0, 0),     render::makeColour(0, 0, 255),
};
