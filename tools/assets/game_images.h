// The game's four pictures, drawn from code: the two HUD labels, the score digits and the ship.
#pragma once

#include <span>
#include <string_view>

#include "render/image.h"

namespace assets {

// "SCORE" for the left half of the HUD bar, in the band above the digits.
render::Image MakeScoreLabel();
// "HIGH SCORE" for the right half of the HUD bar.
render::Image MakeHighScoreLabel();
// The digits 0 to 9 in one row of ten 28 x 50 cells; cell d shows digit d.
render::Image MakeNumberStrip();
// The player's ship, 32 x 32, nose to the right; the boss wears it inverted and mirrored.
render::Image MakeUnit();

// One file of data/img and the function that draws it.
struct ImageFile {
    std::string_view name;
    render::Image (*make)();
};

// Every picture the game loads, by file name.
std::span<const ImageFile> GameImageFiles();

}  // namespace assets
