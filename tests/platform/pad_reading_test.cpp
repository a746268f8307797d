// A controller's buttons and left stick read as the game's keys.
#include "platform/pad_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace platform {
namespace {

constexpr int kGameKeys[] = {key::Up, key::Right, key::Down,      key::Left,  key::Z,
                             key::X,  key::C,     key::LeftShift, key::Escape};

// The held game keys as letters in KeyState order, "-" for none: easy to read in a table.
std::string held(const PadReading& pad) {
    std::string letters;
    const char names[] = "URDLZXCSE";
    for (int i = 0; i < 9; ++i) {
        if (padHoldsKey(pad, kGameKeys[i])) letters += names[i];
    }
    return letters.empty() ? "-" : letters;
}

TEST(PadReadingTest, EachMappedButtonHoldsItsKey) {
    const struct {
        bool PadReading::*button;
        const char* keys;
    } cases[] = {
        {&PadReading::dpadUp, "U"},        {&PadReading::dpadRight, "R"},
        {&PadReading::dpadDown, "D"},      {&PadReading::dpadLeft, "L"},
        {&PadReading::south, "Z"},         {&PadReading::leftShoulder, "S"},
        {&PadReading::rightShoulder, "S"},
    };
    for (const auto& c : cases) {
        PadReading pad;
        pad.*(c.button) = true;
        EXPECT_EQ(held(pad), c.keys) << c.keys;
    }
    EXPECT_EQ(held(PadReading{}), "-");
}

TEST(PadReadingTest, ButtonsCombine) {
    PadReading pad;
    pad.dpadUp = pad.dpadLeft = pad.south = pad.leftShoulder = pad.rightShoulder = true;
    EXPECT_EQ(held(pad), "ULZS");
}

TEST(PadReadingTest, StickDirections) {
    const struct {
        int x, y;
        const char* keys;
    } cases[] = {
        {32767, 0, "R"},
        {-32768, 0, "L"},
        {0, -32768, "U"},
        {0, 32767, "D"},
        {23170, -23170, "UR"},
        {-23170, 23170, "DL"},
        {23170, 23170, "RD"},
        {-23170, -23170, "UL"},
        // Within 22.5 degrees of an axis only that arrow: a push right drifting upward.
        {30000, -12000, "R"},
        {30000, -13000, "UR"},
        {-5000, 30000, "D"},
        // Past the dead zone by a little, straight and diagonal.
        {8001, 0, "R"},
        {0, -8001, "U"},
        {5700, 5700, "RD"},
    };
    for (const auto& c : cases) {
        PadReading pad;
        pad.stickX = c.x;
        pad.stickY = c.y;
        EXPECT_EQ(held(pad), c.keys) << c.x << ", " << c.y;
    }
}

TEST(PadReadingTest, DeadZoneHoldsNothing) {
    // The edge of the dead zone, on the axes and on a diagonal (5656² · 2 < 8000²).
    const struct {
        int x, y;
    } cases[] = {{0, 0},     {8000, 0},    {-8000, 0},     {0, 8000},
                 {0, -8000}, {5656, 5656}, {-5656, -5656}, {3000, -4000}};
    for (const auto& c : cases) {
        PadReading pad;
        pad.stickX = c.x;
        pad.stickY = c.y;
        EXPECT_EQ(held(pad), "-") << c.x << ", " << c.y;
    }
}

TEST(PadReadingTest, DpadAndStickTogether) {
    PadReading pad;
    pad.dpadLeft = true;
    pad.stickX = 32767;  // both ways at once: the game sorts out opposite arrows as for keys
    EXPECT_EQ(held(pad), "RL");
}

}  // namespace
}  // namespace platform
