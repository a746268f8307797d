// The ship without a weapon: run-in, steering, clamps, hits, explosion and the stock of ships.
#include "player/vantel_unit_base.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "player_test_support.h"
#include "render/draw.h"
#include "render/image.h"

namespace {

using player_testing::IsWhite;
using player_testing::kEntryFrames;
using player_testing::Keys;
using player_testing::kInvincibleFrames;
using player_testing::PartsWith;
using player_testing::RunIn;
using player_testing::Ship;

// Adds a way past the two phases in which a hit is ignored: the run-in of 64 updates and the 120
// invulnerable ones after it. The ship is updated directly, without a frame loop, so one Update()
// call stands for one frame.
class UnitTest : public player_testing::ShipTest {
protected:
    // Runs the ship in and through its invulnerability, so that the next hit counts.
    void MakeHittable() {
        RunIn(*unit);
        // Each update under control takes one off the timer, so 120 of them bring it from 120 to
        // exactly 0 while the ship stays at (32, 208).
        for (int i = 0; i < kInvincibleFrames; ++i) unit->Update(KeyState{});
        ASSERT_EQ(unit->GetInvincibleTimer(), 0);
    }
};

TEST_F(UnitTest, NewShipWaitsOffTheLeftEdgeWithFiveInStock) {
    // The run-in covers the 128 pixels from here to x = 32 in steps of 2, which gives its 64
    // frames.
    EXPECT_EQ(unit->position, (Vec3{-96.0f, 208.0f, 0.0f}));
    EXPECT_EQ(unit->hitRadius, 0.0);
    EXPECT_EQ(unit->GetState(), UnitState::Entering);
    EXPECT_EQ(unit->GetLives(), 5);
    EXPECT_EQ(unit->GetInvincibleTimer(), 0);
    EXPECT_EQ(unit->GetFireCooldown(), 0);
    EXPECT_EQ(unit->GetExplosionTimer(), 0);
}

TEST_F(UnitTest, RunInTakesSixtyFourStepsOfTwoAndIgnoresKeys) {
    // Stops one step early: steps 1 to 63 must still be Entering, and the 64th, checked on its own
    // below, ends the run-in.
    for (int step = 1; step < kEntryFrames; ++step) {
        EXPECT_FALSE(unit->Update(Keys("URZS")));
        ASSERT_EQ(unit->GetState(), UnitState::Entering) << "step " << step;
        // Steps of 2 from -96 are exact in float, so plain equality is right here.
        ASSERT_EQ(unit->position, (Vec3{-96.0f + 2.0f * static_cast<float>(step), 208.0f, 0.0f}));
    }
    EXPECT_FALSE(unit->Update(Keys("URZS")));
    EXPECT_EQ(unit->GetState(), UnitState::Normal);
    EXPECT_EQ(unit->position, (Vec3{32.0f, 208.0f, 0.0f}));
    // The step that ends the run-in grants the full 120 and takes nothing off yet; the countdown
    // starts with the next update.
    EXPECT_EQ(unit->GetInvincibleTimer(), 120);
    EXPECT_EQ(unit->GetFireCooldown(), 0);
}

// One frame of steering from the middle of the field.
struct SteerCase {
    std::string name;
    // Letters as Keys() reads them, with S for Shift; an empty text means no key.
    std::string keys;
    Vec3 expected;

    friend void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }
};

// The parameter comes in through WithParamInterface because UnitTest already derives from
// GoogleTest's Test class; TestWithParam would bring in that base a second time.
class SteerTest : public UnitTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteerTest, OneFrameFromTheMiddle) {
    // A ship still entering ignores its keys, so it has to be run in before it can be steered.
    RunIn(*unit);
    unit->position = Vec3{320.0f, 208.0f, 0.0f};
    unit->Update(Keys(GetParam().keys));
    EXPECT_EQ(unit->position, GetParam().expected);
}

