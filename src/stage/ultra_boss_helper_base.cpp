#include "stage/ultra_boss_helper_base.h"

#include "render/draw.h"
#include "shell/palette.h"
#include "shell/playfield.h"

namespace {

// 2^28: far more than the shots of any game could take.
constexpr std::uint32_t kHelperHitPoints = 268435456u;
constexpr int kHelperRadius = 16;

}  // namespace

UltraBossHelperBase::UltraBossHelperBase(Vec3 position) : EnemyBase(position, kHelperHitPoints) {}

bool UltraBossHelperBase::Update() {
    // The pattern runs even in the frame that ends the helper, so its last pair still flies.
    UpdatePattern();
    return finished;
}

void UltraBossHelperBase::Draw() {
    const auto centre = CircleCentreOnScreen(position);
    if (!centre) return;
    render::fillCircle(centre->x, centre->y, kHelperRadius, palette[PaletteIndex::White]);
}

double UltraBossHelperBase::GetRadius() const {
    return -1.0;
}

void UltraBossHelperBase::Finish() {
    finished = true;
}
