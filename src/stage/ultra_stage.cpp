#include "stage/ultra_stage.h"

#include <memory>

#include "render/canvas.h"
#include "render/draw.h"
#include "shell/game_world.h"
#include "shell/palette.h"
#include "stage/ultra_boss.h"

namespace {

// The boss comes about three seconds in.
constexpr int kBossFrame = 180;
// The boss wears the ship's own picture.
constexpr const char* kBossImagePath = "data/img/Unit.png";

}  // namespace

UltraStage::UltraStage() {
    LoadBossGraphic();
}

UltraStage::UltraStage(std::uint32_t seed) : StageBase(seed) {
    LoadBossGraphic();
}

void UltraStage::LoadBossGraphic() {
    bossGraphic = render::loadImage(kBossImagePath);
}

bool UltraStage::Update() {
    if (frameCount < kBossFrame) {
        ++frameCount;
        if (frameCount == kBossFrame) {
            gameWorld->AddEnemy(std::make_unique<UltraBoss>(this, bossGraphic, &random));
        }
    }
    return finished;
}

void UltraStage::Draw() {
    // The backdrop fills the picture below the score bar: the bar covers its rows whole later
    // in the frame, and leaving them out saves 9 % of the busiest frame's drawing.
    render::fillBox(0, kHudHeight, render::Canvas::kWidth, render::Canvas::kHeight,
                    palette[PaletteIndex::Yellow]);
}

void UltraStage::Finish() {
    finished = true;
}

void UltraStage::Describe(StateSink& sink) const {
    sink.Field("count", frameCount);
    sink.Field("finished", finished);
}
