// The canvas's drawing rules, checked pixel by pixel against the rules written out directly.
#include "render/canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "math/exact_math.h"
#include "render/sprite.h"

namespace render {
namespace {

constexpr Colour kBlack = 0xFF000000u;
constexpr Colour kWhite = 0xFFFFFFFFu;
constexpr Colour kRed = 0xFFFF0000u;
constexpr int W = Canvas::kWidth;
constexpr int H = Canvas::kHeight;

using Rule = std::function<bool(int x, int y)>;
using Picture = std::function<Colour(int x, int y)>;

// Every pixel of the canvas is what `want` says. Reports the first few mismatches only.
void expectCanvas(const Canvas& canvas, const Picture& want) {
    int wrong = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Colour expected = want(x, y);
            if (canvas.pixel(x, y) != expected && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                              << canvas.pixel(x, y) << ", expected " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The pixels the rule names hold `colour`, every other one is still black.
void expectExactly(const Canvas& canvas, const Rule& inside, Colour colour) {
    expectCanvas(canvas, [&](int x, int y) { return inside(x, y) ? colour : kBlack; });
}

int countNot(const Canvas& canvas, Colour colour) {
    int n = 0;
    for (int i = 0; i < W * H; ++i) n += canvas.data()[i] != colour;
    return n;
}

// dx^2 + dy^2 <= r (r + 1), in wide enough arithmetic for any int arguments.
bool inDisc(int x, int y, int cx, int cy, int r) {
    if (r < 0) return false;
    const __int128 dx = static_cast<__int128>(x) - cx, dy = static_cast<__int128>(y) - cy;
    return dx * dx + dy * dy <= static_cast<__int128>(r) * (static_cast<__int128>(r) + 1);
}

Sprite spriteOf(int w, int h, std::vector<Colour> pixels) {
    return Sprite(Image{w, h, std::move(pixels)});
}

class CanvasTest : public ::testing::Test {
protected:
    Canvas canvas;
};

TEST_F(CanvasTest, StartsAndClearsBlack) {
    EXPECT_EQ(countNot(canvas, kBlack), 0);
    canvas.fillBox(0, 0, W, H, kWhite);
    canvas.setBrightness(0, 0, 0);  // clearing is not drawing: brightness does not apply
    canvas.clear();
    EXPECT_EQ(countNot(canvas, kBlack), 0);
}

// Whatever comes after a clear sees a black canvas, unless a box covers all of it.
TEST_F(CanvasTest, ClearHoldsUnderEveryLaterDrawing) {
    const Colour kGrey = makeColour(128, 128, 128);
    auto whiteThenClear = [&] {
        canvas.fillBox(0, 0, W, H, kWhite);
        canvas.clear();
    };
    whiteThenClear();
    canvas.fillBox(0, 0, W, H - 1, kGrey);  // all but the last row
    EXPECT_EQ(canvas.pixel(5, H - 1), kBlack);
    EXPECT_EQ(canvas.pixel(5, H - 2), kGrey);

    whiteThenClear();
    canvas.fillCircle(100, 100, 3, kGrey);
    EXPECT_EQ(canvas.pixel(100, 100), kGrey);
    EXPECT_EQ(countNot(canvas, kBlack), 37);  // rows of 7, 7, 5 and 3 pixels from the middle

    whiteThenClear();
    EXPECT_EQ(canvas.data()[0], kBlack);  // a backend reading the pixels sees the clear

    whiteThenClear();
    canvas.setBlend(BlendMode::InverseSource, 128);  // a box that blends depends on the clear
    canvas.fillBox(0, 0, W, H, kBlack);
    EXPECT_EQ(canvas.pixel(0, 0), makeColour(128, 128, 128));

    whiteThenClear();
    canvas.setBlend(BlendMode::None, 255);
    canvas.fillBox(-5, -5, W + 5, H + 5, kGrey);  // covers everything: nothing of the clear shows
    EXPECT_EQ(countNot(canvas, kGrey), 0);
}

struct BoxCase {
    int x1, y1, x2, y2;
    int left, top, right, bottom;  // the pixels expected: left <= x < right, top <= y < bottom
};

class BoxTest : public CanvasTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxTest, FillsExactlyTheHalfOpenRectangle) {
    const BoxCase& c = GetParam();
    canvas.fillBox(c.x1, c.y1, c.x2, c.y2, kRed);
    expectExactly(
        canvas,
        [&](int x, int y) { return x >= c.left && x < c.right && y >= c.top && y < c.bottom; },
        kRed);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxTest,
    ::testing::Values(BoxCase{10, 20, 30, 25, 10, 20, 30, 25},
                      BoxCase{30, 25, 10, 20, 10, 20, 30, 25},  // corners swapped
                      BoxCase{30, 20, 10, 25, 10, 20, 30, 25},  // one axis swapped
                      BoxCase{10, 20, 30, 20, 0, 0, 0, 0},      // height 0
                      BoxCase{10, 20, 10, 40, 0, 0, 0, 0},      // width 0
                      BoxCase{5, 5, 6, 6, 5, 5, 6, 6},          // one pixel
                      BoxCase{-5, -7, 3, 2, 0, 0, 3, 2},
                      BoxCase{630, 470, 700, 500, 630, 470, 640, 480},
                      BoxCase{640, 0, 700, 480, 0, 0, 0, 0},  // just right of the canvas
                      BoxCase{0, -10, 640, 0, 0, 0, 0, 0},    // just above it
                      BoxCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, W, H},
                      BoxCase{INT_MAX, INT_MAX, INT_MIN, INT_MIN, 0, 0, W, H},
                      BoxCase{INT_MIN, 3, -1, 9, 0, 0, 0, 0}));

struct CircleCase {
    int cx, cy, r;
};

class CircleTest : public CanvasTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleTest, FilledFollowsTheRule) {
    const CircleCase& c = GetParam();
    canvas.fillCircle(c.cx, c.cy, c.r, kWhite);
    expectExactly(
        canvas, [&](int x, int y) { return inDisc(x, y, c.cx, c.cy, c.r); }, kWhite);
}

TEST_P(CircleTest, OutlineIsTheDiscMinusTheNextSmallerOne) {
    const CircleCase& c = GetParam();
    canvas.drawCircleOutline(c.cx, c.cy, c.r, kWhite);
    expectExactly(
        canvas,
        [&](int x, int y) {
            return inDisc(x, y, c.cx, c.cy, c.r) && !inDisc(x, y, c.cx, c.cy, c.r - 1);
        },
        kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Circles, CircleTest,
    ::testing::Values(CircleCase{100, 100, 0}, CircleCase{100, 100, 1}, CircleCase{100, 100, 2},
                      CircleCase{320, 240, 7}, CircleCase{50, 60, 31}, CircleCase{0, 0, 5},
                      CircleCase{639, 479, 4}, CircleCase{-3, 200, 6}, CircleCase{645, 10, 8},
                      CircleCase{320, 240, 500}, CircleCase{320, 240, -1},
                      CircleCase{320, 240, INT_MIN}, CircleCase{0, 0, INT_MAX},
                      CircleCase{INT_MIN, INT_MIN, INT_MAX}, CircleCase{INT_MAX, 240, INT_MAX},
                      CircleCase{INT_MIN, 240, INT_MAX}, CircleCase{320, INT_MAX, INT_MAX},
                      CircleCase{INT_MAX, INT_MAX, 3}));

// Small circles wholly on the canvas are drawn by code made for their radius, the rest row by
// row; all must follow the same rule. Each radius is drawn at the tightest spots that still lie
// wholly on the canvas (touching the top-left and the bottom-right corner), one pixel past them,
// cut down to a single column or row at each edge, wholly off by one pixel, and over two corners.
class CircleRadiusTest : public CanvasTest, public ::testing::WithParamInterface<int> {
protected:
    struct Centre {
        int x, y;
    };
    const int radius = GetParam();
    // Far enough apart that no two circles meet, for radii up to 20.
    const std::array<Centre, 14> centres{{
        {radius, radius},
        {W - 1 - radius, H - 1 - radius},
        {radius - 1, H / 2},
        {W - radius, H / 2},
        {-radius, H / 4},
        {-radius - 1, H * 3 / 4},
        {W - 1 + radius, H / 4},
        {W + radius, H * 3 / 4},
        {W / 4, -radius},
        {W * 3 / 4, -radius - 1},
        {W / 4, H - 1 + radius},
        {W * 3 / 4, H + radius},
        {-1, H},
        {W, -1},
    }};

    bool inAnyDisc(int x, int y, int r) const {
        for (const Centre& c : centres) {
            if (inDisc(x, y, c.x, c.y, r)) return true;
        }
        return false;
    }
};

TEST_P(CircleRadiusTest, DiscFollowsTheRuleOnAndAtTheEdges) {
    const int r = GetParam();
    for (const Centre& c : centres) canvas.fillCircle(c.x, c.y, r, kWhite);
    expectExactly(
        canvas, [&](int x, int y) { return inAnyDisc(x, y, r); }, kWhite);
}

TEST_P(CircleRadiusTest, OutlineFollowsTheRuleOnAndAtTheEdges) {
    const int r = GetParam();
    for (const Centre& c : centres) canvas.drawCircleOutline(c.x, c.y, r, kWhite);
    expectExactly(
        canvas, [&](int x, int y) { return inAnyDisc(x, y, r) && !inAnyDisc(x, y, r - 1); },
        kWhite);
}

INSTANTIATE_TEST_SUITE_P(EveryRadiusUpTo20, CircleRadiusTest, ::testing::Range(0, 21));

TEST_F(CanvasTest, SmallCirclesHaveTheExpectedShapes) {
    // r = 0: the centre; r = 1: a 3 x 3 square (dx^2 + dy^2 <= 2); r = 2: a 5 x 5 square
    // without its corners (<= 6).
    const struct {
        int r;
        int filled;
    } cases[] = {{0, 1}, {1, 9}, {2, 21}};
    for (const auto& c : cases) {
        canvas.clear();
        canvas.fillCircle(10, 10, c.r, kWhite);
        EXPECT_EQ(countNot(canvas, kBlack), c.filled) << "r = " << c.r;
    }
    canvas.clear();
    canvas.fillCircle(10, 10, 2, kWhite);
    EXPECT_EQ(canvas.pixel(8, 8), kBlack);
    EXPECT_EQ(canvas.pixel(8, 9), kWhite);
    EXPECT_EQ(canvas.pixel(12, 10), kWhite);
}

TEST_F(CanvasTest, BrightnessScalesBoxesAndCircles) {
    canvas.setBrightness(100, 200, 255);
    canvas.fillBox(0, 0, 2, 2, makeColour(200, 100, 50));
    // 200*100/255 = 78.4, 100*200/255 = 78.4, 50*255/255 = 50: truncated.
    EXPECT_EQ(canvas.pixel(1, 1), makeColour(78, 78, 50));
    canvas.fillCircle(20, 20, 1, makeColour(100, 255, 1));
    EXPECT_EQ(canvas.pixel(21, 21), makeColour(39, 200, 1));
    canvas.drawCircleOutline(40, 40, 3, kWhite);
    EXPECT_EQ(canvas.pixel(43, 40), makeColour(100, 200, 255));
}

TEST_F(CanvasTest, BrightnessLevelsClampAndResetRestoresFull) {
    canvas.setBrightness(300, -5, 128);
    canvas.fillBox(0, 0, 1, 1, kWhite);
    EXPECT_EQ(canvas.pixel(0, 0), makeColour(255, 0, 128));
    canvas.resetDrawState();
    canvas.fillBox(0, 0, 1, 1, kWhite);
    EXPECT_EQ(canvas.pixel(0, 0), kWhite);
}

TEST_F(CanvasTest, ImageAlphaSkipsWritesAndBlends) {
    canvas.fillBox(0, 0, W, H, makeColour(0, 50, 255));
    const Sprite sprite = spriteOf(3, 1, {0x00FFFFFFu, 0xFF102030u, 0x80C86400u});
    canvas.drawImage(10, 10, sprite);
    EXPECT_EQ(canvas.pixel(10, 10), makeColour(0, 50, 255));  // alpha 0: untouched
    EXPECT_EQ(canvas.pixel(11, 10), makeColour(0x10, 0x20, 0x30));
    // (200*128 + 0*127)/255 = 100, (100*128 + 50*127)/255 = 75, (0*128 + 255*127)/255 = 127.
    EXPECT_EQ(canvas.pixel(12, 10), makeColour(100, 75, 127));
    EXPECT_EQ(canvas.pixel(13, 10), makeColour(0, 50, 255));
}

TEST_F(CanvasTest, BrightnessScalesImagesBeforeTheyAreMixedIn) {
    const Sprite opaque = spriteOf(1, 1, {0xFFFF6400u});
    canvas.setBrightness(128, 128, 128);
    canvas.drawImage(0, 0, opaque);
    EXPECT_EQ(canvas.pixel(0, 0), makeColour(128, 50, 0));
    // A half-covering pixel mixes its darkened colour with what is below.
    canvas.fillBox(0, 1, 1, 2, kBlack);
    canvas.drawImage(0, 1, spriteOf(1, 1, {0x80FFFFFFu}));
    EXPECT_EQ(canvas.pixel(0, 1), makeColour(64, 64, 64));  // 128*128/255 = 64
}

TEST_F(CanvasTest, InverseBlendDrawsTheComplementThenBrightness) {
    const Sprite sprite = spriteOf(2, 1, {0xFF0A141Eu, 0x00FFFFFFu});
    canvas.setBlend(BlendMode::InverseSource, 255);
    canvas.drawImage(0, 0, sprite);
    EXPECT_EQ(canvas.pixel(0, 0), makeColour(245, 235, 225));
    EXPECT_EQ(canvas.pixel(1, 0), kBlack);  // transparent stays transparent
    canvas.fillBox(0, 1, 1, 2, kWhite);
    EXPECT_EQ(canvas.pixel(0, 1), kBlack);

    // The parameter is the opacity: half of 255 - 0 over black.
    canvas.setBlend(BlendMode::InverseSource, 128);
    canvas.drawImage(0, 2, spriteOf(1, 1, {0xFF000000u}));
    EXPECT_EQ(canvas.pixel(0, 2), makeColour(128, 128, 128));
    canvas.setBlend(BlendMode::None, 255);
    canvas.fillBox(0, 3, 1, 4, kWhite);
    canvas.setBlend(BlendMode::InverseSource, 0);  // fully see-through
    canvas.fillBox(0, 3, 1, 4, kWhite);
    EXPECT_EQ(canvas.pixel(0, 3), kWhite);

    // Darkening comes after the inversion: a faded-out frame is black, not white.
    canvas.setBlend(BlendMode::InverseSource, 255);
    canvas.setBrightness(0, 0, 0);
    canvas.fillBox(0, 4, 1, 5, makeColour(255, 0, 0));
    canvas.setBrightness(255, 255, 255);
    canvas.fillBox(1, 4, 2, 5, makeColour(255, 0, 0));
    EXPECT_EQ(canvas.pixel(0, 4), kBlack);
    EXPECT_EQ(canvas.pixel(1, 4), makeColour(0, 255, 255));

    canvas.setBlend(BlendMode::None, 0);  // the parameter means nothing without blending
    canvas.drawImage(0, 5, sprite);
    EXPECT_EQ(canvas.pixel(0, 5), makeColour(10, 20, 30));
}

// A 4 x 3 image whose pixels all differ, so that any misplaced pixel shows.
Sprite numberedSprite() {
    std::vector<Colour> pixels(4 * 3);
    for (int i = 0; i < 12; ++i)
        pixels[static_cast<std::size_t>(i)] = 0xFF000000u | (0x10u * (i + 1));
    return spriteOf(4, 3, pixels);
}

// The picture of `sprite` drawn with its top-left at (left, top) on a black canvas.
Picture placed(const Sprite& sprite, std::int64_t left, std::int64_t top) {
    return [&sprite, left, top](int x, int y) {
        const std::int64_t ix = x - left, iy = y - top;
        if (ix < 0 || iy < 0 || ix >= sprite.width() || iy >= sprite.height()) return kBlack;
        return sprite.image().at(static_cast<int>(ix), static_cast<int>(iy));
    };
}

TEST_F(CanvasTest, ImageClipsAtEveryEdge) {
    const Sprite sprite = numberedSprite();
    const struct {
        int x, y;
    } places[] = {{10, 20},           {-2, -1},         {638, 478},
                  {-3, 477},          {637, -2},        {-4, 0},
                  {640, 0},           {0, 480},         {INT_MIN, INT_MIN},
                  {INT_MAX, INT_MAX}, {INT_MAX - 2, 5}, {5, INT_MIN + 1}};
    for (const auto& p : places) {
        SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.y);
        canvas.clear();
        canvas.drawImage(p.x, p.y, sprite);
        expectCanvas(canvas, placed(sprite, p.x, p.y));
    }
}

TEST_F(CanvasTest, OpaqueImageIsCopiedWithBrightness) {
    const Sprite sprite = numberedSprite();
    ASSERT_TRUE(sprite.opaque());
    canvas.setBrightness(255, 0, 255);
    canvas.drawImage(1, 1, sprite);
    EXPECT_EQ(canvas.pixel(1, 1), 0xFF000010u);
    EXPECT_EQ(canvas.pixel(4, 3), 0xFF0000C0u);
}

TEST_F(CanvasTest, ImageWithWrongPixelCountDrawsNothing) {
    const Sprite broken = spriteOf(4, 4, {kWhite, kWhite});
    canvas.drawImage(0, 0, broken);
    canvas.drawImage(0.0f, 0.0f, broken);
    canvas.drawImageTransformed(10.0f, 10.0f, 1.0, 0.0, broken, false);
    EXPECT_EQ(countNot(canvas, kBlack), 0);
}

struct RoundCase {
    float value;
    int expected;
};

class FloatPlacementTest : public CanvasTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(FloatPlacementTest, TopLeftRoundsToNearestWithHalvesUp) {
    const RoundCase& c = GetParam();
    const Sprite sprite = numberedSprite();
    canvas.drawImage(c.value, c.value, sprite);
    Canvas reference;
    reference.drawImage(c.expected, c.expected, sprite);
    expectCanvas(canvas, [&](int x, int y) { return reference.pixel(x, y); });
}

INSTANTIATE_TEST_SUITE_P(Rounding, FloatPlacementTest,
                         ::testing::Values(RoundCase{10.0f, 10}, RoundCase{10.49f, 10},
                                           RoundCase{10.5f, 11}, RoundCase{11.5f, 12},
                                           RoundCase{10.51f, 11}, RoundCase{-0.5f, 0},
                                           RoundCase{-0.51f, -1}, RoundCase{-1.5f, -1},
                                           RoundCase{-2.5f, -2},
                                           // float arithmetic would round 0.49999997 + 0.5 up to 1
                                           RoundCase{0.49999997f, 0}, RoundCase{638.5f, 639}));

TEST_F(CanvasTest, FloatPlacementIgnoresNonFiniteAndFarPositions) {
    const Sprite sprite = numberedSprite();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float values[][2] = {{nan, 0},   {0, nan},         {inf, 0},    {-inf, 5},
                               {3e38f, 0}, {-3e38f, -3e38f}, {2.2e9f, 1}, {-2.2e9f, 1}};
    for (const auto& v : values) canvas.drawImage(v[0], v[1], sprite);
    EXPECT_EQ(countNot(canvas, kBlack), 0);
}

// 3 x 2, every pixel different: any flip or turn shows.
Sprite asymmetricSprite() {
    return spriteOf(3, 2,
                    {0xFF000001u, 0xFF000002u, 0xFF000003u,  //
                     0xFF000004u, 0xFF000005u, 0xFF000006u});
}

TEST_F(CanvasTest, TransformedScaleTwoMakesTwoByTwoBlocks) {
    const Sprite sprite = asymmetricSprite();
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "as is");
        canvas.clear();
        // Centre (100, 50): 6 x 4 pixels from (97, 48).
        canvas.drawImageTransformed(100.0f, 50.0f, 2.0, 0.0, sprite, mirrored);
        expectCanvas(canvas, [&](int x, int y) {
            if (x < 97 || x >= 103 || y < 48 || y >= 52) return kBlack;
            const int i = (x - 97) / 2, j = (y - 48) / 2;
            return sprite.image().at(mirrored ? 2 - i : i, j);
        });
    }
}

