// The committed pictures in data/img: the sizes the HUD and the ship rely on, and sprites whose
// pixels are either fully there or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "render/image.h"

namespace {

using render::Image;

// The digits are drawn from y 14 down, so the labels keep above that line.
constexpr int kLabelBand = 14;

// How many pixels of the rectangle have the given alpha.
int alphaCount(const Image& image, unsigned alpha, int left, int top, int width, int height) {
    int count = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            // Colours are packed as ARGB, so shifting right by 24 leaves just the alpha byte:
            // 0xFF123456 gives 0xFF and 0x80040506 gives 0x80.
            count += (image.at(x, y) >> 24) == alpha ? 1 : 0;
        }
    }
    return count;
}

int opaqueCount(const Image& image, int left, int top, int width, int height) {
    return alphaCount(image, 0xFF, left, top, width, height);
}

// A failed load is recorded as a non-fatal failure and an empty Image comes back, so the caller
// keeps running. Tests that read pixels at fixed positions must therefore assert the size first.
Image loadDataImage(const std::string& name) {
    std::optional<Image> image = render::readPngFile("data/img/" + name);
    if (!image) {
        ADD_FAILURE() << "data/img/" << name << " does not load";
        return {};
    }
    return *image;
}

// Both ends of each range are allowed, so equal minimum and maximum pin a size exactly.
struct ImageSize {
    const char* name;
    int minWidth, maxWidth;
    int minHeight, maxHeight;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ImageSize. Without it a failing case would print the struct as raw bytes.
void PrintTo(const ImageSize& size, std::ostream* out) {
    *out << size.name;
}

class DataImageTest : public ::testing::TestWithParam<ImageSize> {};

TEST_P(DataImageTest, LoadsWithTheSizeTheGameCutsAndPlaces) {
    const ImageSize& expected = GetParam();
    const Image image = loadDataImage(expected.name);
    EXPECT_GE(image.width, expected.minWidth);
    EXPECT_LE(image.width, expected.maxWidth);
    EXPECT_GE(image.height, expected.minHeight);
    EXPECT_LE(image.height, expected.maxHeight);
}

// Half-transparent edges would blend differently from how the sprites were drawn.
TEST_P(DataImageTest, EveryPixelIsFullyOpaqueOrFullyClear) {
    const Image image = loadDataImage(GetParam().name);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned alpha = image.at(x, y) >> 24;
            // Asserting rather than expecting stops at the first bad pixel, so a wrong picture
            // gives one message and not one for each pixel.
            ASSERT_TRUE(alpha == 0 || alpha == 0xFF)
                << "alpha " << alpha << " at " << x << "," << y;
        }
    }
}

// Number.png is fixed at 280 wide because it holds ten cells of 28. The two labels only have to
// stay within a range.
INSTANTIATE_TEST_SUITE_P(Files, DataImageTest,
                         ::testing::Values(ImageSize{"Score.png", 1, 318, 1, 64},
                                           ImageSize{"HighScore.png", 1, 318, 1, 64},
                                           ImageSize{"Number.png", 280, 280, 50, 50},
                                           ImageSize{"Unit.png", 32, 32, 32, 32}),
                         [](const ::testing::TestParamInfo<ImageSize>& info) {
                             // Test names may not contain a dot, so the extension is cut off:
                             // "Score.png" becomes "Score".
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

TEST(DataImages, LabelsHaveTextOnlyAboveTheDigits) {
    for (const char* name : {"Score.png", "HighScore.png"}) {
        SCOPED_TRACE(name);
        const Image label = loadDataImage(name);
        ASSERT_GT(label.width, 0);
        // The smaller value keeps both rectangles inside the picture. A label 20 high is split
        // into rows 0 to 13 and 14 to 19; one 10 high gives a band of 10 and an empty second
        // rectangle, which counts 0.
        const int band = std::min(label.height, kLabelBand);
        EXPECT_GT(opaqueCount(label, 0, 0, label.width, band), 0);
        EXPECT_EQ(opaqueCount(label, 0, band, label.width, label.height - band), 0);
    }
}

TEST(DataImages, HighScoreLabelIsWiderThanScoreLabel) {
    EXPECT_GT(loadDataImage("HighScore.png").width, loadDataImage("Score.png").width);
}

// Placed at its centre minus 16, the ship must show a body there and nothing in the corners.
TEST(DataImages, UnitIsAShipInTheMiddleWithClearCorners) {
    const Image unit = loadDataImage("Unit.png");
    ASSERT_EQ(unit.width, 32);
    ASSERT_EQ(unit.height, 32);
    // Each pair names a corner pixel, and the block tested is the 4 x 4 one that contains it. A
    // coordinate of 0 starts the block at 0, and 31 starts it at 28, which is 32 - 4. All 16
    // pixels must have alpha 0.
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
        EXPECT_EQ(alphaCount(unit, 0, x == 0 ? 0 : 28, y == 0 ? 0 : 28, 4, 4), 16)
            << "corner " << x << "," << y;
    }
    // The 8 x 8 square covers 12 to 19 both ways, around the centre at 16, and all 64 pixels must
    // be opaque.
    EXPECT_EQ(opaqueCount(unit, 12, 12, 8, 8), 64);
}

TEST(DataImages, EachDigitCellHasItsOwnInk) {
    const Image strip = loadDataImage("Number.png");
    ASSERT_EQ(strip.width, 280);
    ASSERT_EQ(strip.height, 50);
    constexpr int kCellWidth = 28;
    // Compares whole ARGB values at the same offset in both cells. The size assertions above keep
    // a * 28 + x inside the strip for cells 0 to 9.
    auto sameCell = [&strip](int a, int b) {
        for (int y = 0; y < strip.height; ++y) {
            for (int x = 0; x < kCellWidth; ++x) {
                if (strip.at(a * kCellWidth + x, y) != strip.at(b * kCellWidth + x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    for (int digit = 0; digit < 10; ++digit) {
        EXPECT_GT(opaqueCount(strip, digit * kCellWidth, 0, kCellWidth, strip.height), 0)
            << "digit " << digit;
        // Comparing only with smaller digits visits each pair once and never compares a cell with
        // itself.
        for (int other = 0; other < digit; ++other) {
            EXPECT_FALSE(sameCell(digit, other)) << "digits " << other << " and " << digit;
        }
    }
}

}  // namespace
