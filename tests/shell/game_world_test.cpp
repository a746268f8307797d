// The world: drawing order, the fade, the score digits and the order of destruction.
#include "shell/game_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "recording_objects.h"
#include "render/canvas.h"
#include "render/draw.h"
#include "render/image.h"
#include "support/headless_game.h"

namespace {

using recording::Log;

// Worlds here are built from recording objects, so a test can check the order of calls in the log
// or the pixels on the canvas.
class GameWorldTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The log is one static list shared by every test in the process, so entries left by
        // earlier worlds have to go first.
        Log().clear();
    }

    // The stage is given -1, so it does not report itself finished, and it paints white, so a fade
    // level can be read straight from a pixel.
    GameWorld& MakeRecordingWorld() {
        return MakeWorld(std::make_unique<recording::Unit>(), recording::Stage(-1, 0xFFFFFFFFu));
    }

    // Copies the pixels out, because the next draw overwrites the canvas and tests compare two
    // frames.
    static std::vector<render::Colour> Frame() {
        const auto* data = render::canvas().data();
        return {data, data + render::Canvas::kWidth * render::Canvas::kHeight};
    }

    // Clearing first keeps the previous frame from showing through, so two results differ only by
    // what the world drew.
    static std::vector<render::Colour> Draw(GameWorld& world) {
        render::clearScreen();
        world.Draw();
        return Frame();
    }
};

// level is the value expected in each colour channel of a white pixel when finishTimer has the
// given value.
struct FadeCase {
    int finishTimer;
    int level;
};

class FadeTest : public GameWorldTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, DarkensEverythingDrawnInTheFrame) {
    GameWorld& world = MakeRecordingWorld();
    world.finishTimer = GetParam().finishTimer;
    Draw(world);
    const auto level = static_cast<render::Colour>(GetParam().level);
    // The pixel lies below the HUD bar, on the white stage, so all three channels equal the level:
    // 252 gives 0xFFFCFCFC.
    EXPECT_EQ(render::canvas().pixel(100, 200), 0xFF000000u | level << 16 | level << 8 | level);

    // The frame ends at full brightness again.
    render::fillBox(0, 0, 1, 1, 0xFFFFFFFFu);
    EXPECT_EQ(render::canvas().pixel(0, 0), 0xFFFFFFFFu);
}

// The levels fit 4 * (300 - finishTimer) held within 0 to 255. At 237 that is 252; at 236 it would
// be 256 and stays 255; at 301 it would be -4 and stays 0.
INSTANTIATE_TEST_SUITE_P(Levels, FadeTest,
                         ::testing::Values(FadeCase{-1, 255}, FadeCase{0, 255}, FadeCase{236, 255},
                                           FadeCase{237, 252}, FadeCase{238, 248}, FadeCase{299, 4},
                                           FadeCase{300, 0}, FadeCase{301, 0}));

TEST_F(GameWorldTest, DrawsObjectsThenHudThenOverlays) {
    GameWorld& world = MakeRecordingWorld();
    world.AddEnemy(std::make_unique<recording::Enemy>("e1"));
    world.AddEnemy(std::make_unique<recording::Enemy>("e2"));
    world.shots.push_back(std::make_unique<recording::Shot>("s1"));
    world.AddBullet(std::make_unique<recording::Bullet>("b1"));
    world.AddBullet(std::make_unique<recording::Bullet>("b2"));
    Draw(world);
    EXPECT_EQ(Log(), (std::vector<std::string>{"stage.draw", "player.draw", "e1.draw", "e2.draw",
                                               "s1.draw", "b1.draw", "b2.draw", "player.overlay",
                                               "e1.overlay", "e2.overlay"}));
    // The HUD bar covers whatever the objects drew at the top.
    EXPECT_EQ(render::canvas().pixel(639, 63), 0xFF000000u);
    // Row 64 is the first one below the bar and keeps the stage's white.
    EXPECT_EQ(render::canvas().pixel(639, 64), 0xFFFFFFFFu);
}

class ScoreDigitsTest : public GameWorldTest, public ::testing::WithParamInterface<int> {};

