#include "stage/ultra_stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "render/draw.h"
#include "shell/game_world.h"
#include "shell/palette.h"
#include "stage/ultra_boss.h"
#include "stage_test_objects.h"
#include "support/headless_game.h"

namespace {

class UltraStageTest : public testing_support::WorldTest {
protected:
    UltraStage& WorldWithStage(std::unique_ptr<UltraStage> stage) {
        UltraStage& ref = *stage;
        MakeWorld(std::make_unique<UnitBase>(), std::move(stage));
        return ref;
    }
};

TEST_F(UltraStageTest, BossComesOnTheHundredAndEightiethFrameOnly) {
    UltraStage& stage = WorldWithStage(std::make_unique<UltraStage>(7u));
    for (int frame = 1; frame < 180; ++frame) {
        ASSERT_FALSE(stage.Update());
        ASSERT_TRUE(gameWorld->enemies.empty()) << frame;
    }
    EXPECT_FALSE(stage.Update());
    EXPECT_EQ(stage.GetFrameCount(), 180);
    ASSERT_EQ(gameWorld->enemies.size(), 1u);
    const auto* boss = dynamic_cast<const UltraBoss*>(gameWorld->enemies.front().get());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetPhase(), BossPhase::Appearing);

    for (int frame = 181; frame <= 400; ++frame) EXPECT_FALSE(stage.Update());
    EXPECT_EQ(stage.GetFrameCount(), 180);
    EXPECT_EQ(gameWorld->enemies.size(), 1u);
}

TEST_F(UltraStageTest, ReportsFinishedFromTheBossesEndOn) {
    UltraStage& stage = WorldWithStage(std::make_unique<UltraStage>(7u));
    for (int frame = 1; frame <= 180; ++frame) stage.Update();
    EXPECT_FALSE(stage.IsFinished());
    gameWorld->enemies.clear();  // the boss goes and tells the stage
    EXPECT_TRUE(stage.IsFinished());
    EXPECT_TRUE(stage.Update());
    EXPECT_TRUE(stage.Update());
}

TEST_F(UltraStageTest, PaintsEverythingBelowTheScoreBarYellow) {
    UltraStage& stage = WorldWithStage(std::make_unique<UltraStage>(7u));
    render::clearScreen();
    const render::Colour cleared = stage_test::PixelAt(0, 0);
    ASSERT_NE(cleared, palette[Yellow]);
    stage.Draw();
    for (const auto& [x, y] : {std::pair{0, kHudHeight}, std::pair{639, kHudHeight},
                               std::pair{0, 479}, std::pair{639, 479}, std::pair{320, 240}}) {
        EXPECT_EQ(stage_test::PixelAt(x, y), palette[Yellow]) << x << "," << y;
    }
    // The score bar covers its rows whole later in the frame.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{639, kHudHeight - 1}}) {
        EXPECT_EQ(stage_test::PixelAt(x, y), cleared) << x << "," << y;
    }
}

TEST_F(UltraStageTest, EngineIsTheStandardMersenneTwister) {
    const UltraStage seeded(12345u);
    EXPECT_EQ(seeded.random, std::mt19937(12345u));
    // Unseeded stages draw their seed from the random device (equal seeds: one chance in 2^32).
    const UltraStage first;
    const UltraStage second;
    EXPECT_NE(first.random, second.random);
}

}  // namespace
