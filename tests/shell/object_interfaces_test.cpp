// What the five object bases do when a kind does not replace an operation.
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "shell/enemy_base.h"
#include "shell/stage_base.h"
#include "shell/unit_base.h"
#include "support/plain_enemy.h"

namespace {

using testing_support::PlainEnemy;

struct DamageCase {
    std::uint32_t hitPoints;
    std::uint32_t amount;
    std::uint32_t left;
};

class DamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageTest, TakesHitPointsButNeverBelowZero) {
    PlainEnemy enemy(Vec3{}, GetParam().hitPoints);
    enemy.Damage(GetParam().amount);
    EXPECT_EQ(enemy.hitPoints, GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamageTest,
    ::testing::Values(DamageCase{10, 3, 7}, DamageCase{3, 10, 0}, DamageCase{5, 5, 0},
                      DamageCase{5, 0, 5}, DamageCase{0, 1, 0}, DamageCase{1, 1, 0},
                      DamageCase{0xFFFFFFFFu, 1, 0xFFFFFFFEu}, DamageCase{1, 0xFFFFFFFFu, 0}));

TEST(EnemyBaseTest, DefaultsAreInertAndTheHitBoxIsAPointAtTheOrigin) {
    PlainEnemy enemy(Vec3{5.0f, 6.0f, 0.0f}, 9);
    EXPECT_FALSE(enemy.Update());
    EXPECT_EQ(enemy.GetPosition(), (Vec3{5.0f, 6.0f, 0.0f}));
    EXPECT_EQ(enemy.GetRadius(), 0.0);
    Vec3 a{1, 2, 3};
    Vec3 b{4, 5, 6};
    enemy.GetHitBox(a, b);
    EXPECT_EQ(a, Vec3{});
    EXPECT_EQ(b, Vec3{});
}

TEST(UnitBaseTest, PlainUnitDoesNothing) {
    UnitBase unit;
    KeyState keys;
    keys.right = true;
    EXPECT_FALSE(unit.Update(keys));
    unit.TakeHit();
    EXPECT_EQ(unit.position, Vec3{});
    EXPECT_EQ(unit.hitRadius, 0.0);
}

TEST(StageBaseTest, PlainStageNeverFinishes) {
    StageBase stage(3u);
    stage.Finish();
    EXPECT_FALSE(stage.Update());
}

TEST(StageBaseTest, FixedSeedGivesTheStandardSequence) {
    StageBase stage(5489u);
    std::mt19937 reference(5489u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(stage.random(), reference());
    // The standard's own check: the 10000th output of the default seed.
    StageBase fresh(5489u);
    fresh.random.discard(9999);
    EXPECT_EQ(fresh.random(), 4123659995u);
}

TEST(StageBaseTest, DeviceSeedsDifferBetweenStages) {
    // Two 32-bit seeds from the device agree with chance 2^-32; four draws each make a false
    // failure practically impossible.
    StageBase a;
    StageBase b;
    bool differ = false;
    for (int i = 0; i < 4; ++i) differ = differ || a.random() != b.random();
    EXPECT_TRUE(differ);
}

}  // namespace
