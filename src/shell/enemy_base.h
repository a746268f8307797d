// What the rest of the game sees of an enemy: the boss and its helper units.
#pragma once

#include <cstdint>

#include "shell/state_sink.h"
#include "shell/vec3.h"

class GameWorld;

class EnemyBase {
public:
    EnemyBase(Vec3 position, std::uint32_t hitPoints) : position(position), hitPoints(hitPoints) {}
    EnemyBase(const EnemyBase&) = delete;
    EnemyBase& operator=(const EnemyBase&) = delete;
    virtual ~EnemyBase() = default;

    // One frame; true when the enemy is to be removed.
    virtual bool Update();
    virtual void Draw();
    // Drawn last of all, over the HUD bar.
    virtual void DrawOverlay();
    virtual Vec3 GetPosition() const;
    virtual double GetRadius() const;
    // Two opposite corners of the box that shots hit; a zero-size box at the origin by default.
    virtual void GetHitBox(Vec3& corner1, Vec3& corner2) const;
    // Takes hit points away, stopping at 0.
    virtual void Damage(std::uint32_t amount);
    virtual void InteractWithWorld(GameWorld& world);
    // Writes every field of the enemy's state, as named fields, for the replay's hash and the
    // trace. Every kind must: what it leaves out no replay checks.
    virtual void Describe(StateSink& sink) const = 0;
    // The stage's boss is written apart from the other enemies, its helpers.
    virtual bool IsBoss() const;

    Vec3 position;
    std::uint32_t hitPoints;
};
