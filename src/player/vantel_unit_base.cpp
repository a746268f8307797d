#include "player/vantel_unit_base.h"

#include "render/draw.h"
#include "shell/palette.h"
#include "shell/playfield.h"

namespace {

constexpr const char* kUnitImagePath = "data/img/Unit.png";

// Where every ship starts its run-in, off the left edge.
constexpr Vec3 kEntryStart{-96.0f, 208.0f, 0.0f};
// The run-in ends here, 64 steps of 2 from the start.
constexpr float kEntryEndX = 32.0f;
constexpr float kEntryStep = 2.0f;
constexpr int kInvincibleFrames = 120;
constexpr int kExplosionFrames = 16;

// The float nearest to 1/sqrt(2): a diagonal step is this times the straight one, per axis.
constexpr float kDiagonalFactor = 0.70710677f;

// The stock of ships: small discs along the top of the playfield.
constexpr int kStockX = 16;
constexpr int kStockPitch = 10;
constexpr int kStockY = 74;
constexpr int kStockRadius = 4;

}  // namespace

vantel_unit_base::vantel_unit_base() : graphic(GraphicHandle::Load(kUnitImagePath)) {
    position = kEntryStart;
    hitRadius = 0.0;
}

bool vantel_unit_base::Update(KeyState keys) {
    // The keys act only while the ship is under control.
    switch (state) {
        case UnitState::Normal:
            Control(keys);
            return false;
        case UnitState::Exploding:
            return UpdateExplosion();
        case UnitState::Entering:
            UpdateEntry();
            return false;
    }
    return false;
}

void vantel_unit_base::Control(KeyState keys) {
    if (invincibleTimer > 0) --invincibleTimer;
    position = StepWith(keys);

    // Fire sets the cooldown; it is counted down here only, so it pauses while the ship is
    // entering or exploding and carries over to the next ship.
    if (fireCooldown > 0) --fireCooldown;
    if (fireCooldown == 0 && keys.keyZ) Fire();
}

Vec3 vantel_unit_base::StepWith(KeyState keys) const {
    // The factor follows the keys held, even when opposite keys cancel each other out.
    const bool vertical = keys.up || keys.down;
    const bool horizontal = keys.left || keys.right;
    const float factor = vertical && horizontal ? kDiagonalFactor : 1.0f;
    const float step = factor * speed[keys.shift ? 1 : 0];

    // A held key counts 1; opposite keys cancel.
    const int across = static_cast<int>(keys.right) - static_cast<int>(keys.left);
    const int down = static_cast<int>(keys.down) - static_cast<int>(keys.up);
    Vec3 to = position;
    to.x += static_cast<float>(across) * step;
    to.y += static_cast<float>(down) * step;
    to.z += 0.0f * step;

    // Strict tests: a ship exactly on a limit stays where it is.
    if (to.x - halfSize.x < 0.0f) to.x = halfSize.x;
    if (to.x + halfSize.x > kPlayfieldWidth) to.x = kPlayfieldWidth - halfSize.x;
    if (to.y - halfSize.y < 0.0f) to.y = halfSize.y;
    if (to.y + halfSize.y > kPlayfieldHeight) to.y = kPlayfieldHeight - halfSize.y;
    return to;
}

SteeredShip vantel_unit_base::ForSteering() const {
    SteeredShip ship;
    ship.position = position;
    ship.steerable = state == UnitState::Normal;
    ship.stepWith = [this](KeyState keys) { return StepWith(keys); };
    ship.minX = halfSize.x;
    ship.maxX = kPlayfieldWidth - halfSize.x;
    ship.minY = halfSize.y;
    ship.maxY = kPlayfieldHeight - halfSize.y;
    return ship;
}

bool vantel_unit_base::UpdateExplosion() {
    if (--explosionTimer != 0) return false;
    // The explosion is over: the next ship from the stock, or the end of the game.
    if (--lives < 0) return true;
    state = UnitState::Entering;
    position = kEntryStart;
    return false;
}

void vantel_unit_base::UpdateEntry() {
    position.x += kEntryStep;
    // Every step is exact in float, so the run-in meets the end exactly.
    if (position.x == kEntryEndX) {
        state = UnitState::Normal;
        invincibleTimer = kInvincibleFrames;
    }
}

void vantel_unit_base::Fire() {}

void vantel_unit_base::TakeHit() {
    if (invincibleTimer == 0 && state == UnitState::Normal) {
        state = UnitState::Exploding;
        explosionTimer = kExplosionFrames;
    }
}

void vantel_unit_base::Draw() {
    if (state == UnitState::Exploding) return;
    // Invulnerability blinks: the ship is hidden on every odd frame of it.
    if (invincibleTimer % 2 != 0) return;
    render::drawImage(position.x + kPlayfieldScreenX - halfSize.x,
                      position.y + kPlayfieldScreenY - halfSize.y, graphic.Get());
}

void vantel_unit_base::DrawOverlay() {
    for (int i = 0; i < lives; ++i) {
        render::fillCircle(kStockX + kStockPitch * i, kStockY, kStockRadius,
                           palette[PaletteIndex::White]);
    }
    if (state != UnitState::Exploding) return;
    // The blast grows for eight frames, then shrinks back.
    const int radius =
        explosionTimer > 8 ? (kExplosionFrames - explosionTimer) * 2 : explosionTimer * 2;
    if (const auto centre = CircleCentreOnScreen(position)) {
        render::fillCircle(centre->x, centre->y, radius, palette[PaletteIndex::White]);
    }
}

void vantel_unit_base::Describe(StateSink& sink) const {
    UnitBase::Describe(sink);
    sink.Field("state", static_cast<int>(state));
    sink.Field("lives", lives);
    sink.Field("inv", invincibleTimer);
    sink.Field("cool", fireCooldown);
    sink.Field("expl", explosionTimer);
}