// An unturned image at any scale, either way round, mirrored or not and cut by the canvas's
// edges samples, at each canvas pixel's centre, the image pixel the inverse map lands in; a
// half-transparent pixel blends, a clear one and the gaps between runs leave the canvas be.
TEST_F(CanvasTest, UnturnedImageSamplesTheImagePixelUnderEachCanvasPixel) {
    constexpr Colour kClear = 0x00FFFFFFu, kHalf = 0x80FF8040u;
    const Sprite sprite = spriteOf(5, 3,
                                   {0xFF000001u, 0xFF000002u, kClear, kHalf, 0xFF000005u,  //
                                    kClear, kClear, kClear, kClear, kClear,                //
                                    kHalf, 0xFF000012u, 0xFF000013u, kClear, 0xFF000015u});
    struct Case {
        float cx, cy;
        double scale;
        bool mirrored;
    };
    const Case cases[] = {
        {100.0f, 50.0f, 2.0, false}, {100.0f, 50.0f, 2.0, true},   {100.3f, 50.7f, 3.0, true},
        {100.0f, 50.0f, 0.5, false}, {100.0f, 50.0f, -2.0, false}, {100.0f, 50.0f, -3.0, true},
        {2.0f, 1.0f, 2.0, true},     {637.5f, 478.0f, 3.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at (" << c.cx << ", " << c.cy << ") scale " << c.scale
                                        << (c.mirrored ? " mirrored" : ""));
        canvas.clear();
        canvas.drawImageTransformed(c.cx, c.cy, c.scale, 0.0, sprite, c.mirrored);
        const double perPixel = 1.0 / c.scale;
        expectCanvas(canvas, [&](int x, int y) {
            double ux = perPixel * ((x + 0.5) - c.cx);
            if (c.mirrored) ux = -ux;
            const double fx = ux + 2.5, fy = perPixel * ((y + 0.5) - c.cy) + 1.5;
            if (!(fx >= 0.0 && fx < 5.0 && fy >= 0.0 && fy < 3.0)) return kBlack;
            const Colour source = sprite.image().at(static_cast<int>(fx), static_cast<int>(fy));
            const unsigned a = source >> 24;
            const auto channel = [&](int shift) { return ((source >> shift) & 0xFFu) * a / 255u; };
            return kBlack | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        });
    }
}

