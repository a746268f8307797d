/*
 * Draws text from glyphs stored as strings of '#' and '.', row after row. A font checks the size
 * of its glyphs once, when it is built, and drawing then indexes them freely. TextWidth gives the
 * width a caller needs for its image before Draw paints the text into it, and both must use the
 * same style to agree. The two fonts are shared objects, each built on its first use.
 */
#include "assets/pixel_font.h"

#include <array>
#include <stdexcept>
#include <string>

#include "assets/pixel_art.h"

namespace assets {

namespace {

// Corners cut by one pixel and the middle bar just above the centre: the look both sizes share.
constexpr std::array kLabelGlyphs = {
    Glyph{'C',
          ".####"
          "#...."
          "#...."
          "#...."
          "#...."
          ".####"},
    Glyph{'E',
          "#####"
          "#...."
          "####."
          "#...."
          "#...."
          "#####"},
    Glyph{'G',
          ".####"
          "#...."
          "#..##"
          "#...#"
          "#...#"
          ".###."},
    Glyph{'H',
          "#...#"
          "#...#"
          "#####"
          "#...#"
          "#...#"
          "#...#"},
    Glyph{'I',
          ".###."
          "..#.."
          "..#.."
          "..#.."
          "..#.."
          ".###."},
    Glyph{'O',
          ".###."
          "#...#"
          "#...#"
          "#...#"
          "#...#"
          ".###."},
    Glyph{'R',
          "####."
          "#...#"
          "####."
          "#..#."
          "#...#"
          "#...#"},
    Glyph{'S',
          ".####"
          "#...."
          ".###."
          "....#"
          "....#"
          "####."},
};

// Twelve rows of six pixels each. The number strip draws them at scale 4, so a digit takes 24 x 48
// pixels and sits 2 from the left and 1 from the top of its 28 x 50 cell.
constexpr std::array kDigitGlyphs = {
    Glyph{'0',
          ".####."
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          ".####."},
    Glyph{'1',
          "..##.."
          ".#.#.."
          "...#.."
          "...#.."
          "...#.."
          "...#.."
          "...#.."
          "...#.."
          "...#.."
          "...#.."
          "...#.."
          ".#####"},
    Glyph{'2',
          ".####."
          "#....#"
          ".....#"
          ".....#"
          ".....#"
          ".####."
          "#....."
          "#....."
          "#....."
          "#....."
          "#....."
          "######"},
    Glyph{'3',
          ".####."
          "#....#"
          ".....#"
          ".....#"
          ".....#"
          "..###."
          ".....#"
          ".....#"
          ".....#"
          ".....#"
          "#....#"
          ".####."},
    Glyph{'4',
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          "######"
          ".....#"
          ".....#"
          ".....#"
          ".....#"
          ".....#"
          ".....#"},
    Glyph{'5',
          "######"
          "#....."
          "#....."
          "#....."
          "#....."
          "#####."
          ".....#"
          ".....#"
          ".....#"
          ".....#"
          "#....#"
          ".####."},
    Glyph{'6',
          ".####."
          "#....#"
          "#....."
          "#....."
          "#....."
          "#####."
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          ".####."},
    Glyph{'7',
          "######"
          ".....#"
          ".....#"
          ".....#"
          ".....#"
          "....#."
          "...#.."
          "...#.."
          "...#.."
          "...#.."
          "...#.."
          "...#.."},
    Glyph{'8',
          ".####."
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          ".####."
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          ".####."},
    Glyph{'9',
          ".####."
          "#....#"
          "#....#"
          "#....#"
          "#....#"
          ".#####"
          ".....#"
          ".....#"
          ".....#"
          ".....#"
          "#....#"
          ".####."},
};

}  // namespace

PixelFont::PixelFont(int glyphWidth, int glyphHeight, std::span<const Glyph> glyphs)
    : glyphWidth_(glyphWidth), glyphHeight_(glyphHeight), glyphs_(glyphs) {
    // Draw relies on this check, since it computes positions in bits without testing them. A 5 x 6
    // glyph must have exactly 30 characters; a row one short makes 29 and throws here, before any
    // text is drawn.
    for (const Glyph& glyph : glyphs_) {
        if (static_cast<int>(glyph.bits.size()) != glyphWidth * glyphHeight) {
            throw std::logic_error(std::string("glyph '") + glyph.symbol + "' has " +
                                   std::to_string(glyph.bits.size()) + " pixels, expected " +
                                   std::to_string(glyphWidth * glyphHeight));
        }
    }
}

// Tracking goes between glyphs only, not after the last. "SCORE" in a 5-wide font with tracking 1
// and scale 2 is (5 * 5 + 4 * 1) * 2 = 58 pixels.
int PixelFont::TextWidth(std::string_view text, const TextStyle& style) const {
    // Without this, the count of gaps would be -1 and the width could turn negative.
    if (text.empty()) {
        return 0;
    }
    const int count = static_cast<int>(text.size());
    return (count * glyphWidth_ + (count - 1) * style.tracking) * style.scale;
}

// Takes (x, y) as the top left corner of the first glyph and moves x along as it goes. Only '#'
// pixels are painted, so whatever the image already holds shows through the rest.
void PixelFont::Draw(render::Image& image, std::string_view text, int x, int y,
                     const TextStyle& style) const {
    // The step from one glyph to the next includes the tracking, and both are scaled: (5 + 1) * 2
    // = 12 pixels for the labels.
    const int advance = (glyphWidth_ + style.tracking) * style.scale;
    for (const char symbol : text) {
        // A space needs no glyph in the font; it paints nothing but still advances by a full cell.
        if (symbol != ' ') {
            // find throws for an unknown symbol and never returns null, so the result can be used
            // at once. Glyphs before the unknown one have already been painted by then.
            const std::string_view bits = find(symbol)->bits;
            for (int row = 0; row < glyphHeight_; ++row) {
                // lowerFromRow counts rows of the glyph, before scaling. With 3 in a 6-row font,
                // rows 0 to 2 take the upper ink and rows 3 to 5 the lower.
                const render::Colour ink =
                    row < style.lowerFromRow ? style.upperInk : style.lowerInk;
                for (int column = 0; column < glyphWidth_; ++column) {
                    if (bits[static_cast<std::size_t>(row) * static_cast<std::size_t>(glyphWidth_) +
                             static_cast<std::size_t>(column)] == '#') {
                        // Each glyph pixel becomes a scale x scale square. FillBlock clips it, so
                        // text running over the edge of the image is cut off there.
                        FillBlock(image, x + column * style.scale, y + row * style.scale,
                                  style.scale, style.scale, ink);
                    }
                }
            }
        }
        x += advance;
    }
}

// Searches in order, so the first of two glyphs with the same symbol wins. The match is exact: a
// lower-case letter does not find its capital.
const Glyph* PixelFont::find(char symbol) const {
    for (const Glyph& glyph : glyphs_) {
        if (glyph.symbol == symbol) {
            return &glyph;
        }
    }
    throw std::logic_error(std::string("the font has no glyph for '") + symbol + "'");
}

// The static font is built on the first call and shared afterwards. Its sizes must match the glyph
// table, or that first call throws. A label with a new letter needs a glyph added to the table
// first.
const PixelFont& LabelFont() {
    static const PixelFont font(5, 6, kLabelGlyphs);
    return font;
}

const PixelFont& DigitFont() {
    static const PixelFont font(6, 12, kDigitGlyphs);
    return font;
}

}  // namespace assets