// Draws the score and checks every pixel against the digit strip: the digits of the value
// from x0 on a pitch of 30 at y 14, and nothing else changed.
TEST_P(ScoreDigitsTest, DrawsEachDigitFromTheStrip) {
    // Read directly from the file, so the expected pixels don't depend on the world's loaded
    // digits. The offsets below need ten cells of 28 by 50.
    const auto strip = render::readPngFile("data/img/Number.png");
    ASSERT_TRUE(strip.has_value());
    ASSERT_EQ(strip->width, 280);
    ASSERT_EQ(strip->height, 50);

    GameWorld& world = MakeRecordingWorld();
    const int value = GetParam();
    for (int x0 : {1, 320}) {
        // With both numbers at 0 no digits are drawn, so the baseline differs from the second
        // frame only by the one number set next.
        world.score = 0;
        world.highScore = 0;
        const auto baseline = Draw(world);
        (x0 == 1 ? world.score : world.highScore) = value;
        const auto drawn = Draw(world);

        // Values below 1 draw no digits, so for 0 and -3 every pixel must match the baseline.
        const std::string digits = value < 1 ? "" : std::to_string(value);
        for (int y = 0; y < render::Canvas::kHeight; ++y) {
            for (int x = 0; x < render::Canvas::kWidth; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * render::Canvas::kWidth + x;
                // Division rounds towards zero, so pixels just left of x0 also get cell 0; the x
                // >= x0 test below rules them out. With x0 320, x 385 falls in cell 2, column 5.
                const int cell = (x - x0) / 30;
                const bool inDigit = x >= x0 && (x - x0) % 30 < 28 &&
                                     cell < static_cast<int>(digits.size()) && y >= 14 && y < 64;
                if (!inDigit) {
                    ASSERT_EQ(drawn[at], baseline[at])
                        << "value " << value << " at " << x << "," << y;
                    continue;
                }
                const int d = digits[static_cast<std::size_t>(cell)] - '0';
                const render::Colour source = strip->at(d * 28 + (x - x0) % 30, y - 14);
                // Opaque strip pixels must be copied exactly and clear ones must leave the
                // background; partly transparent ones are not checked.
                if (source >> 24 == 0xFF) {
                    ASSERT_EQ(drawn[at], source) << "value " << value << " at " << x << "," << y;
                } else if (source >> 24 == 0) {
                    ASSERT_EQ(drawn[at], baseline[at])
                        << "value " << value << " at " << x << "," << y;
                }
            }
        }
    }
}

// 2147483647 is the longest case: its ten digits from x 1 end at x 298, short of the high score at
// 320.
INSTANTIATE_TEST_SUITE_P(Values, ScoreDigitsTest,
                         ::testing::Values(0, 7, 10, 999, 1000, 12345, 2147483647, -3));

TEST_F(GameWorldTest, AddAppendsAtTheEnd) {
    GameWorld& world = MakeRecordingWorld();
    auto* first = new recording::Enemy("first");
    auto* second = new recording::Enemy("second");
    // The world takes ownership here; the raw pointers serve only to compare identity.
    world.AddEnemy(std::unique_ptr<EnemyBase>(first));
    world.AddEnemy(std::unique_ptr<EnemyBase>(second));
    ASSERT_EQ(world.enemies.size(), 2u);
    EXPECT_EQ(world.enemies.front().get(), first);
    EXPECT_EQ(world.enemies.back().get(), second);
}

TEST_F(GameWorldTest, StartsWithEmptyListsAndFinishTimerMinusOne) {
    GameWorld& world = MakeRecordingWorld();
    EXPECT_TRUE(world.shots.empty() && world.enemies.empty() && world.bullets.empty());
    // -1 stands for a stage that has not finished yet, since 0 already belongs to the frame on
    // which it finishes.
    EXPECT_EQ(world.finishTimer, -1);
    EXPECT_EQ(world.score, 0);
    EXPECT_EQ(world.highScore, 0);
}

TEST_F(GameWorldTest, DestructionEmptiesListsBeforeTheStageWhichGoesBeforeTheUnit) {
    GameWorld& world = MakeRecordingWorld();
    world.shots.push_back(std::make_unique<recording::Shot>("shot"));
    auto boss = std::make_unique<recording::Enemy>("boss");
    // A plain pointer that owns nothing: the boss's destructor calls Finish through it, so the
    // stage must outlive the enemies.
    boss->stageToTell = world.stage.get();
    world.AddEnemy(std::move(boss));
    world.AddEnemy(std::make_unique<recording::Enemy>("helper"));
    world.AddBullet(std::make_unique<recording::Bullet>("b1"));
    world.AddBullet(std::make_unique<recording::Bullet>("b2"));
    Log().clear();

    // This destroys the world, so the reference above must not be used afterwards.
    gameWorld.reset();
    EXPECT_EQ(Log(), (std::vector<std::string>{"b1.destroyed", "b2.destroyed", "boss.destroyed",
                                               "stage.finish", "helper.destroyed", "shot.destroyed",
                                               "stage.destroyed", "player.destroyed"}));
}

TEST_F(GameWorldTest, MissingDigitImagesDrawNothing) {
    GameWorld& world = MakeRecordingWorld();
    const auto before = Draw(world);
    // Without this, 987 would add three digits to a frame that had none at score 0.
    world.digitGraphics.fill(render::kNoImage);
    world.score = 987;
    EXPECT_EQ(Draw(world), before);
}

}  // namespace