// Diagonal steps are 3.5 * 0.70710677f = 2.47487378f and 1.5 * 0.70710677f = 1.06066012f in
// float; the expected positions are those sums rounded to float.
constexpr float kRightDiag = 0x1.4279920p+8f;      // 320 + 2.47487378
// Hexadecimal literals name one exact float, so the test can ask for equality without a tolerance.
constexpr float kLeftDiag = 0x1.3d866e0p+8f;       // 320 - 2.47487378
// Floats between 128 and 256 lie twice as close together as those between 256 and 512, so the same
// step rounds differently in y than in x. That is why each axis has constants of its own.
constexpr float kUpDiag = 0x1.9b0cde0p+7f;         // 208 - 2.47487378
constexpr float kDownDiag = 0x1.a4f3220p+7f;       // 208 + 2.47487378
// With Shift the step on one axis is 1.5 instead of 3.5, and the diagonal factor applies to it in
// the same way.
constexpr float kRightSlowDiag = 0x1.410f880p+8f;  // 320 + 1.06066012
constexpr float kLeftSlowDiag = 0x1.3ef0780p+8f;   // 320 - 1.06066012
constexpr float kUpSlowDiag = 0x1.9de0f20p+7f;     // 208 - 1.06066012

// The factor keeps a diagonal as fast as a straight move: 2.4749 on both axes is again a way of
// 3.5. It depends on the keys held and not on the resulting direction, so Up, Down and Right
// together move the ship right by 2.4749 only.
INSTANTIATE_TEST_SUITE_P(
    Steering, SteerTest,
    ::testing::Values(SteerCase{"NoKeys", "", {320.0f, 208.0f, 0.0f}},
                      SteerCase{"Right", "R", {323.5f, 208.0f, 0.0f}},
                      SteerCase{"Left", "L", {316.5f, 208.0f, 0.0f}},
                      SteerCase{"Up", "U", {320.0f, 204.5f, 0.0f}},
                      SteerCase{"Down", "D", {320.0f, 211.5f, 0.0f}},
                      SteerCase{"UpRight", "UR", {kRightDiag, kUpDiag, 0.0f}},
                      SteerCase{"DownLeft", "DL", {kLeftDiag, kDownDiag, 0.0f}},
                      SteerCase{"ShiftRight", "SR", {321.5f, 208.0f, 0.0f}},
                      SteerCase{"ShiftDown", "SD", {320.0f, 209.5f, 0.0f}},
                      SteerCase{"ShiftUpLeft", "SUL", {kLeftSlowDiag, kUpSlowDiag, 0.0f}},
                      SteerCase{"ShiftUpRight", "SUR", {kRightSlowDiag, kUpSlowDiag, 0.0f}},
                      SteerCase{"LeftRight", "LR", {320.0f, 208.0f, 0.0f}},
                      SteerCase{"UpDown", "UD", {320.0f, 208.0f, 0.0f}},
                      // Opposite keys cancel, yet the factor still sees a diagonal.
                      SteerCase{"UpDownRight", "UDR", {kRightDiag, 208.0f, 0.0f}},
                      SteerCase{"LeftRightUp", "LRU", {320.0f, kUpDiag, 0.0f}},
                      SteerCase{"AllFour", "UDLR", {320.0f, 208.0f, 0.0f}},
                      // X, C and Escape mean nothing to the ship.
                      SteerCase{"UnusedKeys", "XCE", {320.0f, 208.0f, 0.0f}}),
    [](const auto& info) { return info.param.name; });

// One frame of steering near the edges: the centre stays within x 16..624 and y 16..400.
struct ClampCase {
    std::string name;
    Vec3 start;
    std::string keys;
    Vec3 expected;

    friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
};

class ClampTest : public UnitTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampTest, KeepsTheShipOnTheField) {
    RunIn(*unit);
    // The position is set after the run-in, which would otherwise overwrite it with its own steps.
    unit->position = GetParam().start;
    unit->Update(Keys(GetParam().keys));
    EXPECT_EQ(unit->position, GetParam().expected);
}

// The step is taken first and then cut back to the limit: 623 + 3.5 = 626.5 becomes 624, and 17 -
// 3.5 = 13.5 becomes 16. In a corner each axis is limited by itself. The last two cases hold no
// key, so the limits apply even in a frame without steering.
INSTANTIATE_TEST_SUITE_P(
    Clamps, ClampTest,
    ::testing::Values(
        ClampCase{"RightEdge", {623.0f, 208.0f, 0.0f}, "R", {624.0f, 208.0f, 0.0f}},
        ClampCase{"TopEdge", {320.0f, 17.0f, 0.0f}, "U", {320.0f, 16.0f, 0.0f}},
        ClampCase{"LeftEdge", {17.0f, 208.0f, 0.0f}, "L", {16.0f, 208.0f, 0.0f}},
        ClampCase{"BottomEdge", {320.0f, 399.0f, 0.0f}, "D", {320.0f, 400.0f, 0.0f}},
        ClampCase{"TopRightCorner", {623.0f, 17.0f, 0.0f}, "UR", {624.0f, 16.0f, 0.0f}},
        ClampCase{"BottomLeftCorner", {17.0f, 399.0f, 0.0f}, "DL", {16.0f, 400.0f, 0.0f}},
        ClampCase{"OnTheLimitsStays", {624.0f, 400.0f, 0.0f}, "", {624.0f, 400.0f, 0.0f}},
        // A ship put far outside comes back to the nearest limit in one frame.
        ClampCase{"FarOutside", {-500.0f, 900.0f, 0.0f}, "", {16.0f, 400.0f, 0.0f}}),
    [](const auto& info) { return info.param.name; });

