/*
 * Turns keys and pad controls into the words a player reads. Two switches hold the wording, one
 * for each enum; a shared walk over a set collects the labels, and a shared join makes one string
 * of them. The overloads for keys and for pads differ only in which switch they pass along.
 */
#include "platform/physical_input.h"

namespace platform {

namespace {

// Tries every value below kSize instead of taking the set bits apart, so the order in which
// controls were added has no effect. The label function comes in as a parameter, so one walk
// serves both enums.
template <typename Control, typename Label>
std::vector<std::string_view> labelsOf(ControlSet<Control> set, Label label) {
    std::vector<std::string_view> list;
    for (int i = 0; i < ControlSet<Control>::kSize; ++i) {
        if (set.contains(static_cast<Control>(i))) list.push_back(label(static_cast<Control>(i)));
    }
    return list;
}

std::string joined(const std::vector<std::string_view>& list, std::string_view separator) {
    std::string text;
    for (const std::string_view label : list) {
        // Written before each label but the first, so none leads or trails: DpadLeft and South
        // joined by " / " give "D-pad left / bottom face button".
        if (!text.empty()) text += separator;
        text += label;
    }
    return text;
}

}  // namespace

std::string_view keyLabel(PhysicalKey key) {
    // There is no default case, so a compiler that checks enum switches can point out a new key
    // without a label.
    switch (key) {
        case PhysicalKey::ArrowUp:
            return "Up arrow";
        case PhysicalKey::ArrowRight:
            return "Right arrow";
        case PhysicalKey::ArrowDown:
            return "Down arrow";
        case PhysicalKey::ArrowLeft:
            return "Left arrow";
        case PhysicalKey::KeyZ:
            return "Z";
        case PhysicalKey::KeyX:
            return "X";
        case PhysicalKey::KeyC:
            return "C";
        case PhysicalKey::ShiftLeft:
            return "Left Shift";
        case PhysicalKey::Escape:
            return "Escape";
        case PhysicalKey::Digit0:
            return "0";
        case PhysicalKey::Digit1:
            return "1";
        case PhysicalKey::Digit2:
            return "2";
        case PhysicalKey::Digit3:
            return "3";
        case PhysicalKey::Digit4:
            return "4";
        case PhysicalKey::Digit5:
            return "5";
        case PhysicalKey::Digit6:
            return "6";
        case PhysicalKey::Digit7:
            return "7";
        case PhysicalKey::Digit8:
            return "8";
        case PhysicalKey::Digit9:
            return "9";
        // Listed only to make the switch complete; like a value outside the enum, it ends at the
        // empty string below.
        case PhysicalKey::Count:
            break;
    }
    return "";
}

std::string_view padLabel(PadControl control) {
    switch (control) {
        case PadControl::DpadUp:
            return "D-pad up";
        case PadControl::DpadRight:
            return "D-pad right";
        case PadControl::DpadDown:
            return "D-pad down";
        case PadControl::DpadLeft:
            return "D-pad left";
        case PadControl::StickUp:
            return "left stick up";
        case PadControl::StickRight:
            return "left stick right";
        case PadControl::StickDown:
            return "left stick down";
        // The first "left" names the stick, the second the direction.
        case PadControl::StickLeft:
            return "left stick left";
        case PadControl::South:
            return "bottom face button";
        case PadControl::LeftShoulder:
            return "left shoulder";
        case PadControl::RightShoulder:
            return "right shoulder";
        case PadControl::Count:
            break;
    }
    return "";
}

// The views point at string literals, so the list stays valid after the set is gone.
std::vector<std::string_view> labelList(KeySet keys) {
    return labelsOf(keys, keyLabel);
}

std::vector<std::string_view> labelList(PadSet controls) {
    return labelsOf(controls, padLabel);
}

std::string labels(KeySet keys, std::string_view separator) {
    return joined(labelList(keys), separator);
}

std::string labels(PadSet controls, std::string_view separator) {
    return joined(labelList(controls), separator);
}

}  // namespace platform
