#include "stage/straight_bullet.h"

#include <cmath>
#include <limits>

#include "collision/hit_test.h"
#include "math/exact_math.h"
#include "render/draw.h"
#include "shell/game_world.h"
#include "shell/palette.h"
#include "shell/playfield.h"

namespace {

// The playfield, which a bullet must still touch within its margin to stay.
constexpr Vec3 kFieldCorner1{0.0f, 0.0f, 0.0f};
constexpr Vec3 kFieldCorner2{kPlayfieldWidth, kPlayfieldHeight, 0.0f};

}  // namespace

StraightBullet::StraightBullet(const Launch& launch)
    : position(launch.position),
      radius(launch.radius),
      fieldMargin(launch.fieldMargin),
      colour(launch.colour) {
    // Unaimed bullets start toward the left edge, where the player comes from.
    float ux = -1.0f;
    float uy = 0.0f;
    if (launch.aimAtPlayer) {
        const Vec3 target = gameWorld->player->position;
        const float dx = target.x - position.x;
        const float dy = target.y - position.y;
        const float dz = target.z - position.z;
        const double wx = dx;
        const double wy = dy;
        const double wz = dz;
        const double length = std::sqrt(wx * wx + wy * wy + wz * wz);
        // Made right on the player, the length is 0: f is infinite and 0 * f gives NaN, so the
        // bullet has no direction and its first Update finds it off the field. The infinity is
        // written out rather than divided by zero, which C++ leaves undefined.
        const float f = length == 0.0 ? std::numeric_limits<float>::infinity()
                                      : static_cast<float>(1.0 / length);
        ux = dx * f;
        uy = dy * f;
    }
    // The same bits from every C library, so that a game replays alike everywhere.
    const double cosA = math::exactCos(launch.angleOffset);
    const double sinA = math::exactSin(launch.angleOffset);
    const float rx = static_cast<float>(ux * cosA - uy * sinA);
    const float ry = static_cast<float>(ux * sinA + uy * cosA);
    const float s = static_cast<float>(launch.speed);
    velocity = Vec3{rx * s, ry * s, 0.0f * s};
}

bool StraightBullet::Update() {
    position += velocity;
    // A NaN position touches nothing, so a bullet without a direction goes here too.
    return !HitTest(position, static_cast<float>(fieldMargin), kFieldCorner1, kFieldCorner2);
}

void StraightBullet::Draw() {
    const auto centre = CircleCentreOnScreen(position);
    if (!centre) return;
    render::fillCircle(centre->x, centre->y, radius, colour);
    // The rim of a bullet without radius would be the empty circle of radius -1 anyway.
    if (radius > 0)
        render::drawCircleOutline(centre->x, centre->y, radius - 1, palette[PaletteIndex::White]);
}

void StraightBullet::HitPlayer(GameWorld& world) {
    UnitBase& unit = *world.player;
    const double dx = unit.position.x - position.x;
    const double dy = unit.position.y - position.y;
    const double dz = unit.position.z - position.z;
    const double distanceSquared = dx * dx + dy * dy + dz * dz;
    const double reach = static_cast<double>(radius) + unit.hitRadius;
    // Touching counts: the unit is hit at exactly the summed radii.
    if (reach * reach >= distanceSquared) unit.TakeHit();
}

void StraightBullet::Describe(StateSink& sink) const {
    sink.Item(position);
    sink.Item(velocity);
    sink.Item(radius);
    sink.Item(PaletteName(colour));
}