TEST_F(UnitTest, InvulnerabilityCountsDownOnlyUnderControl) {
    RunIn(*unit);
    ASSERT_EQ(unit->GetInvincibleTimer(), 120);
    unit->Update(KeyState{});
    EXPECT_EQ(unit->GetInvincibleTimer(), 119);
    // Far more updates than the 119 frames left, to show that the timer stops at 0 and does not
    // run on below it.
    for (int i = 0; i < 200; ++i) unit->Update(KeyState{});
    EXPECT_EQ(unit->GetInvincibleTimer(), 0);
}

TEST_F(UnitTest, HitWhileEnteringIsIgnored) {
    // The invulnerability timer of a new ship is 0, so it is the Entering state that protects it
    // here.
    unit->TakeHit();
    EXPECT_EQ(unit->GetState(), UnitState::Entering);
    EXPECT_EQ(unit->GetExplosionTimer(), 0);
}

TEST_F(UnitTest, HitWhileInvulnerableIsIgnored) {
    RunIn(*unit);
    // Hits the ship once at each timer value from 120 down to 1, always before the update that
    // lowers it.
    for (int frame = 0; frame < kInvincibleFrames; ++frame) {
        ASSERT_GT(unit->GetInvincibleTimer(), 0);
        unit->TakeHit();
        ASSERT_EQ(unit->GetState(), UnitState::Normal) << "after " << frame << " frames";
        unit->Update(KeyState{});
    }
}

TEST_F(UnitTest, HitOnTheFrameInvulnerabilityEndsCounts) {
    RunIn(*unit);
    // One update fewer than the full time, which leaves the timer at its last protecting value.
    for (int i = 0; i < kInvincibleFrames - 1; ++i) unit->Update(KeyState{});
    ASSERT_EQ(unit->GetInvincibleTimer(), 1);
    // With the timer at 1 the hit is still ignored.
    unit->TakeHit();
    ASSERT_EQ(unit->GetState(), UnitState::Normal);
    unit->Update(KeyState{});  // 1 -> 0 in this frame's Control
    unit->TakeHit();
    EXPECT_EQ(unit->GetState(), UnitState::Exploding);
    EXPECT_EQ(unit->GetExplosionTimer(), 16);
}

TEST_F(UnitTest, SecondHitInTheSameFrameChangesNothing) {
    MakeHittable();
    unit->TakeHit();
    // The second hit finds the ship already exploding. This is what happens when two bullets touch
    // it in the same frame.
    unit->TakeHit();
    EXPECT_EQ(unit->GetState(), UnitState::Exploding);
    EXPECT_EQ(unit->GetExplosionTimer(), 16);
}

TEST_F(UnitTest, HitWhileExplodingDoesNotRestartTheExplosion) {
    MakeHittable();
    unit->TakeHit();
    // Five updates take the explosion timer from 16 to 11, so a restart would be visible as a jump
    // back to 16.
    for (int i = 0; i < 5; ++i) unit->Update(KeyState{});
    ASSERT_EQ(unit->GetExplosionTimer(), 11);
    unit->TakeHit();
    // If hits restarted the timer, a ship touched in every frame would never finish exploding.
    EXPECT_EQ(unit->GetExplosionTimer(), 11);
    EXPECT_EQ(unit->GetState(), UnitState::Exploding);
}

