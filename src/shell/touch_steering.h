// Steering by dragging a finger anywhere on the game, as phone shooting games do: the ship
// moves by the finger's own movement, one to one, and never jumps under the finger (which
// would hide it). The game still only sees keys: each frame this picks the arrows, and Left
// Shift for the last finer steps, that bring the ship toward where the drag puts it.
#pragma once

#include <functional>
#include <optional>

#include "platform/backend.h"
#include "shell/key_state.h"
#include "shell/vec3.h"

// What steering needs to know of the ship this frame.
struct SteeredShip {
    Vec3 position;
    // Whether keys move it this frame (not while it runs in or explodes).
    bool steerable = false;
    // Where one frame's step with these keys puts its centre, as the ship itself computes it.
    std::function<Vec3(KeyState)> stepWith;
    // Where its centre may go.
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
};

class TouchSteering {
public:
    // This frame's keys for the ship, given the first finger on the game now (none: no finger
    // touches it). Z is held while a finger is down. A move is taken only when it brings the
    // ship closer to where the drag puts it without passing that point on either axis, so the
    // ship stops within one slow step of it and stays still there.
    KeyState Keys(const SteeredShip& ship, std::optional<platform::FingerPoint> finger);

private:
    // Where the drag began, or was taken up again: the ship's centre and the finger. The drag
    // puts the ship at shipX + (finger.x - fingerX), and the same for y.
    struct Anchor {
        float shipX, shipY;
        float fingerX, fingerY;
        int touch;
    };
    // None while no finger is down, and while keys cannot move the ship.
    std::optional<Anchor> anchor_;
};
