// The machine's controls by their place: keys of the keyboard and controls of a game
// controller, as the backends report them held. What they mean to the game is the shell's
// business (shell/game_actions.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Keys by their place on the keyboard, named as the web's KeyboardEvent.code names them: KeyZ
// is the key left of X whatever the layout prints on it (W on AZERTY, Y on QWERTZ).
enum class PhysicalKey : std::uint8_t {
    ArrowUp,
    ArrowRight,
    ArrowDown,
    ArrowLeft,
    KeyZ,
    KeyX,
    KeyC,
    ShiftLeft,
    Escape,
    // The digits of the top row.
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Count
};

// A game controller's controls by their place in the standard layout (south: the bottom face
// button, A on Xbox pads, Cross on PlayStation pads). The left stick counts as held toward a
// direction once it leaves its dead zone (pad_reading.h).
enum class PadControl : std::uint8_t {
    DpadUp,
    DpadRight,
    DpadDown,
    DpadLeft,
    StickUp,
    StickRight,
    StickDown,
    StickLeft,
    South,
    LeftShoulder,
    RightShoulder,
    Count
};

// A set of keys or pad controls, one bit each: a plain value, cheap to copy and compare.
template <typename Control>
class ControlSet {
public:
    static constexpr int kSize = static_cast<int>(Control::Count);
    static_assert(kSize <= 32, "a set holds at most 32 controls");

    constexpr ControlSet() = default;
    constexpr ControlSet(std::initializer_list<Control> controls) {
        for (const Control c : controls) add(c);
    }

    constexpr void add(Control c) { bits_ |= bit(c); }
    constexpr void remove(Control c) { bits_ &= ~bit(c); }
    constexpr bool contains(Control c) const { return (bits_ & bit(c)) != 0; }
    constexpr bool intersects(ControlSet other) const { return (bits_ & other.bits_) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr std::uint32_t bits() const { return bits_; }

    constexpr ControlSet operator|(ControlSet other) const {
        ControlSet both;
        both.bits_ = bits_ | other.bits_;
        return both;
    }
    constexpr ControlSet& operator|=(ControlSet other) { return *this = *this | other; }
    constexpr ControlSet without(ControlSet other) const {
        ControlSet rest;
        rest.bits_ = bits_ & ~other.bits_;
        return rest;
    }
    friend constexpr bool operator==(ControlSet, ControlSet) = default;

    // Every control there is, in the enum's order.
    static constexpr ControlSet all() {
        ControlSet every;
        every.bits_ = kSize == 32 ? ~0u : (1u << kSize) - 1u;
        return every;
    }

private:
    // A value outside the enum (cast from a bad number) is in no set.
    static constexpr std::uint32_t bit(Control c) {
        const auto i = static_cast<unsigned>(c);
        return i < static_cast<unsigned>(kSize) ? 1u << i : 0u;
    }

    std::uint32_t bits_ = 0;
};

using KeySet = ControlSet<PhysicalKey>;
using PadSet = ControlSet<PadControl>;

// What is physically held: the keyboard's keys and the controls of every game controller
// together (two pads holding the same button hold it once).
struct HeldInputs {
    KeySet keys;
    PadSet pad;
    friend constexpr bool operator==(const HeldInputs&, const HeldInputs&) = default;
};

// How the player sees a control named: "Up arrow", "Left Shift", "Z", "1"; "D-pad up", "left
// stick up", "bottom face button". "" for a value outside the enum.
std::string_view keyLabel(PhysicalKey key);
std::string_view padLabel(PadControl control);
// The labels of a set's controls in the enum's order.
std::vector<std::string_view> labelList(KeySet keys);
std::vector<std::string_view> labelList(PadSet controls);
// The same joined by `separator`: "Up arrow, Z";
// "" for an empty set.
std::string labels(KeySet keys, std::string_view separator);
std::string labels(PadSet controls, std::string_view separator);

}  // namespace platform
