// The frame loop: its order of work, its three ways to end, and its pacing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "platform/headless_backend.h"
#include "recording_objects.h"
#include "render/canvas.h"
#include "render/draw.h"
#include "shell/game_world.h"
#include "shell/run_game.h"
#include "support/headless_game.h"
#include "platform/platform.h"

namespace {

using recording::Count;
using recording::Log;

// Runs the real RunGame on a headless backend and reads the outcome from three places: the
// returned GameOutcome, the log of the recording objects, and gameWorld, which outlives the run.
// Frames are watched through the observer, which is called after a frame's drawing and before its
// wait, so objects it adds take part from the next frame on.
class FrameLoopTest : public ::testing::Test {
protected:
    // Count and FrameEntries read the whole log, so entries left from an earlier test would be
    // counted in this one.
    void SetUp() override { Log().clear(); }
    // A finished run leaves its world in place. Dropping it here lets the objects log their
    // destruction before the next clearing, and lets a test check that no world was made.
    void TearDown() override { gameWorld.reset(); }

    // Runs a game of recording objects; setup runs on the world before the first frame.
    GameOutcome Run(int losesOnUpdate, int stageFinishesOnUpdate,
                    const FrameObserver& observer = {}, const KeySource& keys = {}) {
        // A count of -1 means that end never comes. Tests that pass -1 for both set quitAfterFrame
        // first, as nothing else would stop the loop.
        const GameParts parts{
            [=] { return recording::Stage(stageFinishesOnUpdate); },
            [=] { return std::make_unique<recording::Unit>(losesOnUpdate); },
        };
        return RunGame(backend, parts, keys, observer);
    }

    // The log entries of one frame, from its player update to the next one.
    static std::vector<std::string> FrameEntries(int frame) {
        std::vector<std::string> entries;
        int seen = 0;
        for (const auto& entry : Log()) {
            // The count goes up before the comparison, so a player update opens its own frame's
            // slice. Whatever is logged between frames falls to the earlier one, and the last
            // slice runs to the end of the log.
            if (entry == "player.update") ++seen;
            if (seen == frame) entries.push_back(entry);
        }
        return entries;
    }

