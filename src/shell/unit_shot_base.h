// What the rest of the game sees of a player's shot.
#pragma once

#include "shell/state_sink.h"

class EnemyBase;

class UnitShotBase {
public:
    UnitShotBase() = default;
    UnitShotBase(const UnitShotBase&) = delete;
    UnitShotBase& operator=(const UnitShotBase&) = delete;
    virtual ~UnitShotBase() = default;

    // One frame of flight; true when the shot is to be removed.
    virtual bool Update() = 0;
    virtual void Draw() = 0;
    // Tests this shot against the enemy and damages it on contact.
    virtual void HitEnemy(EnemyBase& enemy) = 0;
    // Writes every field of the shot's state, as unnamed items, for the replay's hash and the
    // trace. Every kind must: what it leaves out no replay checks.
    virtual void Describe(StateSink& sink) const = 0;
};