TEST_F(CanvasTest, TransformedAngleTurnsClockwise) {
    const Sprite sprite = asymmetricSprite();
    // A quarter turn as the game writes it: the image's top row ends up as the right column,
    // its left column as the top row.
    canvas.drawImageTransformed(100.0f, 50.5f, 1.0, 90 * math::kGamePi / 180, sprite, false);
    expectCanvas(canvas, [&](int x, int y) {
        if (x < 99 || x >= 101 || y < 49 || y >= 52) return kBlack;
        return sprite.image().at(y - 49, x == 100 ? 0 : 1);
    });
}

TEST_F(CanvasTest, TransformedUsesAlphaBlendAndBrightness) {
    const Sprite sprite = spriteOf(2, 1, {0x00FFFFFFu, 0xFF0A141Eu});
    canvas.setBlend(BlendMode::InverseSource, 255);
    canvas.setBrightness(255, 255, 0);
    canvas.drawImageTransformed(10.0f, 10.5f, 1.0, 0.0, sprite, false);
    EXPECT_EQ(canvas.pixel(9, 10), kBlack);
    EXPECT_EQ(canvas.pixel(10, 10), makeColour(245, 235, 0));
    EXPECT_EQ(countNot(canvas, kBlack), 1);
}

TEST_F(CanvasTest, TransformedWithAbsurdArgumentsStaysOnTheCanvas) {
    const Sprite sprite = asymmetricSprite();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const double dnan = std::numeric_limits<double>::quiet_NaN();
    const double dinf = std::numeric_limits<double>::infinity();
    struct Call {
        float cx, cy;
        double scale, angle;
        bool drawsSomething;
    };
    const Call calls[] = {
        {nan, 10, 1, 0, false},       {10, inf, 1, 0, false},       {10, 10, dnan, 0, false},
        {10, 10, dinf, 0, false},     {10, 10, 1, dinf, false},     {10, 10, 1, dnan, false},
        {10, 10, 0.0, 0, false},      {3e38f, -3e38f, 1, 0, false}, {10, 10, 1e-300, 0, false},
        {320, 240, 1e300, 0, true},   {320, 240, -2.0, 0, true},    {0, 0, 1e9, 1e300, true},
        {-5e9f, 240, 1e10, 0.5, true}};
    for (const Call& c : calls) {
        SCOPED_TRACE(::testing::Message()
                     << c.cx << ", " << c.cy << " scale " << c.scale << " angle " << c.angle);
        canvas.clear();
        canvas.drawImageTransformed(c.cx, c.cy, c.scale, c.angle, sprite, true);
        // Whatever is drawn comes from the image.
        int drawn = 0;
        for (int i = 0; i < W * H; ++i) {
            const Colour p = canvas.data()[i];
            if (p == kBlack) continue;
            ++drawn;
            ASSERT_TRUE(p >= 0xFF000001u && p <= 0xFF000006u) << std::hex << p;
        }
        EXPECT_EQ(drawn > 0, c.drawsSomething);
    }
}

TEST_F(CanvasTest, HugeScaleFillsTheCanvasWithTheCentrePixel) {
    canvas.drawImageTransformed(320.0f, 240.0f, 1e300, 0.0, asymmetricSprite(), false);
    // Every pixel centre maps to within a hair of the image centre (1.5, 1.0), which lies in
    // the image's pixel (1, 1).
    expectCanvas(canvas, [](int, int) { return 0xFF000005u; });
}

TEST_F(CanvasTest, SnapshotCopiesThePixels) {
    canvas.fillBox(3, 4, 5, 6, kRed);
    const Image shot = canvas.snapshot();
    ASSERT_EQ(shot.width, W);
    ASSERT_EQ(shot.height, H);
    EXPECT_EQ(shot.at(4, 5), kRed);
    EXPECT_EQ(shot.at(5, 5), kBlack);
    EXPECT_EQ(canvas.pixel(-1, 0), 0u);
    EXPECT_EQ(canvas.pixel(0, H), 0u);
}

}  // namespace
}  // namespace render