    platform::HeadlessBackend backend;
};

TEST_F(FrameLoopTest, BudgetsRepeatSixteenSeventeenSixteen) {
    std::vector<int> clockAtFrame;
    backend.quitAfterFrame(7);
    // peekMs reads the clock without moving it, while the loop's own reads cost time. The observer
    // is called at the same point of each frame, so the difference of two readings is one whole
    // frame: 7 readings give 6 budgets.
    Run(-1, -1, [&](const FrameReport&) { clockAtFrame.push_back(backend.peekMs()); });

    ASSERT_EQ(clockAtFrame.size(), 7u);
    std::vector<int> budgets;
    for (std::size_t i = 1; i < clockAtFrame.size(); ++i) {
        budgets.push_back(clockAtFrame[i] - clockAtFrame[i - 1]);
    }
    EXPECT_EQ(budgets, (std::vector<int>{16, 17, 16, 16, 17, 16}));
}

TEST_F(FrameLoopTest, BudgetsHoldWhenTheClockWraps) {
    // Three waits take 16 + 17 + 16 = 49 ms, more than the 20 ms left before the largest int, so
    // the clock turns negative within the run.
    backend.setClock(INT_MAX - 20);
    std::vector<int> clockAtFrame;
    backend.quitAfterFrame(4);
    Run(-1, -1, [&](const FrameReport&) { clockAtFrame.push_back(backend.peekMs()); });

    ASSERT_EQ(clockAtFrame.size(), 4u);
    EXPECT_LT(clockAtFrame.back(), clockAtFrame.front());  // it did wrap
    for (std::size_t i = 1; i < clockAtFrame.size(); ++i) {
        // Plain subtraction would overflow int across the wrap, which is undefined, so elapsedMs
        // takes the difference. The wait after frame 2 is the 17 ms one.
        EXPECT_EQ(platform::elapsedMs(clockAtFrame[i], clockAtFrame[i - 1]), i == 2 ? 17 : 16);
    }
}

TEST_F(FrameLoopTest, LateFrameIsNotWaitedOnAndTheNextBudgetCountsFromThen) {
    std::vector<int> clockAtFrame;
    backend.quitAfterFrame(4);
    Run(-1, -1, [&](const FrameReport& frame) {
        // The clock is moved before the reading is taken, so frame 2's entry already holds the 40
        // ms and the next difference shows only the wait that followed.
        if (frame.frame == 2) backend.advanceClock(40);  // frame 2's work overran its 17 ms
        clockAtFrame.push_back(backend.peekMs());
    });

    ASSERT_EQ(clockAtFrame.size(), 4u);
    EXPECT_EQ(clockAtFrame[2] - clockAtFrame[1], 1);  // one clock read, no waiting
    // The 40 - 17 = 23 ms lost are not made up: frame 3 still gets its full 16 ms.
    EXPECT_EQ(clockAtFrame[3] - clockAtFrame[2], 16);
    EXPECT_EQ(backend.framesPresented(), 4);
}

TEST_F(FrameLoopTest, QuitBeforeTheFirstFrameDrawsNothingAndShutsDown) {
    backend.quitAfterFrame(0);
    int frames = 0;
    const GameOutcome outcome = Run(-1, -1, [&](const FrameReport&) { ++frames; });

    EXPECT_EQ(outcome.end, GameEnd::Quit);
    EXPECT_EQ(ExitCode(outcome), 0);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(Count("stage.draw"), 0);
    EXPECT_EQ(backend.framesPresented(), 0);
    EXPECT_FALSE(backend.isOpen());
    EXPECT_EQ(backend.closeCount(), 1);

    // Every image went with the shutdown: the world's label now draws nothing.
    ASSERT_TRUE(gameWorld);
    // Cleared first, so that a pixel drawn by the label would stand out from plain black.
    render::canvas().clear();
    render::drawImage(0, 0, gameWorld->scoreLabel.Get());
    EXPECT_EQ(render::canvas().pixel(30, 5), 0xFF000000u);
}

TEST_F(FrameLoopTest, QuitEndsBeforeTheFrameAfterTheRequest) {
    backend.quitAfterFrame(3);
    // The request comes with frame 3, which is still finished and shown; the loop ends before a
    // fourth player update.
    const GameOutcome outcome = Run(-1, -1);
    EXPECT_EQ(outcome.end, GameEnd::Quit);
    EXPECT_EQ(outcome.frames, 3);
    EXPECT_EQ(backend.framesPresented(), 3);
    EXPECT_EQ(Count("player.update"), 3);
}

TEST_F(FrameLoopTest, FrameWithTheLostLastShipSkipsTheStageAndRemovalButDraws) {
    int finishTimerAtEnd = 0;
    // The objects join after frame 1's work, so they live through the ordinary frame 2 before the
    // last ship is lost in frame 3's player update.
    const GameOutcome outcome = Run(3, -1, [&](const FrameReport& frame) {
        if (frame.frame == 1) {
            gameWorld->shots.push_back(std::make_unique<recording::Shot>("shot1"));
            gameWorld->enemies.push_back(std::make_unique<recording::Enemy>("enemy1"));
            gameWorld->bullets.push_back(std::make_unique<recording::Bullet>("bullet1"));
        }
        finishTimerAtEnd = gameWorld->finishTimer;
    });

    EXPECT_EQ(outcome.end, GameEnd::Lost);
    EXPECT_EQ(ExitCode(outcome), 0);
    EXPECT_EQ(outcome.frames, 3);
    EXPECT_EQ(backend.framesPresented(), 2);  // the final frame is drawn, never shown
    // Losing does not start the finish count: it stays at -1, as during play.
    EXPECT_EQ(finishTimerAtEnd, -1);
    EXPECT_EQ(Count("stage.update"), 2);

    // No stage, shot, enemy or bullet update follows the player's, yet the hit passes still run
    // and everything is drawn.
    const auto last = FrameEntries(3);
    const std::vector<std::string> expected = {
        "player.update", "shot1.hit:enemy1", "enemy1.interact", "bullet1.hitPlayer",
        "stage.draw",    "player.draw",      "enemy1.draw",     "shot1.draw",
        "bullet1.draw",  "player.overlay",   "enemy1.overlay"};
    EXPECT_EQ(last, expected);
}

TEST_F(FrameLoopTest, FrameOrderRunsUpdatesPassesThenDrawing) {
    backend.quitAfterFrame(2);
    // Frame 2 is the first to walk the added objects, so it shows the full order. Shots are
    // updated before enemies but drawn after them, and the overlays come last, above all the rest.
    Run(-1, -1, [&](const FrameReport& frame) {
        if (frame.frame == 1) {
            gameWorld->shots.push_back(std::make_unique<recording::Shot>("shot1"));
            gameWorld->enemies.push_back(std::make_unique<recording::Enemy>("enemy1"));
            gameWorld->bullets.push_back(std::make_unique<recording::Bullet>("bullet1"));
        }
    });
    const std::vector<std::string> expected = {
        "player.update",  "stage.update",     "shot1.update",    "enemy1.update",
        "bullet1.update", "shot1.hit:enemy1", "enemy1.interact", "bullet1.hitPlayer",
        "stage.draw",     "player.draw",      "enemy1.draw",     "shot1.draw",
        "bullet1.draw",   "player.overlay",   "enemy1.overlay"};
    EXPECT_EQ(FrameEntries(2), expected);
}

TEST_F(FrameLoopTest, StageFinishEmptiesBulletsBeforeRemovalAndDrawsAtFullBrightness) {
    std::vector<int> finishTimers;
    render::Colour stagePixel = 0;
    backend.quitAfterFrame(3);
    Run(-1, 2, [&](const FrameReport& frame) {
        if (frame.frame == 1) {
            gameWorld->bullets.push_back(std::make_unique<recording::Bullet>("bullet1"));
        }
        finishTimers.push_back(gameWorld->finishTimer);
        // Read while frame 2's picture is on the canvas, as frame 3 draws over it. finishTimer is
        // 0 there, so the stage's white must come through undimmed.
        if (frame.frame == 2) stagePixel = render::canvas().pixel(100, 200);
    });

    // The count is -1 during play, 0 in the frame that finishes the stage, and one more in each
    // frame after.
    EXPECT_EQ(finishTimers, (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(stagePixel, 0xFFFFFFFFu);
    const auto second = FrameEntries(2);
    const auto destroyed = std::find(second.begin(), second.end(), "bullet1.destroyed");
    ASSERT_NE(destroyed, second.end());
    // Stepping back is valid because the slice starts with player.update, so the destruction can't
    // be its first entry.
    EXPECT_EQ(*(destroyed - 1), "stage.update");
    EXPECT_EQ(Count("bullet1.update"), 0);  // added after frame 1's walk, gone before frame 2's
    EXPECT_EQ(Count("stage.update"), 2);    // never again once finished
}

TEST_F(FrameLoopTest, GameEndsOnTheFrameFinishTimerWouldReach301) {
    int lastFinishTimer = 0;
    // The stage finishes in frame 5 with the count at 0. One step a frame brings it to 300 in
    // frame 305 and 301 in frame 306, where the game ends.
    const GameOutcome outcome = Run(-1, 5, [&](const FrameReport& frame) {
        lastFinishTimer = gameWorld->finishTimer;
        if (frame.frame == 5) {
            gameWorld->shots.push_back(std::make_unique<recording::Shot>("late"));
        }
    });

    EXPECT_EQ(outcome.end, GameEnd::Won);
    EXPECT_EQ(ExitCode(outcome), 0);
    EXPECT_EQ(outcome.frames, 5 + 301);
    EXPECT_EQ(lastFinishTimer, 301);
    // Frame 306 is drawn but not shown, as with a lost game, so 305 frames reach the screen.
    EXPECT_EQ(backend.framesPresented(), 5 + 300);
    // The final frame removes nothing: the shot added in frame 5 was updated 300 times.
    EXPECT_EQ(Count("late.update"), 300);
    // Drawn in frames 6 to 306, which is 301 times; the updates stop one frame sooner.
    EXPECT_EQ(Count("late.draw"), 301);
}

TEST_F(FrameLoopTest, ObjectsAppendedDuringAWalkAreUpdatedInTheSameFrame) {
    backend.quitAfterFrame(2);
    Run(-1, -1, [&](const FrameReport& frame) {
        // Without this return, frame 2 would add a second spawner.
        if (frame.frame != 1) return;
        // The spawner's update is logged before this callback runs, so a count of 1 means its
        // first update and the spawning happens once. The child joins the list being walked, so
        // that walk must look for its end anew at each step; the bullet joins a list walked later
        // in the frame.
        gameWorld->enemies.push_back(std::make_unique<recording::Enemy>("spawner", [] {
            if (recording::Count("child.update") == 0 && recording::Count("spawner.update") == 1) {
                gameWorld->AddEnemy(std::make_unique<recording::Enemy>("child"));
                gameWorld->AddBullet(std::make_unique<recording::Bullet>("fired"));
            }
            return false;
        }));
    });
    const std::vector<std::string> expected = {"player.update", "stage.update", "spawner.update",
                                               "child.update", "fired.update"};
    const auto frame = FrameEntries(2);
    ASSERT_GE(frame.size(), expected.size());
    // Only the five updates are compared; the passes and drawing that follow are left to the order
    // test.
    EXPECT_EQ(std::vector<std::string>(frame.begin(), frame.begin() + 5), expected);
}

TEST_F(FrameLoopTest, RemovalDeletesAtOnceAndKeepsTheOthersInOrder) {
    backend.quitAfterFrame(2);
    Run(-1, -1, [&](const FrameReport& frame) {
        if (frame.frame != 1) return;
        gameWorld->shots.push_back(std::make_unique<recording::Shot>("a"));
        // The true has b removed by its own update, with a neighbour on either side to show that
        // neither is skipped.
        gameWorld->shots.push_back(std::make_unique<recording::Shot>("b", true));
        gameWorld->shots.push_back(std::make_unique<recording::Shot>("c"));
    });
    // b is destroyed before c is updated, so the deletion happens within the walk and not in a
    // sweep after it.
    const std::vector<std::string> expected = {"a.update", "b.update", "b.destroyed", "c.update"};
    const auto frame = FrameEntries(2);
    // The first two entries are the updates of the player and the stage.
    EXPECT_EQ(std::vector<std::string>(frame.begin() + 2, frame.begin() + 6), expected);
    EXPECT_EQ(gameWorld->shots.size(), 2u);
}

TEST_F(FrameLoopTest, EveryEnemyMeetsEveryShotEnemiesOutside) {
    backend.quitAfterFrame(2);
    Run(-1, -1, [&](const FrameReport& frame) {
        if (frame.frame != 1) return;
        for (const char* name : {"e1", "e2"}) {
            gameWorld->enemies.push_back(std::make_unique<recording::Enemy>(name));
        }
        for (const char* name : {"s1", "s2", "s3"}) {
            gameWorld->shots.push_back(std::make_unique<recording::Shot>(name));
        }
    });
    std::vector<std::string> hits;
    for (const auto& entry : FrameEntries(2)) {
        // The colon leaves out entries such as bullet1.hitPlayer, which belong to another pass.
        if (entry.find(".hit:") != std::string::npos) hits.push_back(entry);
    }
    // 2 enemies and 3 shots give 6 meetings, and e1 meets all three shots before e2 meets its
    // first. Swapping the loops would keep the count but change the order.
    EXPECT_EQ(hits, (std::vector<std::string>{"s1.hit:e1", "s2.hit:e1", "s3.hit:e1", "s1.hit:e2",
                                              "s2.hit:e2", "s3.hit:e2"}));
}

TEST_F(FrameLoopTest, KeySourceIsAskedOncePerFrameBeforeTheGameWorkAndItsKeysReachTheUnit) {
    backend.quitAfterFrame(2);
    std::vector<int> asked;
    const KeySource keys = [&](const GameWorld& world, int frame) {
        EXPECT_EQ(&world, gameWorld.get());
        asked.push_back(frame);
        // Written to the same log as the objects' entries, so the order of asking and updating can
        // be compared.
        Log().push_back("keys");
        KeyState held;
        // Up is held in frame 1 only, escape in frame 2 only and Z in both, so keys kept from the
        // frame before or arriving a frame late would show.
        held.up = frame == 1;
        held.keyZ = true;
        held.escape = frame == 2;
        return held;
    };
    std::vector<KeyState> seen;
    Run(
        -1, -1,
        [&](const FrameReport& frame) {
            seen.push_back(frame.keys);
            // The cast holds because Run builds the player as a recording::Unit.
            const auto* unit = static_cast<const recording::Unit*>(gameWorld->player.get());
            EXPECT_EQ(unit->lastKeys, frame.keys);
        },
        keys);
    // Frames count from 1, and after the quit there is no asking for a third.
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].up && seen[0].keyZ && !seen[0].escape);
    EXPECT_TRUE(!seen[1].up && seen[1].keyZ && seen[1].escape);  // sampled, though unused
    // Taken before the player's update of its frame, never after.
    const auto first = std::find(Log().begin(), Log().end(), "keys");
    ASSERT_NE(first, Log().end());
    EXPECT_EQ(*(first + 1), "player.update");
}

TEST_F(FrameLoopTest, WithoutAKeySourceTheFrameTakesThePlatformsKeys) {
    // Starting the platform releases every key: they are pressed after the first frame.
    const platform::KeySet held{platform::PhysicalKey::ArrowLeft, platform::PhysicalKey::ShiftLeft};
    backend.quitAfterFrame(2);
    std::vector<KeyState> seen;
    Run(-1, -1, [&](const FrameReport& frame) {
        seen.push_back(frame.keys);
        // Pressed after frame 1 has taken its keys, so they first show in frame 2.
        backend.holdKeys(held);
    });
    KeyState pressed;
    pressed.left = true;
    pressed.shift = true;
    // Frame 1 reports nothing held; in frame 2 the arrow has become left and the shift key shift.
    EXPECT_EQ(seen, (std::vector<KeyState>{KeyState{}, pressed}));
}

TEST_F(FrameLoopTest, NoPlatformMeansExitCodeMinusOneAndNothingBuilt) {
    class Closed final : public platform::Backend {
    public:
        // The refusal to open is what ends the run; the other overrides only make the class
        // complete.
        bool open() override { return false; }
        void close() override {}
        bool processMessages() override { return true; }
        platform::HeldInputs held() const override { return {}; }
        platform::KeySet pressed() const override { return {}; }
        int nowMs() override { return 0; }
        void present(platform::PictureView) override {}
    } closed;
    // Set by the stage's builder, so it shows whether RunGame began on the parts before the
    // platform had opened.
    bool built = false;
    const GameParts parts{[&] {
                              built = true;
                              return std::make_unique<StageBase>(1u);
                          },
                          [&] { return std::make_unique<UnitBase>(); }};
    const GameOutcome outcome = RunGame(closed, parts);
    EXPECT_EQ(outcome.end, GameEnd::NoPlatform);
    EXPECT_EQ(ExitCode(outcome), -1);
    EXPECT_FALSE(built);
    // The world is global, so this also relies on TearDown having dropped the one of any earlier
    // test.
    EXPECT_FALSE(gameWorld);
}

}  // namespace
