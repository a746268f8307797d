/*
 * Defaults for an enemy that stays in play, draws nothing and has no size; each kind overrides
 * what it needs.
 */
#include "shell/enemy_base.h"

bool EnemyBase::Update() {
    return false;
}
void EnemyBase::Draw() {}
void EnemyBase::DrawOverlay() {}
Vec3 EnemyBase::GetPosition() const {
    return position;
}
double EnemyBase::GetRadius() const {
    return 0.0;
}

void EnemyBase::GetHitBox(Vec3& corner1, Vec3& corner2) const {
    corner1 = Vec3{};
    corner2 = Vec3{};
}

void EnemyBase::Damage(std::uint32_t amount) {
    // Compared first because unsigned subtraction would wrap: 3 hit points less 5 gives 0.
    hitPoints = hitPoints < amount ? 0u : hitPoints - amount;
}

void EnemyBase::InteractWithWorld(GameWorld&) {}
bool EnemyBase::IsBoss() const { return false; }
