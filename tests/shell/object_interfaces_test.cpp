// What the five object bases do when a kind does not replace an operation.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include "platform/headless_backend.h"
#include "player/vantel_shot.h"
#include "shell/enemy_base.h"
#include "shell/game_world.h"
#include "shell/run_game.h"
#include "shell/stage_base.h"
#include "shell/unit_base.h"
#include "shell/game_actions.h"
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

INSTANTIATE_TEST_SUITE_P(Table, DamageTest,
                         ::testing::Values(DamageCase{10, 3, 7}, DamageCase{3, 10, 0},
                                           DamageCase{5, 5, 0}, DamageCase{5, 0, 5},
                                           DamageCase{0, 1, 0}, DamageCase{1, 1, 0},
                                           DamageCase{0xFFFFFFFFu, 1, 0xFFFFFFFEu},
                                           DamageCase{1, 0xFFFFFFFFu, 0}));

// The plain bases are the quiet stand-ins of tests and tools. In the real frame loop a game of
// them goes on until the window closes: every key held, the stage told it has finished and the
// unit hit, nothing moves, nothing ends, and an enemy without a hit box of its own is never hit
// by a shot flying through it.
TEST(PlainObjectsTest, AGameOfPlainObjectsGoesOnUntilClosed) {
    platform::HeadlessBackend backend;
    GameRun run;
    const GameParts parts{[] { return std::make_unique<StageBase>(3u); },
                          [] { return std::make_unique<UnitBase>(); }};
    const KeySource everyKey = [](const GameWorld&, int) {
        KeyState keys;
        for (const GameAction& action : kGameActions)
            keys.*action.field = action.field != &KeyState::escape;
        return keys;
    };
    ASSERT_TRUE(run.Start(backend, parts, everyKey));
    const Vec3 enemyAt{300.0f, 200.0f, 0.0f};
    gameWorld->AddEnemy(std::make_unique<testing_support::PlainEnemy>(enemyAt, 9));
    gameWorld->shots.push_back(
        std::make_unique<VantelShot>(Vec3{100.0f, 200.0f, 0.0f}, Vec3{8.0f, 0.0f, 0.0f}));
    gameWorld->stage->Finish();
    gameWorld->player->TakeHit();

    std::optional<GameEnd> end;
    // Longer than the end-of-game count that a finished stage would start.
    for (int frame = 1; frame <= 400 && !end; ++frame) end = run.Step();
    EXPECT_FALSE(end.has_value());
    EXPECT_EQ(run.outcome().frames, 400);
    EXPECT_EQ(gameWorld->finishTimer, -1);
    EXPECT_EQ(gameWorld->player->position, Vec3{});
    ASSERT_EQ(gameWorld->enemies.size(), 1u);
    EXPECT_EQ(gameWorld->enemies.front()->GetPosition(), enemyAt);
    EXPECT_EQ(gameWorld->enemies.front()->hitPoints, 9u);
    run.Finish();
    gameWorld.reset();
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
