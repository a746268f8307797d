// What a game controller's buttons and left stick mean to the game: the keys they hold.
#pragma once

namespace platform {

// One controller as it stands: the buttons the game uses and the left stick.
// Stick axes run from -32768 to 32767, x to the right and y downward.
struct PadReading {
    bool dpadUp = false;
    bool dpadDown = false;
    bool dpadLeft = false;
    bool dpadRight = false;
    bool south = false;  // A on Xbox pads, Cross on PlayStation pads
    bool leftShoulder = false;
    bool rightShoulder = false;
    int stickX = 0;
    int stickY = 0;
};

// Stick deflections up to this far from the centre, in any direction, hold no key, so that
// a worn stick resting slightly off centre does not steer the ship.
inline constexpr int kStickDeadZone = 8000;

// True when the controller holds the key with that scan code (platform::key): the D-pad and
// the left stick hold the arrows, the south button Z, either shoulder Left Shift. Any other
// code reads as not held.
bool padHoldsKey(const PadReading& pad, int keyCode);

}  // namespace platform
