// The software framebuffer every drawing call lands in; the backend only shows it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/picture.h"
#include "render/colour.h"
#include "render/image.h"

namespace render {

class Sprite;

// A 640 x 480 picture of 0xAARRGGBB pixels with the game's drawing rules. Every pixel it holds
// is opaque. No call writes outside the buffer, whatever its arguments.
class Canvas {
public:
    static constexpr int kWidth = platform::kPictureWidth;
    static constexpr int kHeight = platform::kPictureHeight;

    Canvas();

    // Fills the canvas black; brightness and blending do not apply.
    void clear();
    // Full brightness, no blending: the state a fresh start draws with.
    void resetDrawState();
    // Levels clamp to 0..255; every pixel drawn afterwards has its channels scaled by them.
    void setBrightness(int r, int g, int b);
    // The parameter is the opacity for InverseSource (clamped to 0..255); None ignores it.
    void setBlend(BlendMode mode, int parameter);

    void fillBox(int x1, int y1, int x2, int y2, Colour colour);
    void fillCircle(int cx, int cy, int r, Colour colour);
    void drawCircleOutline(int cx, int cy, int r, Colour colour);
    void drawImage(int x, int y, const Sprite& sprite);
    void drawImage(float x, float y, const Sprite& sprite);
    void drawImageTransformed(float cx, float cy, double scale, double angle, const Sprite& sprite,
                              bool mirrored);

    // 0 outside the canvas.
    Colour pixel(int x, int y) const;
    const Colour* data() const { return pixels_.data(); }
    // The whole picture, as the platform shows it.
    platform::PictureView picture() const {
        return platform::PictureView(pixels_.data(), pixels_.size());
    }
    Image snapshot() const;

private:
    // A primitive's colour after blending and brightness, and how much of it covers the canvas.
    struct Ink {
        Colour colour;
        unsigned alpha;
    };

    void rebuildTables();
    Ink inkFor(Colour colour) const;
    Colour shade(Colour source) const;
    // Pixels x0 <= x < x1 of row y, clipped here; y must be on the canvas.
    void fillSpan(int y, std::int64_t x0, std::int64_t x1, Ink ink);
    // A disc, or the ring that is the disc less the disc one smaller.
    void circle(int cx, int cy, int r, bool ring, Colour colour);
    // Any circle, clipped and blended, a row at a time. Kept out of circle(): there its set-up
    // weighed on every bullet, 6 to 8 % of BM_Stress10k.
    [[gnu::noinline]] void circleByRows(int cx, int cy, int r, bool ring, Ink ink);
    void drawImageAt(std::int64_t x, std::int64_t y, const Sprite& sprite);
    // One image pixel, already sampled, onto the canvas pixel at dst.
    void plot(Colour* dst, Colour source) const;

    std::vector<Colour> pixels_;
    int levelR_ = 255, levelG_ = 255, levelB_ = 255;
    BlendMode mode_ = BlendMode::None;
    int parameter_ = 255;
    // Per channel value: inverted (InverseSource) and then scaled by the brightness.
    std::array<std::uint8_t, 256> red_{}, green_{}, blue_{};
    // Per source alpha: the coverage after the blend's opacity.
    std::array<std::uint8_t, 256> alpha_{};
    // Tables are the identity: images copy straight through.
    bool identity_ = true;
    // One image row, shaded, for the scaled blit; kept to spare an allocation per call.
    std::vector<Ink> rowInk_;
    // The canvas columns [from, to) that one run of that row covers; opaque when they need no
    // blending.
    struct PlacedSpan {
        int from, to;
        bool opaque;
    };
    std::vector<PlacedSpan> rowSpans_;
};

}  // namespace render
