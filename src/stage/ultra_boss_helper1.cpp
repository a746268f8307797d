#include "stage/ultra_boss_helper1.h"

#include <memory>

#include "math/exact_math.h"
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

ArcStep NextArcStep(int arcStep, bool forward, std::uint8_t side) {
    ArcStep next{arcStep, forward, 0.0, 0.0, false};
    // t sits half a step ahead of arcStep in the direction of travel, so each turn skips a
    // step's worth of angle.
    double t;
    if (forward) {
        ++next.arcStep;
        t = next.arcStep + 0.5;
    } else {
        --next.arcStep;
        t = next.arcStep - 0.5;
    }
    if (forward && next.arcStep == kLastArcStep) next.forward = false;
    if (!forward && next.arcStep == 0) next.forward = true;

    // Side 1 swings on the half circle opposite side 0's.
    const double base = side * math::kGamePi;
    next.theta = t * math::kGamePi / 30 + base;
    next.phi = next.theta + math::kGameHalfPi;
    next.fires = next.arcStep % 2 == 0;
    return next;
}

UltraBossHelper1::UltraBossHelper1(std::uint8_t side) : UltraBossHelperBase(Vec3{}), side(side) {}

void UltraBossHelper1::UpdatePattern() {
    const ArcStep step = NextArcStep(arcStep, forward, side);
    arcStep = step.arcStep;
    forward = step.forward;

    const float sinTheta = static_cast<float>(math::exactSin(step.theta));
    const float cosTheta = static_cast<float>(math::exactCos(step.theta));
    position = Vec3{-sinTheta * kArcRadius + kCentreX, cosTheta * kArcRadius + kCentreY, 0.0f};

    if (!step.fires) return;
    // Red for side 0, blue for side 1 (they sit next to each other in the palette). Taking the
    // side's parity keeps any other value inside the palette, on the half circle it swings on.
    const render::Colour colour = palette[PaletteIndex::Red + side % 2];
    for (const double speed : {5.0, -5.0}) {
        gameWorld->AddBullet(
            std::make_unique<StraightBullet>(StraightBullet::Launch{.position = position,
                                                                    .colour = colour,
                                                                    .radius = 4,
                                                                    .aimAtPlayer = false,
                                                                    .fieldMargin = 8.0,
                                                                    .speed = speed,
                                                                    .angleOffset = step.phi}));
    }
}

void UltraBossHelper1::Describe(StateSink& sink) const {
    sink.Field("kind", 1);
    sink.Position(position);
    sink.Field("arcStep", arcStep);
    sink.Field("side", side);
    sink.Field("forward", forward);
    sink.Field("finished", finished);
}
