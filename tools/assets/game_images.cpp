#include "assets/game_images.h"

#include <array>

#include "assets/pixel_art.h"
#include "assets/pixel_font.h"

namespace assets {

namespace {

using render::Colour;
using render::Image;
using render::makeColour;

// The HUD draws the labels at y 0 and the digits from y 14 down: the labels keep to that band.
constexpr int kLabelBandHeight = 14;
constexpr int kDigitCellWidth = 28;
constexpr int kDigitCellHeight = 50;

// White ink whose lower half cools a little, so the HUD text has some body on the black bar.
constexpr Colour kInkTop = makeColour(255, 255, 255);
constexpr Colour kInkBottom = makeColour(208, 220, 255);

Image MakeLabel(std::string_view text) {
    const PixelFont& font = LabelFont();
    const TextStyle style{.scale = 2,
                          .tracking = 1,
                          .upperInk = kInkTop,
                          .lowerInk = kInkBottom,
                          .lowerFromRow = font.glyphHeight() / 2};
    Image image = BlankImage(font.TextWidth(text, style), kLabelBandHeight);
    font.Draw(image, text, 0, (kLabelBandHeight - font.glyphHeight() * style.scale) / 2, style);
    return image;
}

// The ship, lit from above: a light hull with red leading edges, a cyan canopy and an orange
// flame. Its dark rim is added afterwards. Inverted for the boss, the same keys give a dark
// hull with teal edges, an orange canopy and a blue flame, still framed on the yellow stage.
// clang-format off
constexpr std::array<std::string_view, 32> kShipArt = {
    "................................",
    "................................",
    "................................",
    "........mrr.....................",
    "........mgrr....................",
    "........mggrr...................",
    "........mgggrr..................",
    "........mggggrr.................",
    ".........mggggrr................",
    "..mg.....mgggggrr...............",
    "..mgg....mggggggrr..............",
    "...mggg..mggggggggrr............",
    "....mgggwwwwwwwwwwwwww..........",
    "....ddwwllllllllllllllwww.......",
    ".ooodmllrrlllrrlllllcCCclwww....",
    "oyyydmlllrrlllrrlllcCcccccllwww.",
    "oyyydmgggrrgggrrgggbbbbbbbllmmm.",
    ".ooodmggrrgggrrgggggbbbbgmmm....",
    "....ddmmggggggggggggggmmm.......",
    "....mgggmmmmmmmmmmmmmm..........",
    "...mggg..mggggggggrr............",
    "..mgg....mggggggrr..............",
    "..mg.....mgggggrr...............",
    ".........mggggrr................",
    "........mggggrr.................",
    "........mgggrr..................",
    "........mggrr...................",
    "........mgrr....................",
    "........mrr.....................",
    "................................",
    "................................",
    "................................",
};
// clang-format on

constexpr std::array kShipColours = {
    ColourKey{'w', makeColour(255, 255, 255)},  // hull in the light
    ColourKey{'l', makeColour(214, 220, 236)},  // hull
    ColourKey{'g', makeColour(178, 186, 212)},  // wings
    ColourKey{'m', makeColour(140, 150, 182)},  // hull in shade
    ColourKey{'d', makeColour(72, 76, 110)},    // nozzle throat
    ColourKey{'r', makeColour(230, 40, 60)},    // leading edges
    ColourKey{'c', makeColour(40, 176, 255)},   // canopy
    ColourKey{'b', makeColour(24, 112, 210)},   // canopy in shade
    ColourKey{'C', makeColour(200, 244, 255)},  // glint on the canopy
    ColourKey{'o', makeColour(255, 120, 20)},   // flame
    ColourKey{'y', makeColour(255, 232, 120)},  // flame core
};
constexpr Colour kShipRim = makeColour(28, 24, 56);

}  // namespace

Image MakeScoreLabel() {
    return MakeLabel("SCORE");
}

Image MakeHighScoreLabel() {
    return MakeLabel("HIGH SCORE");
}

Image MakeNumberStrip() {
    const PixelFont& font = DigitFont();
    const TextStyle style{.scale = 4,
                          .tracking = 0,
                          .upperInk = kInkTop,
                          .lowerInk = kInkBottom,
                          .lowerFromRow = font.glyphHeight() / 2};
    const int left = (kDigitCellWidth - font.glyphWidth() * style.scale) / 2;
    const int top = (kDigitCellHeight - font.glyphHeight() * style.scale) / 2;
    Image image = BlankImage(kDigitCellWidth * 10, kDigitCellHeight);
    for (int digit = 0; digit < 10; ++digit) {
        const char symbol = static_cast<char>('0' + digit);
        font.Draw(image, std::string_view(&symbol, 1), digit * kDigitCellWidth + left, top, style);
    }
    return image;
}

Image MakeUnit() {
    Image image = PaintCharArt(kShipArt, kShipColours);
    AddOutline(image, kShipRim);
    return image;
}

std::span<const ImageFile> GameImageFiles() {
    static constexpr std::array kFiles = {
        ImageFile{"Score.png", MakeScoreLabel},
        ImageFile{"HighScore.png", MakeHighScoreLabel},
        ImageFile{"Number.png", MakeNumberStrip},
        ImageFile{"Unit.png", MakeUnit},
    };
    return kFiles;
}

}  // namespace assets
