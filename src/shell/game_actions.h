// The game's actions, one row each: everything that names an action reads this table (the
// frame's keys, replay files, key scripts, the trace, the help, the page's tests).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/physical_input.h"
#include "shell/key_state.h"

// One action of the game.
struct GameAction {
    // Where a frame's KeyState holds it.
    bool KeyState::*field;
    // Its bit in replay files and the page's test hooks; fixed for good, or old replays no
    // longer verify.
    unsigned bit;
    // Its name in key scripts (read in any case, written as here).
    std::string_view name;
    // Its letter in the trace.
    char letter;
    // What holds it unless the player chose otherwise.
    platform::KeySet keys;
    platform::PadSet pad;
    // What it does, for the help; "" leaves it out (the game reads the action but nothing
    // acts on it).
    std::string_view help;
};

inline constexpr std::array<GameAction, 9> kGameActions = {{
    {&KeyState::up, 0, "Up", 'U', platform::KeySet{platform::PhysicalKey::ArrowUp},
     platform::PadSet{platform::PadControl::DpadUp, platform::PadControl::StickUp}, "steer up"},
    {&KeyState::right, 1, "Right", 'R', platform::KeySet{platform::PhysicalKey::ArrowRight},
     platform::PadSet{platform::PadControl::DpadRight, platform::PadControl::StickRight},
     "steer right"},
    {&KeyState::down, 2, "Down", 'D', platform::KeySet{platform::PhysicalKey::ArrowDown},
     platform::PadSet{platform::PadControl::DpadDown, platform::PadControl::StickDown},
     "steer down"},
    {&KeyState::left, 3, "Left", 'L', platform::KeySet{platform::PhysicalKey::ArrowLeft},
     platform::PadSet{platform::PadControl::DpadLeft, platform::PadControl::StickLeft},
     "steer left"},
    {&KeyState::keyZ, 4, "Z", 'Z', platform::KeySet{platform::PhysicalKey::KeyZ},
     platform::PadSet{platform::PadControl::South}, "fire (held)"},
    {&KeyState::keyX, 5, "X", 'X', platform::KeySet{platform::PhysicalKey::KeyX},
     platform::PadSet{}, ""},
    {&KeyState::keyC, 6, "C", 'C', platform::KeySet{platform::PhysicalKey::KeyC},
     platform::PadSet{}, ""},
    {&KeyState::shift, 7, "Shift", 'S', platform::KeySet{platform::PhysicalKey::ShiftLeft},
     platform::PadSet{platform::PadControl::LeftShoulder, platform::PadControl::RightShoulder},
     "steer slowly, for precise dodging"},
    {&KeyState::escape, 8, "Escape", 'E', platform::KeySet{platform::PhysicalKey::Escape},
     platform::PadSet{}, ""},
}};

inline constexpr int kKeyCount = static_cast<int>(kGameActions.size());

// The actions as bits, each at its row's bit (Up is bit 0, Escape bit 8): how replay files
// and the page's test hooks carry them.
constexpr std::uint16_t KeyBits(const KeyState& keys) {
    std::uint16_t bits = 0;
    for (const GameAction& action : kGameActions) {
        if (keys.*action.field) bits |= static_cast<std::uint16_t>(1u << action.bit);
    }
    return bits;
}

// The actions of bits as KeyBits makes them; bits of no action are ignored.
constexpr KeyState KeysOfBits(unsigned bits) {
    KeyState keys;
    for (const GameAction& action : kGameActions)
        keys.*action.field = ((bits >> action.bit) & 1u) != 0;
    return keys;
}

// The actions held in either: two key sources steering one ship.
constexpr KeyState operator|(const KeyState& a, const KeyState& b) {
    return KeysOfBits(KeyBits(a) | KeyBits(b));
}

// What holds each action, in the table's order.
struct Binding {
    platform::KeySet keys;
    platform::PadSet pad;
};
using Bindings = std::array<Binding, kGameActions.size()>;

// The table's own keys and pad controls.
constexpr Bindings DefaultBindings() {
    Bindings bindings{};
    for (std::size_t i = 0; i < kGameActions.size(); ++i) {
        bindings[i] = Binding{kGameActions[i].keys, kGameActions[i].pad};
    }
    return bindings;
}

inline constexpr Bindings kDefaultBindings = DefaultBindings();

// The frame's actions from what is physically held: an action is held when any of its keys
// or pad controls is. The one place where keys become actions, so that a player's own
// bindings need change nothing else.
constexpr KeyState ActionsOf(const platform::HeldInputs& held,
                             const Bindings& bindings = kDefaultBindings) {
    KeyState keys;
    for (std::size_t i = 0; i < kGameActions.size(); ++i) {
        keys.*kGameActions[i].field =
            held.keys.intersects(bindings[i].keys) || held.pad.intersects(bindings[i].pad);
    }
    return keys;
}
