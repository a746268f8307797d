// Where the picture goes in windows of every size.
#include "platform/scaled_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

TEST(ScaledAreaTest, Table) {
    const struct {
        int width, height;
        ScaledArea area;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},        // as drawn
        {1280, 960, {0, 0, 1280, 960}},      // exactly twice
        {1920, 1080, {320, 60, 1280, 960}},  // twice fills 8/9 of the height: whole, bars
        {1400, 1000, {60, 20, 1280, 960}},   // twice, bars on all four sides
        {2560, 1440, {320, 0, 1920, 1440}},  // three times, bars left and right
        {1000, 600, {100, 0, 800, 600}},     // 1.25: once would fill only 4/5, so fit
        {1366, 768, {171, 0, 1024, 768}},    // 1.6: fit
        {640, 1000, {0, 260, 640, 480}},     // once, tall window
        {700, 480, {30, 0, 640, 480}},       // once, a little wider
        {320, 300, {0, 30, 320, 240}},       // smaller than the picture: fit
        {100, 100, {0, 12, 100, 75}},
        {1, 1, {0, 0, 1, 0}},  // too small to show anything
        {0, 480, {0, 0, 0, 0}},
        {640, -1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const ScaledArea a = scaledArea(c.width, c.height);
        EXPECT_EQ(a.x, c.area.x) << c.width << "x" << c.height;
        EXPECT_EQ(a.y, c.area.y) << c.width << "x" << c.height;
        EXPECT_EQ(a.w, c.area.w) << c.width << "x" << c.height;
        EXPECT_EQ(a.h, c.area.h) << c.width << "x" << c.height;
    }
}

TEST(ScaledAreaTest, AlwaysInsideTheWindowAndFourByThree) {
    for (int w = 1; w < 3000; w += 37) {
        for (int h = 1; h < 2000; h += 29) {
            const ScaledArea a = scaledArea(w, h);
            ASSERT_GE(a.x, 0);
            ASSERT_GE(a.y, 0);
            ASSERT_LE(a.x + a.w, w);
            ASSERT_LE(a.y + a.h, h);
            // Aspect kept to within the one pixel lost to whole-pixel sizes.
            ASSERT_LE(std::abs(a.w * 3 - a.h * 4), 4) << w << "x" << h;
            // Never smaller than 7/8 of the largest 4:3 area that fits.
            const int fitW = std::min(w, h * 4 / 3);
            ASSERT_GE(a.w * 8, fitW * 7 - 8) << w << "x" << h;
        }
    }
}

TEST(WindowScaleTest, LargestWholeScaleThatFitsTheDesktop) {
    struct Case {
        int width, height, scale;
    };
    const Case cases[] = {
        {1920, 1080, 2},
        {1920, 1040, 2},
        {3840, 2160, 4},
        {2560, 1440, 3},
        {1280, 960, 2},
        {1279, 960, 1},
        {1280, 959, 1},
        {1366, 768, 1},
        {1024, 768, 1},
        {640, 480, 1},
        // Smaller than the picture, or no desktop reading at all: the window still opens at 1.
        {800, 400, 1},
        {0, 0, 1},
        {-1, 1080, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace platform