TEST_F(UnitTest, ExplosionFreezesTheShipAndSendsInTheNextOne) {
    MakeHittable();
    unit->position = Vec3{300.0f, 100.0f, 0.0f};
    unit->TakeHit();
    // Updates 1 to 15 count the timer from 16 down to 1. In all of them the ship stays where it
    // was hit, ignores its keys and is still counted in the stock.
    for (int i = 1; i < 16; ++i) {
        EXPECT_FALSE(unit->Update(Keys("RDZ")));
        ASSERT_EQ(unit->GetExplosionTimer(), 16 - i);
        ASSERT_EQ(unit->position, (Vec3{300.0f, 100.0f, 0.0f}));
        ASSERT_EQ(unit->GetLives(), 5);
    }
    // The sixteenth update ends the explosion: one ship leaves the stock and the next one starts
    // its run-in from the left. The result false means that the game goes on.
    EXPECT_FALSE(unit->Update(KeyState{}));
    EXPECT_EQ(unit->GetState(), UnitState::Entering);
    EXPECT_EQ(unit->GetLives(), 4);
    EXPECT_EQ(unit->position, (Vec3{-96.0f, 208.0f, 0.0f}));
}

TEST_F(UnitTest, ExplosionIsCentredOnTheShipRoundedHalfUp) {
    MakeHittable();
    // Screen centre: (100.5 + 0.5, 100.5 + 64 + 0.5) truncated = (101, 165).
    unit->position = Vec3{100.5f, 100.5f, 0.0f};
    unit->TakeHit();
    render::clearScreen();
    // The overlay also draws the stock of ships, but that lies near row 74, far from the pixels
    // looked at here.
    unit->DrawOverlay();
    // Radius 0 in the frame of the hit: one pixel.
    EXPECT_TRUE(IsWhite(101, 165));
    // With all four neighbours dark, the circle is a single pixel.
    EXPECT_FALSE(IsWhite(100, 165));
    EXPECT_FALSE(IsWhite(102, 165));
    EXPECT_FALSE(IsWhite(101, 164));
    EXPECT_FALSE(IsWhite(101, 166));

    // One update later the radius is 2, so the lit run goes from 101 - 2 = 99 to 101 + 2 = 103.
    unit->Update(KeyState{});
    render::clearScreen();
    unit->DrawOverlay();
    EXPECT_TRUE(IsWhite(99, 165));
    EXPECT_TRUE(IsWhite(103, 165));
    EXPECT_FALSE(IsWhite(98, 165));
    EXPECT_FALSE(IsWhite(104, 165));
}

TEST_F(UnitTest, BodyIsDrawnAtCentreMinusHalfSizeAndBlinksWhileInvulnerable) {
    // The stock picture may be anything, so this ship flies a plain 32 x 32 green square.
    const auto dir =
        std::filesystem::temp_directory_path() / ("vantel-unit-" + std::to_string(::getpid()));
    // The same folders as in the game's own tree, under a folder named after the process, so that
    // test programs running at the same time do not share it.
    std::filesystem::create_directories(dir / "data" / "img");
    render::Image square{32, 32, std::vector<render::Colour>(32 * 32, 0xFF00FF00u)};
    ASSERT_TRUE(render::writePngFile(square, (dir / "data" / "img" / "Unit.png").string()));
    // The ship looks for its picture relative to the current folder. That folder is changed only
    // around the construction and then put back, since it is shared by the whole process.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    unit = std::make_unique<vantel_unit_base>();
    std::filesystem::current_path(previous);
    // The files are gone before the first Draw(), so the picture has to be in memory once the ship
    // is built.
    std::filesystem::remove_all(dir);

    const auto green = [](int x, int y) { return render::canvas().pixel(x, y) == 0xFF00FF00u; };
    // Just built: top-left at (-112, 256), wholly off the screen.
    render::clearScreen();
    // The square covers x -112 to -81 here; clipping that went wrong could show it at the left
    // edge, in column 0.
    unit->Draw();
    for (int y = 250; y < 300; ++y) ASSERT_FALSE(green(0, y));

    RunIn(*unit);
    int shown = 0;
    // The bound is included, giving 121 drawings with the timer at 120 down to 0.
    for (int frame = 0; frame <= kInvincibleFrames; ++frame) {
        render::clearScreen();
        unit->Draw();
        // The body is drawn while the timer is even and left out while it is odd. At 0 it is even,
        // so a ship that is no longer invulnerable is shown all the time.
        const bool odd = unit->GetInvincibleTimer() % 2 != 0;
        // Centre (32, 208): the square covers screen x 16..47, y 256..287.
        EXPECT_EQ(green(16, 256), !odd) << "timer " << unit->GetInvincibleTimer();
        EXPECT_EQ(green(47, 287), !odd);
        // One pixel outside two opposite corners, so a square shifted or too large fails too.
        EXPECT_FALSE(green(15, 256));
        EXPECT_FALSE(green(48, 287));
        shown += odd ? 0 : 1;
        // Updated only after the checks, so that the first drawing is made with the timer still at
        // 120.
        unit->Update(KeyState{});
    }
    EXPECT_EQ(shown, 61);  // timers 120, 118, ..., 0

    // A float top-left is rounded to the nearest pixel: 300.5 - 16 = 284.5 goes to 285.
    unit->position = Vec3{300.5f, 100.25f, 0.0f};
    render::clearScreen();
    unit->Draw();
    EXPECT_FALSE(green(284, 148));
    // The row is 100.25 + 64 - 16 = 148.25, rounded to 148. With 32 pixels each way the last lit
    // corner is (285 + 31, 148 + 31) = (316, 179).
    EXPECT_TRUE(green(285, 148));
    EXPECT_TRUE(green(316, 179));
    EXPECT_FALSE(green(317, 179));

    // Exploding: nothing of the body.
    unit->position = Vec3{32.0f, 208.0f, 0.0f};
    // The loop above has brought the timer to 0, so this hit counts.
    unit->TakeHit();
    ASSERT_EQ(unit->GetState(), UnitState::Exploding);
    render::clearScreen();
    unit->Draw();
    EXPECT_FALSE(green(16, 256));
    EXPECT_FALSE(green(30, 270));
}

