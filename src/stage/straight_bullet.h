// The enemies' one projectile: a disc with a white rim that flies in a straight line.
#pragma once

#include "render/colour.h"
#include "shell/bullet_base.h"
#include "shell/vec3.h"

class StraightBullet final : public BulletBase {
public:
    // How a bullet leaves its shooter, written at the call with designated initialisers. An
    // aimed bullet starts toward the player unit of gameWorld, an unaimed one toward the left
    // edge; either direction is then turned by angleOffset radians (clockwise on the screen)
    // and scaled by speed. The other fields are the bullet's own.
    struct Launch {
        Vec3 position;
        render::Colour colour = 0;
        int radius = 0;
        bool aimAtPlayer = false;
        double fieldMargin = 0.0;
        double speed = 0.0;
        double angleOffset = 0.0;
    };

    explicit StraightBullet(const Launch& launch);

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
