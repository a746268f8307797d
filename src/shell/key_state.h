// The nine keys the game samples once per frame.
#pragma once

#include <array>
#include <cstdint>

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

// The keys as bits, bit i for field i (Up is bit 0, Escape bit 8): how replay files and the
// page's test hooks carry them.
constexpr std::uint16_t KeyBits(const KeyState& keys) {
    std::uint16_t bits = 0;
    for (int i = 0; i < kKeyCount; ++i) {
        if (keys.*keyFields[static_cast<std::size_t>(i)])
            bits |= static_cast<std::uint16_t>(1u << i);
    }
    return bits;
}

// The keys of bits as KeyBits makes them; bits above the ninth are not keys and are ignored.
constexpr KeyState KeysOfBits(unsigned bits) {
    KeyState keys;
    for (int i = 0; i < kKeyCount; ++i)
        keys.*keyFields[static_cast<std::size_t>(i)] = ((bits >> i) & 1u) != 0;
    return keys;
}

// The keys held in either: two key sources steering one ship.
constexpr KeyState operator|(const KeyState& a, const KeyState& b) {
    return KeysOfBits(KeyBits(a) | KeyBits(b));
}
