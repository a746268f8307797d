#include "stage/ultra_boss_helper0.h"

#include <memory>

#include "math/exact_math.h"
#include "shell/game_world.h"
#include "shell/palette.h"
#include "stage/straight_bullet.h"

namespace {

constexpr int kFramesToPost = 20;  // 5 pixels a frame: the post is 100 pixels away
constexpr float kStep = 5.0f;
constexpr int kFirePeriod = 6;

}  // namespace

UltraBossHelper0::UltraBossHelper0(Vec3 position, bool movesDown)
    : UltraBossHelperBase(position), movesDown(movesDown) {}

void UltraBossHelper0::UpdatePattern() {
    if (!inPosition) {
        ++timer;
        position += Vec3{0.0f, movesDown ? kStep : -kStep, 0.0f};
        if (timer == kFramesToPost) {
            inPosition = true;
            timer = 0;
        }
        return;
    }

    ++timer;
    if (timer % kFirePeriod != 0) return;
    // Two bullets back to back, turning 12 degrees clockwise per pair; the angle repeats every
    // 180 frames. Multiply before dividing: the order decides the last bit.
    const double first = (timer % 180) * math::kGamePi / 90;
    const double second = ((timer + 90) % 180) * math::kGamePi / 90;
    for (const double angle : {first, second}) {
        gameWorld->AddBullet(std::make_unique<StraightBullet>(
            StraightBullet::Launch{.position = position,
                                   .colour = palette[PaletteIndex::Blue],
                                   .radius = 4,
                                   .aimAtPlayer = false,
                                   .fieldMargin = 8.0,
                                   .speed = 6.0,
                                   .angleOffset = angle}));
    }
}

void UltraBossHelper0::Describe(StateSink& sink) const {
    sink.Field("kind", 0);
    sink.Position(position);
    sink.Field("timer", timer);
    sink.Field("inPosition", inPosition);
    sink.Field("finished", finished);
}
