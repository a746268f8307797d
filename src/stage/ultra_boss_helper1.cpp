#include "stage/ultra_boss_helper1.h"

#include <memory>

#include "platform/exact_math.h"
#include "shell/game_world.h"
#include "shell/palette.h"
#include "stage/straight_bullet.h"

namespace {

constexpr int kLastArcStep = 30;
// The point the arc swings round: where the boss stands.
constexpr float kCentreX = 480.0f;
constexpr float kCentreY = 208.0f;
constexpr float kArcRadius = 100.0f;

}  // namespace

UltraBossHelper1::UltraBossHelper1(std::uint8_t side) : UltraBossHelperBase(Vec3{}), side(side) {}

void UltraBossHelper1::UpdatePattern() {
    // Side 1 swings on the half circle opposite side 0's.
    const double base = side * 3.1415926;

    // t sits half a step ahead of arcStep in the direction of travel, so each turn skips a
    // step's worth of angle.
    const bool wasForward = forward;
    double t;
    if (wasForward) {
        ++arcStep;
        t = arcStep + 0.5;
    } else {
        --arcStep;
        t = arcStep - 0.5;
    }

    // theta is measured from straight below the centre, clockwise on the screen.
    const double theta = t * 3.1415926 / 30 + base;
    const float sinTheta = static_cast<float>(platform::exactSin(theta));
    const float cosTheta = static_cast<float>(platform::exactCos(theta));
    position = Vec3{-sinTheta * kArcRadius + kCentreX, cosTheta * kArcRadius + kCentreY, 0.0f};

    if (wasForward && arcStep == kLastArcStep) forward = false;
    if (!wasForward && arcStep == 0) forward = true;

    if (arcStep % 2 != 0) return;
    // A quarter turn on from theta: the first bullet flies at the centre, the second away.
    const double phi = t * 3.1415926 / 30 + base + 1.5707963;
    // Red for side 0, blue for side 1 (they sit next to each other in the palette). Taking the
    // side's parity keeps any other value inside the palette, on the half circle it swings on.
    const platform::Colour colour = palette[Red + side % 2];
    for (const double speed : {5.0, -5.0}) {
        gameWorld->AddBullet(
            std::make_unique<StraightBullet>(position, colour, 4, false, 8.0, speed, phi));
    }
}
