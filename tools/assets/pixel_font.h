// A monospaced pixel font of hand-made glyphs, drawn as crisp square blocks.
#pragma once

#include <span>
#include <string_view>

#include "render/image.h"

namespace assets {

// One glyph: its rows top to bottom, concatenated; '#' is ink, '.' is paper.
struct Glyph {
    char symbol;
    std::string_view bits;
};

// How text is laid down: the block size of one glyph pixel, the gap between glyphs in glyph
// pixels, and two inks split by glyph row (rows from `lowerFromRow` on take the lower ink).
struct TextStyle {
    int scale = 1;
    int tracking = 1;
    render::Colour upperInk = 0xFFFFFFFFu;
    render::Colour lowerInk = 0xFFFFFFFFu;
    int lowerFromRow = 0;
};

// A set of glyphs of one size; the space character is always blank.
class PixelFont {
public:
    PixelFont(int glyphWidth, int glyphHeight, std::span<const Glyph> glyphs);

    int glyphWidth() const { return glyphWidth_; }
    int glyphHeight() const { return glyphHeight_; }
    // Width in image pixels of the text as Draw() lays it down.
    int TextWidth(std::string_view text, const TextStyle& style) const;
    // Draws the text with its top-left corner at (x, y). A character the font lacks throws
    // std::logic_error.
    void Draw(render::Image& image, std::string_view text, int x, int y,
              const TextStyle& style) const;

private:
    const Glyph* find(char symbol) const;

    int glyphWidth_;
    int glyphHeight_;
    std::span<const Glyph> glyphs_;
};

// The letters of the HUD labels, 5 x 6.
const PixelFont& LabelFont();
// The score digits 0 to 9, 6 x 12.
const PixelFont& DigitFont();

}  // namespace assets