TEST_F(UnitTest, StockIsOneDiscPerShipInStock) {
    render::clearScreen();
    unit->DrawOverlay();
    for (int i = 0; i < 5; ++i) {
        // The centres are 16, 26, 36, 46 and 56, all in row 74, each with a disc of radius 4.
        const int cx = 16 + 10 * i;
        EXPECT_TRUE(IsWhite(cx, 74)) << "ship " << i;
        EXPECT_TRUE(IsWhite(cx + 4, 74));
        EXPECT_TRUE(IsWhite(cx, 70));
        // One disc ends at cx + 4 and the next begins at cx + 6, so the column between them stays
        // dark and the ships can be counted.
        EXPECT_FALSE(IsWhite(cx + 5, 74));
        EXPECT_FALSE(IsWhite(cx, 69));
    }
    // The place a sixth disc would take, 16 + 10 * 5.
    EXPECT_FALSE(IsWhite(66, 74));
}

// Whole games through the real frame loop.

TEST(UnitGameTest, ControlFirstRunsTheFrameAfterTheRunInEnds) {
    std::vector<Vec3> positions;
    std::vector<int> timers;
    std::vector<UnitState> states;
    // Right is held from the first frame, so the first frame that obeys it shows in the positions.
    const auto outcome = testing_support::RunHeadless(
        PartsWith<vantel_unit_base>(), [](int) { return Keys("R"); },
        [&](const FrameReport&) {
            positions.push_back(Ship().position);
            timers.push_back(Ship().GetInvincibleTimer());
            states.push_back(Ship().GetState());
        },
        66);
    ASSERT_EQ(outcome.end, GameEnd::Quit);
    // An ASSERT, because the checks below use fixed indices up to 65. Frame n is stored at index n
    // - 1.
    ASSERT_EQ(positions.size(), 66u);
    for (int frame = 1; frame < kEntryFrames; ++frame) {
        EXPECT_EQ(states[frame - 1], UnitState::Entering) << "frame " << frame;
        EXPECT_EQ(positions[frame - 1].x, -96.0f + 2.0f * static_cast<float>(frame));
    }
    // Frame 64: the run-in ends, Right is not yet obeyed.
    EXPECT_EQ(states[63], UnitState::Normal);
    EXPECT_EQ(positions[63], (Vec3{32.0f, 208.0f, 0.0f}));
    EXPECT_EQ(timers[63], 120);
    // Frame 65: the first frame under control.
    EXPECT_EQ(positions[64], (Vec3{35.5f, 208.0f, 0.0f}));
    EXPECT_EQ(timers[64], 119);
    EXPECT_EQ(positions[65], (Vec3{39.0f, 208.0f, 0.0f}));
}

