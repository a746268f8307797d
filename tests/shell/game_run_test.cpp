// A game run stepped from outside, as the browser's animation frames step it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/headless_backend.h"
#include "recording_objects.h"
#include "render/canvas.h"
#include "render/draw.h"
#include "shell/game_world.h"
#include "shell/run_game.h"

namespace {

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override { recording::Log().clear(); }
    void TearDown() override { gameWorld.reset(); }

    static GameParts Parts(int losesOnUpdate) {
        return GameParts{[] { return recording::Stage(); },
                         [=] { return std::make_unique<recording::Unit>(losesOnUpdate); }};
    }

    platform::HeadlessBackend backend;
};

// The caller asks to show every frame it stepped; the one that ended the game is not shown,
// and stepping on after the end runs nothing.
TEST_F(GameRunTest, TheEndingFrameIsNeverShownAndNothingRunsAfterIt) {
    GameRun run;
    ASSERT_TRUE(run.Start(backend, Parts(3)));
    std::optional<GameEnd> end;
    for (int i = 0; i < 5; ++i) {
        end = run.Step();
        run.Show();
    }
    EXPECT_EQ(end, GameEnd::Lost);
    EXPECT_EQ(run.outcome().frames, 3);
    EXPECT_EQ(backend.framesPresented(), 2);
    EXPECT_EQ(recording::Count("player.update"), 3);
    EXPECT_FALSE(run.running());
    EXPECT_FALSE(backend.isOpen());
}

// Starting again, as the page's "start again" does, builds a fresh game from its first frame
// on the same backend.
TEST_F(GameRunTest, StartingAgainGivesAFreshGame) {
    GameRun run;
    ASSERT_TRUE(run.Start(backend, Parts(2)));
    while (!run.Step()) run.Show();
    ASSERT_EQ(run.outcome().end, GameEnd::Lost);

    ASSERT_TRUE(run.Start(backend, Parts(-1)));
    EXPECT_TRUE(run.running());
    EXPECT_EQ(run.outcome().frames, 0);
    EXPECT_EQ(recording::Count("player.destroyed"), 1);  // the old world went first
    EXPECT_FALSE(run.Step());  // the new ship is not the one that was lost
    EXPECT_EQ(run.outcome().frames, 1);
    EXPECT_EQ(backend.openCount(), 2);
}

// A run dropped while going (the page closed) releases everything.
TEST_F(GameRunTest, ARunLeftGoingShutsTheBackendDown) {
    {
        GameRun run;
        ASSERT_TRUE(run.Start(backend, Parts(-1)));
        run.Step();
        EXPECT_TRUE(backend.isOpen());
    }
    EXPECT_FALSE(backend.isOpen());
    EXPECT_EQ(backend.closeCount(), 1);
}

// Whatever a game or a test world left behind, the next one starts clean: no image of the last
// still draws, and the canvas draws at full brightness without blending.
TEST(PlatformStartTest, StoppingReleasesEveryImageAndStartingResetsTheCanvas) {
    platform::HeadlessBackend backend;
    ASSERT_TRUE(StartPlatform(backend));
    const int ship = render::loadImage("data/img/Unit.png");
    ASSERT_NE(ship, render::kNoImage);
    render::setBrightness(0, 0, 0);
    render::setBlend(render::BlendMode::InverseSource, 128);
    StopPlatform();
    EXPECT_FALSE(backend.isOpen());

    ASSERT_TRUE(StartPlatform(backend));
    render::drawImage(0, 0, ship);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) ASSERT_EQ(render::canvas().pixel(x, y), 0xFF000000u);
    }
    render::fillBox(0, 0, 1, 1, 0xFF123456u);
    EXPECT_EQ(render::canvas().pixel(0, 0), 0xFF123456u);
    StopPlatform();
}

}  // namespace
