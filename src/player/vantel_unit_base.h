// Everything a player's ship does except its weapon: run-in, steering, invulnerability,
// explosion and the stock of ships.
#pragma once

#include <array>

#include "shell/graphic_handle.h"
#include "shell/touch_steering.h"
#include "shell/unit_base.h"

enum class UnitState : int {
    Normal = 0,     // steered by the player; the only state in which it can be hit
    Exploding = 1,  // hit; the explosion runs
    Entering = 2,   // running in from the left edge
};

// The lower-case name is the one this class has always had in the game's code.
class vantel_unit_base : public UnitBase {  // NOLINT(readability-identifier-naming)
public:
    // A fresh ship about to run in, five more in stock; loads the ship's picture.
    vantel_unit_base();

    bool Update(KeyState keys) override;
    void Draw() override;
    // The stock of ships, and the explosion.
    void DrawOverlay() override;
    void TakeHit() override;
    void Describe(StateSink& sink) const override;

    UnitState GetState() const { return state; }
    int GetLives() const { return lives; }
    int GetInvincibleTimer() const { return invincibleTimer; }
    int GetFireCooldown() const { return fireCooldown; }
    int GetExplosionTimer() const { return explosionTimer; }
    // Where one frame's step with these keys puts the ship, its limits held.
    Vec3 StepWith(KeyState keys) const;
    // The ship as touch steering sees it: where it is, whether keys move it, how they move it
    // and where it may go.
    SteeredShip ForSteering() const;

protected:
    // One frame under the player's control.
    virtual void Control(KeyState keys);
    // One frame of the explosion; true when it ends the game.
    virtual bool UpdateExplosion();
    // One frame of the run-in.
    virtual void UpdateEntry();
    // Launches a volley and sets fireCooldown; the base ship has no weapon.
    virtual void Fire();

    GraphicHandle graphic;
    Vec3 halfSize{16.0f, 16.0f, 0.0f};
    UnitState state = UnitState::Entering;
    std::array<float, 2> speed{3.5f, 1.5f};  // [0] normally, [1] with Left Shift held
    int explosionTimer = 0;
    int lives = 5;  // ships in stock, not counting the one in play
    int fireCooldown = 0;
    int invincibleTimer = 0;
};
