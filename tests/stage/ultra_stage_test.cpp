#include "stage/ultra_stage.h"

#include <gtest/gtest.h>

#include <memory>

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
    ASSERT_NE(cleared, palette[PaletteIndex::Yellow]);
    stage.Draw();
    for (const auto& [x, y] : {std::pair{0, kHudHeight}, std::pair{639, kHudHeight},
                               std::pair{0, 479}, std::pair{639, 479}, std::pair{320, 240}}) {
        EXPECT_EQ(stage_test::PixelAt(x, y), palette[PaletteIndex::Yellow]) << x << "," << y;
    }
    // The score bar covers its rows whole later in the frame.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{639, kHudHeight - 1}}) {
        EXPECT_EQ(stage_test::PixelAt(x, y), cleared) << x << "," << y;
    }
}

// The seed given is the seed of the game: the standard Mersenne Twister's own check, the
// 10000th output of seed 5489, comes out of the stage's engine.
TEST_F(UltraStageTest, TheSeedGivenSeedsTheStandardEngine) {
    UltraStage seeded(5489u);
    EXPECT_EQ(seeded.random(), 3499211612u);
    seeded.random.discard(9998);
    EXPECT_EQ(seeded.random(), 4123659995u);
}

TEST_F(UltraStageTest, UnseededStagesPlayDifferentGames) {
    // Two 32-bit seeds from the device agree with chance 2^-32; four draws each make a false
    // failure practically impossible.
    UltraStage first;
    UltraStage second;
    bool differ = false;
    for (int i = 0; i < 4; ++i) differ = differ || first.random() != second.random();
    EXPECT_TRUE(differ);
}

}  // namespace
