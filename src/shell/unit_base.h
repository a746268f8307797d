// What the rest of the game sees of the player's unit.
#pragma once

#include "shell/key_state.h"
#include "shell/state_sink.h"
#include "shell/vec3.h"

class UnitBase {
public:
    UnitBase() = default;
    UnitBase(const UnitBase&) = delete;
    UnitBase& operator=(const UnitBase&) = delete;
    virtual ~UnitBase() = default;

    // One frame with that frame's keys; true when the last ship is lost.
    virtual bool Update(KeyState keys);
    virtual void Draw();
    // Drawn over the HUD bar.
    virtual void DrawOverlay();
    // An enemy bullet touches the unit; the unit decides whether it counts.
    virtual void TakeHit();
    // Writes the unit's state for the replay's hash and the trace: here its centre. A kind
    // with state of its own writes this, then its own fields.
    virtual void Describe(StateSink& sink) const;

    // Centre in playfield coordinates; bullets aim at it and test contact against it.
    Vec3 position;
    // Added to a bullet's radius in the contact test.
    double hitRadius = 0.0;
};
