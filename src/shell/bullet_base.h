// What the rest of the game sees of an enemy bullet.
#pragma once

#include "shell/state_sink.h"

class GameWorld;

class BulletBase {
public:
    BulletBase() = default;
    BulletBase(const BulletBase&) = delete;
    BulletBase& operator=(const BulletBase&) = delete;
    virtual ~BulletBase() = default;

    // One frame of flight; true when the bullet is to be removed.
    virtual bool Update() = 0;
    virtual void Draw() = 0;
    // Tests contact with the world's player unit and reports a hit to it.
    virtual void HitPlayer(GameWorld& world) = 0;
    // Writes every field of the bullet's state, as unnamed items, for the replay's hash and the
    // trace. Every kind must: what it leaves out no replay checks.
    virtual void Describe(StateSink& sink) const = 0;
};
