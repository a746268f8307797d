#include "player/vantel_shot.h"

#include "collision/hit_test.h"
#include "render/draw.h"
#include "shell/enemy_base.h"
#include "shell/palette.h"
#include "shell/playfield.h"

bool VantelShot::Update() {
    // The shot moves before the test, even when it has already hit something. Only x is
    // bounded: a shot above or below the playfield flies on until it leaves at a side.
    position += velocity;
    return hit || position.x - radius < 0.0f || position.x + radius > kPlayfieldWidth;
}

void VantelShot::Draw() {
    if (const auto centre = CircleCentreOnScreen(position)) {
        render::fillCircle(centre->x, centre->y, static_cast<int>(radius),
                           palette[PaletteIndex::White]);
    }
}

void VantelShot::HitEnemy(EnemyBase& enemy) {
    // A shot that has already hit goes on hitting later enemies of the same frame.
    Vec3 corner1{};
    Vec3 corner2{};
    enemy.GetHitBox(corner1, corner2);
    if (!HitTest(position, radius, corner1, corner2)) return;
    hit = true;
    enemy.hitPoints = enemy.hitPoints >= 1u ? enemy.hitPoints - 1u : 0u;
}

void VantelShot::Describe(StateSink& sink) const {
    sink.Item(position);
    sink.Item(hit);
}
