// The enemies' one projectile: a disc with a white rim that flies in a straight line.
#pragma once

#include "render/colour.h"
#include "shell/bullet_base.h"
#include "shell/vec3.h"

class StraightBullet final : public BulletBase {
public:
    // An aimed bullet starts toward the player unit of gameWorld, an unaimed one toward the
    // left edge; either direction is then turned by angleOffset radians (clockwise on the
    // screen) and scaled by speed.
    StraightBullet(Vec3 position, render::Colour colour, int radius, bool aimAtPlayer,
                   double fieldMargin, double speed, double angleOffset);

    bool Update() override;
    void Draw() override;
    void HitPlayer(GameWorld& world) override;
    // [x, y, vx, vy, radius, colour]
    void Describe(StateSink& sink) const override;

    Vec3 GetPosition() const { return position; }
    Vec3 GetVelocity() const { return velocity; }
    int GetRadius() const { return radius; }
    double GetFieldMargin() const { return fieldMargin; }
    render::Colour GetColour() const { return colour; }

private:
    Vec3 position;
    int radius;
    // How far beyond the playfield the centre may go before the bullet is removed.
    double fieldMargin;
    render::Colour colour;
    Vec3 velocity;
};
