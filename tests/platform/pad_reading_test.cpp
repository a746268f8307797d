// A controller's buttons and left stick read as the controls it holds.
#include "platform/pad_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using enum PadControl;

// The controls held, by label: easy to read in a table and a failure.
std::string described(PadSet held) {
    return labels(held, " + ");
}

PadReading stick(int x, int y) {
    PadReading pad;
    pad.stickX = x;
    pad.stickY = y;
    return pad;
}

TEST(PadReadingTest, ButtonsHoldThemselvesAndCombine) {
    for (const PadControl button :
         {DpadUp, DpadRight, DpadDown, DpadLeft, South, LeftShoulder, RightShoulder}) {
        PadReading pad;
        pad.buttons.add(button);
        EXPECT_EQ(described(padControls(pad)), described(PadSet{button}));
    }
    EXPECT_EQ(described(padControls(PadReading{})), "");
    PadReading pad;
    pad.buttons = PadSet{DpadUp, DpadLeft, South, LeftShoulder, RightShoulder};
    EXPECT_EQ(described(padControls(pad)), described(pad.buttons));
}

TEST(PadReadingTest, TheStickHoldsItsDirectionsOnlyThroughItsAxes) {
    PadReading pad;
    pad.buttons = PadSet{StickUp, StickLeft, South};
    EXPECT_EQ(described(padControls(pad)), described(PadSet{South}));
}

TEST(PadReadingTest, StickDirections) {
    const struct {
        int x, y;
        PadSet held;
    } cases[] = {
        {32767, 0, PadSet{StickRight}},
        {-32768, 0, PadSet{StickLeft}},
        {0, -32768, PadSet{StickUp}},
        {0, 32767, PadSet{StickDown}},
        {23170, -23170, PadSet{StickUp, StickRight}},
        {-23170, 23170, PadSet{StickDown, StickLeft}},
        {23170, 23170, PadSet{StickRight, StickDown}},
        {-23170, -23170, PadSet{StickUp, StickLeft}},
        // Within 22.5 degrees of an axis only that direction: a push right drifting upward.
        {30000, -12000, PadSet{StickRight}},
        {30000, -13000, PadSet{StickUp, StickRight}},
        {-5000, 30000, PadSet{StickDown}},
        // Past the dead zone by a little, straight and diagonal.
        {8001, 0, PadSet{StickRight}},
        {0, -8001, PadSet{StickUp}},
        {5700, 5700, PadSet{StickRight, StickDown}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(described(padControls(stick(c.x, c.y))), described(c.held)) << c.x << ", " << c.y;
    }
}

TEST(PadReadingTest, DeadZoneHoldsNothing) {
    // The edge of the dead zone, on the axes and on a diagonal (5656² · 2 < 8000²).
    const struct {
        int x, y;
    } cases[] = {{0, 0},     {8000, 0},    {-8000, 0},     {0, 8000},
                 {0, -8000}, {5656, 5656}, {-5656, -5656}, {3000, -4000}};
    for (const auto& c : cases) {
        EXPECT_EQ(described(padControls(stick(c.x, c.y))), "") << c.x << ", " << c.y;
    }
}

TEST(PadReadingTest, DpadAndStickTogether) {
    PadReading pad = stick(32767, 0);  // both ways at once: the game sorts out opposite arrows
    pad.buttons.add(DpadLeft);
    EXPECT_EQ(described(padControls(pad)), described(PadSet{DpadLeft, StickRight}));
}

}  // namespace
}  // namespace platform
