// A game controller as it stands, read as the controls it holds.
#pragma once

#include "platform/physical_input.h"

namespace platform {

// One controller: its buttons held (the button controls of PadControl, which each backend
// reads by its own table) and its left stick, whose axes run from -32768 to 32767, x to the
// right and y downward.
struct PadReading {
    PadSet buttons;
    int stickX = 0;
    int stickY = 0;
};

// Stick deflections up to this far from the centre, in any direction, hold nothing, so that a
// worn stick resting slightly off centre does not steer the ship.
inline constexpr int kStickDeadZone = 8000;

// The controls the controller holds: its buttons, and the stick's directions outside the dead
// zone.
PadSet padControls(const PadReading& pad);

}  // namespace platform
