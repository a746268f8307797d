/*
 * Checks how a KeyState is packed into bits and unpacked again, and how two states merge. The
 * first test pins each field to its bit, the second runs through all combinations, and the last
 * combines two sources.
 */
#include <gtest/gtest.h>

#include "shell/game_actions.h"

namespace {

TEST(KeyBitsTest, EachKeyHasTheBitOfItsField) {
    struct Case {
        bool KeyState::*field;
        unsigned bit;
    };
    const Case cases[] = {
        {&KeyState::up, 0},   {&KeyState::right, 1}, {&KeyState::down, 2},
        {&KeyState::left, 3}, {&KeyState::keyZ, 4},  {&KeyState::keyX, 5},
        {&KeyState::keyC, 6}, {&KeyState::shift, 7}, {&KeyState::escape, 8},
    };
    for (const Case& c : cases) {
        KeyState keys;
        keys.*c.field = true;
        EXPECT_EQ(KeyBits(keys), 1u << c.bit);
        EXPECT_EQ(KeysOfBits(1u << c.bit), keys);
    }
}

TEST(KeyBitsTest, EveryCombinationComesBackAndHigherBitsAreNoKeys) {
    // Nine keys give 2^9 = 512 combinations.
    for (unsigned bits = 0; bits < 512; ++bits) {
        EXPECT_EQ(KeyBits(KeysOfBits(bits)), bits);
        // 0xFE00 sets bits 9 to 15, just above the keys, and they must be ignored.
        EXPECT_EQ(KeysOfBits(bits | 0xFE00u), KeysOfBits(bits));
    }
}

TEST(KeyStateTest, EitherSourceHoldingAKeyHoldsIt) {
    KeyState arrows;
    arrows.up = true;
    arrows.left = true;
    KeyState touch;
    touch.left = true;
    touch.keyZ = true;
    KeyState both;
    both.up = true;
    both.left = true;
    both.keyZ = true;
    EXPECT_EQ(arrows | touch, both);
    EXPECT_EQ(touch | arrows, both);
    EXPECT_EQ(arrows | KeyState{}, arrows);
}

}  // namespace