// A bullet touching the ship in every frame: the ship is hit the moment its invulnerability
// ends, in frames 184, 384, ..., 1184, and the sixth explosion ends the game in frame 1200.
TEST(UnitGameTest, SixthExplosionEndsTheGame) {
    std::vector<int> hitFrames;
    std::vector<int> livesAtHit;
    // The state at the end of the previous frame. A hit is recorded on the change into Exploding,
    // so the 16 frames of one explosion count once.
    UnitState before = UnitState::Entering;
    int lastFrame = 0;
    // Frames count from 1, so 0 means that no mismatch was seen. Only the first one is kept.
    int stockMismatchFrame = 0;
    const auto outcome = testing_support::RunHeadless(
        PartsWith<vantel_unit_base>([](int) { return true; }), {},
        [&](const FrameReport& report) {
            const auto& ship = Ship();
            if (ship.GetState() == UnitState::Exploding && before != UnitState::Exploding) {
                hitFrames.push_back(report.frame);
                livesAtHit.push_back(ship.GetLives());
            }
            before = ship.GetState();
            lastFrame = report.frame;
            // The stock on screen matches the ships left.
            for (int i = 0; i < 6; ++i) {
                // Six places are checked for at most five ships, so a disc too many is noticed as
                // well as one missing.
                if (IsWhite(16 + 10 * i, 74) != (i < ship.GetLives()) && !stockMismatchFrame) {
                    stockMismatchFrame = report.frame;
                }
            }
        },
        5000);
    EXPECT_EQ(outcome.end, GameEnd::Lost);
    // One round takes 16 frames of explosion, 64 of run-in and 120 invulnerable, 200 in all. The
    // first hit comes in frame 64 + 120 = 184 and the sixth in 184 + 5 * 200 = 1184, and its
    // explosion ends 16 frames later.
    EXPECT_EQ(outcome.frames, 1200);
    EXPECT_EQ(lastFrame, 1200);
    EXPECT_EQ(stockMismatchFrame, 0);
    EXPECT_EQ(hitFrames, (std::vector<int>{184, 384, 584, 784, 984, 1184}));
    // The exploding ship is still counted at the moment of its hit; the number falls when the
    // explosion ends.
    EXPECT_EQ(livesAtHit, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    // The world must outlive the run, because Ship() reads from it below.
    ASSERT_NE(gameWorld, nullptr);
    // The last explosion takes the count from 0 to -1, and with no ship to follow, the state stays
    // Exploding.
    EXPECT_EQ(Ship().GetLives(), -1);
    EXPECT_EQ(Ship().GetState(), UnitState::Exploding);
}

// The explosion circle, measured on the canvas: the run of white pixels right of its centre.
TEST(UnitGameTest, ExplosionCircleGrowsForEightFramesAndShrinksForSeven) {
    // The first frame in which a hit can count, as the timer reaches 0 in it.
    constexpr int kHitFrame = kEntryFrames + kInvincibleFrames;  // 184
    std::vector<int> radii;
    // Starts as true, so the test also fails if the frame after the explosion is never reached.
    bool centreLitAfter = true;
    const auto outcome = testing_support::RunHeadless(
        PartsWith<vantel_unit_base>([](int frame) { return frame == kHitFrame; }), {},
        [&](const FrameReport& report) {
            // The ship sits at (32, 208); its screen centre is (32, 272).
            if (report.frame >= kHitFrame && report.frame < kHitFrame + 16) {
                if (!IsWhite(32, 272)) {
                    // No circle has radius -1, so a dark centre stands out in the list from the
                    // single pixel of radius 0.
                    radii.push_back(-1);
                    return;
                }
                // Counts the lit pixels beyond the centre, so a single pixel measures 0.
                int r = 0;
                while (IsWhite(32 + r + 1, 272)) ++r;
                // The circle is round: as far up as to the right.
                EXPECT_TRUE(IsWhite(32, 272 - r));
                EXPECT_FALSE(IsWhite(32, 272 - r - 1));
                radii.push_back(r);
            } else if (report.frame == kHitFrame + 16) {
                // In this frame the next ship is already on its run-in, and nothing of the circle
                // may be left.
                centreLitAfter = IsWhite(32, 272);
            }
        },
        kHitFrame + 16);
    ASSERT_EQ(outcome.end, GameEnd::Quit);
    // The radius follows the explosion timer: twice the frames since the hit while the timer goes
    // from 16 to 8, then twice the timer. At 15 it is 2, at 8 it is 16, at 7 it is 14, and at 1 it
    // is 2 again.
    EXPECT_EQ(radii, (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 14, 12, 10, 8, 6, 4, 2}));
    EXPECT_FALSE(centreLitAfter);
}

}  // namespace
