// The player's shot: a white disc flying straight, used up by the first enemy it touches.
#pragma once

#include "shell/unit_shot_base.h"
#include "shell/vec3.h"

class VantelShot final : public UnitShotBase {
public:
    VantelShot(Vec3 position, Vec3 velocity) : position(position), velocity(velocity) {}

    bool Update() override;
    void Draw() override;
    void HitEnemy(EnemyBase& enemy) override;
    // [x, y, hit]
    void Describe(StateSink& sink) const override;

    Vec3 GetPosition() const { return position; }
    Vec3 GetVelocity() const { return velocity; }
    bool IsHit() const { return hit; }
    float GetRadius() const { return radius; }

private:
    Vec3 position;
    Vec3 velocity;
    bool hit = false;
    float radius = 8.0f;
};
