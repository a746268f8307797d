// Touch steering drives the real ship: a drag moves it by the drag, within one slow step, never
// past the point and never trembling; it fires while a finger is down; a drag during the run-in
// or past the edge is not made up later.
#include "shell/touch_steering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "player/player_test_support.h"

namespace {

using platform::FingerPoint;
using player_testing::RunIn;

// The slowest straight step, the most a finished drag may leave between the ship and its point.
constexpr float kSlowStep = 1.5f;

class TouchSteeringTest : public player_testing::ShipTest {
protected:
    // One frame: the keys steering picks for the finger, given to the ship.
    KeyState Frame(std::optional<FingerPoint> finger) {
        const KeyState keys = steering.Keys(unit->ForSteering(), finger);
        unit->Update(keys);
        return keys;
    }

    TouchSteering steering;
};

struct DragCase {
    std::string name;
    float dx, dy;

    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class DragTest : public TouchSteeringTest, public ::testing::WithParamInterface<DragCase> {};

// The finger slides by (dx, dy) over 20 frames, then rests: the ship follows to within one slow
// step of where the drag puts it, never passes the finger's point of the frame on either axis,
// and then stays put.
TEST_P(DragTest, TheShipMovesByTheDragAndStops) {
    const auto [name, dx, dy] = GetParam();
    RunIn(*unit);
    unit->position = Vec3{300.0f, 200.0f, 0.0f};
    const Vec3 start = unit->position;
    const float targetX = start.x + dx, targetY = start.y + dy;
    const FingerPoint down{400.0f, 250.0f};
    for (int i = 0; i <= 20; ++i) {
        const FingerPoint now{down.x + dx * static_cast<float>(i) / 20,
                              down.y + dy * static_cast<float>(i) / 20};
        Frame(now);
        EXPECT_GE((start.x + (now.x - down.x) - unit->position.x) * dx, 0.0f) << "frame " << i;
        EXPECT_GE((start.y + (now.y - down.y) - unit->position.y) * dy, 0.0f) << "frame " << i;
    }
    const FingerPoint rest{down.x + dx, down.y + dy};
    for (int i = 0; i < 200; ++i) Frame(rest);
    const Vec3 settled = unit->position;
    EXPECT_LT(std::fabs(settled.x - targetX), kSlowStep) << settled.x;
    EXPECT_LT(std::fabs(settled.y - targetY), kSlowStep) << settled.y;
    for (int i = 0; i < 30; ++i) {
        const KeyState keys = Frame(rest);
        EXPECT_FALSE(keys.up || keys.down || keys.left || keys.right) << "frame " << i;
    }
    EXPECT_EQ(unit->position, settled);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DragTest,
    ::testing::Values(DragCase{"Right", 100.0f, 0.0f}, DragCase{"Left", -73.0f, 0.0f},
                      DragCase{"Down", 0.0f, 55.5f}, DragCase{"Up", 0.0f, -120.0f},
                      DragCase{"DownRight", 70.0f, 70.0f}, DragCase{"UpLeft", -40.0f, -90.0f},
                      DragCase{"Five", 5.0f, 0.0f}),
    [](const auto& info) { return info.param.name; });

// A drag shorter than the slowest step leaves the ship exactly where it was.
TEST_F(TouchSteeringTest, ADragShorterThanAStepMovesNothing) {
    RunIn(*unit);
    unit->position = Vec3{300.0f, 200.0f, 0.0f};
    for (int i = 0; i < 30; ++i) Frame(FingerPoint{400.0f + 1.2f, 250.0f - 0.7f});
    EXPECT_EQ(unit->position, (Vec3{300.0f, 200.0f, 0.0f}));
}

TEST_F(TouchSteeringTest, FastStepsFirstThenLeftShiftForTheLastFinerOnes) {
    RunIn(*unit);
    unit->position = Vec3{300.0f, 200.0f, 0.0f};
    Frame(FingerPoint{100.0f, 100.0f});
    std::vector<std::string> steps;
    for (int i = 0; i < 6; ++i) {
        const KeyState keys = Frame(FingerPoint{108.5f, 100.0f});
        if (keys.right) steps.push_back(keys.shift ? "slow" : "fast");
    }
    // 8.5 pixels: 3.5 + 3.5 + 1.5, exactly there.
    EXPECT_EQ(steps, (std::vector<std::string>{"fast", "fast", "slow"}));
    EXPECT_EQ(unit->position.x, 308.5f);
}

TEST_F(TouchSteeringTest, FiresWhileAFingerIsDownAndNotAfter) {
    RunIn(*unit);
    EXPECT_TRUE(Frame(FingerPoint{10.0f, 10.0f}).keyZ);
    EXPECT_TRUE(Frame(FingerPoint{10.0f, 10.0f}).keyZ);
    const KeyState lifted = Frame(std::nullopt);
    EXPECT_FALSE(lifted.keyZ || lifted.up || lifted.down || lifted.left || lifted.right ||
                 lifted.shift);
}

TEST_F(TouchSteeringTest, ANewTouchNeverMovesTheShipToTheFinger) {
    RunIn(*unit);
    unit->position = Vec3{300.0f, 200.0f, 0.0f};
    Frame(FingerPoint{20.0f, 20.0f});
    Frame(std::nullopt);
    // Put down again far away: the ship stays where it is until the finger moves.
    for (int i = 0; i < 10; ++i) Frame(FingerPoint{600.0f, 400.0f});
    EXPECT_EQ(unit->position, (Vec3{300.0f, 200.0f, 0.0f}));
}

TEST_F(TouchSteeringTest, ALiftAndANewTouchBetweenTwoFramesStartANewDrag) {
    RunIn(*unit);
    unit->position = Vec3{300.0f, 200.0f, 0.0f};
    Frame(FingerPoint{20.0f, 20.0f, 1});
    // The next frame sees another finger, far away, and no frame without one between.
    for (int i = 0; i < 10; ++i) Frame(FingerPoint{600.0f, 400.0f, 2});
    EXPECT_EQ(unit->position, (Vec3{300.0f, 200.0f, 0.0f}));
    for (int i = 0; i < 30; ++i) Frame(FingerPoint{610.0f, 400.0f, 2});
    EXPECT_EQ(unit->position.x, 310.0f);
}

TEST_F(TouchSteeringTest, ADragDuringTheRunInIsNotMadeUpAfterIt) {
    // The finger goes down and slides 50 pixels right while the ship still runs in.
    for (int i = 0; i < player_testing::kEntryFrames; ++i)
        Frame(FingerPoint{100.0f + static_cast<float>(i), 100.0f});
    ASSERT_EQ(unit->GetState(), UnitState::Normal);
    const float x = unit->position.x;
    for (int i = 0; i < 100; ++i) Frame(FingerPoint{163.0f, 100.0f});
    EXPECT_EQ(unit->position.x, x);
    // From there, a drag of 20 moves it 20.
    for (int i = 0; i < 100; ++i) Frame(FingerPoint{183.0f, 100.0f});
    EXPECT_LT(std::fabs(unit->position.x - (x + 20.0f)), kSlowStep) << unit->position.x;
}

// The finger rests through the loss of a ship and the next one's run-in: the new ship stays
// where it enters, not pulled to where the lost one was held.
TEST_F(TouchSteeringTest, AFingerHeldThroughALossLeavesTheNextShipWhereItEnters) {
    RunIn(*unit);
    unit->position = Vec3{300.0f, 200.0f, 0.0f};
    const FingerPoint still{400.0f, 250.0f};
    for (int i = 0; i < player_testing::kInvincibleFrames; ++i) Frame(still);
    ASSERT_EQ(unit->position, (Vec3{300.0f, 200.0f, 0.0f}));
    unit->TakeHit();
    ASSERT_EQ(unit->GetState(), UnitState::Exploding);
    for (int i = 0; i < 1000 && unit->GetState() != UnitState::Normal; ++i) Frame(still);
    ASSERT_EQ(unit->GetState(), UnitState::Normal);
    const Vec3 entered = unit->position;
    EXPECT_EQ(entered, (Vec3{32.0f, 208.0f, 0.0f}));
    for (int i = 0; i < 100; ++i) Frame(still);
    EXPECT_EQ(unit->position.x, entered.x);
    EXPECT_EQ(unit->position.y, entered.y);
}

struct EdgeCase {
    std::string name;
    float dirX, dirY;  // the drag's direction, along one axis
    float edge;        // where the ship's centre stops on that axis

    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
};

class EdgeTest : public TouchSteeringTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, DraggingBackFromPastTheEdgeMovesTheShipBackAtOnce) {
    const auto [name, dirX, dirY, edge] = GetParam();
    RunIn(*unit);
    unit->position = Vec3{300.0f, 200.0f, 0.0f};
    const auto along = [&] { return dirX != 0.0f ? unit->position.x : unit->position.y; };
    const FingerPoint down{320.0f, 240.0f};
    // 400 pixels that way, past every edge: the ship stops at the edge...
    for (int i = 0; i < 250; ++i) {
        const float far = static_cast<float>(std::min(i, 40)) * 10.0f;
        Frame(FingerPoint{down.x + dirX * far, down.y + dirY * far});
    }
    EXPECT_EQ(along(), edge);
    // ...and 50 back brings it 50 from the edge, not 50 nearer to where it was dragged.
    for (int i = 0; i < 100; ++i)
        Frame(FingerPoint{down.x + dirX * 350.0f, down.y + dirY * 350.0f});
    EXPECT_LT(std::fabs(along() - (edge - (dirX + dirY) * 50.0f)), kSlowStep) << along();
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeTest,
                         ::testing::Values(EdgeCase{"Left", -1.0f, 0.0f, 16.0f},
                                           EdgeCase{"Right", 1.0f, 0.0f, 624.0f},
                                           EdgeCase{"Top", 0.0f, -1.0f, 16.0f},
                                           EdgeCase{"Bottom", 0.0f, 1.0f, 400.0f}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
