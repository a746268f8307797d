// The nine keys the game samples once per frame.
#pragma once

#include <array>

#include "platform/platform.h"

// One frame's keys, a plain value handed to the player's unit by copy.
struct KeyState {
    bool up = false;
    bool right = false;
    bool down = false;
    bool left = false;
    bool keyZ = false;
    bool keyX = false;
    bool keyC = false;
    bool shift = false;
    bool escape = false;

    friend bool operator==(const KeyState&, const KeyState&) = default;
};

inline constexpr int kKeyCount = 9;

// Scan codes in KeyState order: entry i fills field i.
inline constexpr std::array<int, kKeyCount> keyCodes = {
    platform::key::Up,   platform::key::Right,     platform::key::Down,
    platform::key::Left, platform::key::Z,         platform::key::X,
    platform::key::C,    platform::key::LeftShift, platform::key::Escape,
};

// The KeyState fields in the same order, so sampling can walk both tables by index.
inline constexpr std::array<bool KeyState::*, kKeyCount> keyFields = {
    &KeyState::up,   &KeyState::right, &KeyState::down,  &KeyState::left,   &KeyState::keyZ,
    &KeyState::keyX, &KeyState::keyC,  &KeyState::shift, &KeyState::escape,
};
