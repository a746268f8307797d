// The player's shot: flight, the side limits, drawing and damage to enemies.
#include "player/vantel_shot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "player/zozodadov_type_a.h"
#include "player_test_support.h"
#include "render/draw.h"
#include "support/plain_enemy.h"

namespace {

using player_testing::BoxEnemy;
using player_testing::CallbackStage;
using player_testing::IsWhite;
using player_testing::Keys;
using player_testing::PartsWith;

// Moves after which a shot counts as never leaving.
constexpr int kStillFlying = 1000;

// How many moves a shot survives: it is drawn after each of them, and the next one removes it.
struct LifetimeCase {
    // Also becomes the last part of the test's name, so it must be unique within the suite and
    // made of letters and digits.
    std::string name;
    Vec3 start;
    Vec3 velocity;
    int survivedMoves;

    // GoogleTest finds this function by argument lookup and prints the name for a failing case
    // instead of the bytes of the struct.
    friend void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.name; }
};

class ShotLifetimeTest : public ::testing::TestWithParam<LifetimeCase> {};

TEST_P(ShotLifetimeTest, LeavesOnlyBeyondASideLimit) {
    // The start position is not itself tested against the limits; the first check comes with the
    // first Update().
    VantelShot shot(GetParam().start, GetParam().velocity);
    int survived = 0;
    while (survived < kStillFlying && !shot.Update()) ++survived;
    // Update() returns true on the move that removes the shot, and that move is not counted. A
    // shot that never leaves stops the loop at 1000, which is the value kStillFlying expects.
    EXPECT_EQ(survived, GetParam().survivedMoves);
}

// A shot has radius 8 and goes when its whole disc would pass the edge by any amount. From x = 16
// the centres 24 to 632 make (632 - 24) / 8 + 1 = 77 surviving moves; the 78th puts the centre at
// 640 and the rim at 648. From 624 only the move to 632 survives, and from 632 none does.
INSTANTIATE_TEST_SUITE_P(
    Lifetimes, ShotLifetimeTest,
    ::testing::Values(
        // 24, 32, ..., 632: 632 + 8 = 640 is not beyond the edge.
        LifetimeCase{"FromTheLeftLimit", {16.0f, 208.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, 77},
        LifetimeCase{"FromTheRightLimit", {624.0f, 208.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, 1},
        LifetimeCase{"StartingAt632", {632.0f, 208.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, 0},
        // Above or below the field a shot flies on: only x is bounded.
        LifetimeCase{"FarAboveTheField", {16.0f, -1000.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, 77},
        LifetimeCase{"FlyingDownward", {100.0f, 208.0f, 0.0f}, {0.0f, 50.0f, 0.0f}, kStillFlying},
        // Leftward: 8 - 8 = 0 is not beyond the left edge, 0 - 8 is.
        LifetimeCase{"Leftward", {16.0f, 208.0f, 0.0f}, {-8.0f, 0.0f, 0.0f}, 1}),
    [](const auto& info) { return info.param.name; });

// The drawing tests need the canvas and palette of a started platform. The lifetime and contact
// tests use only positions, so they do without this fixture.
class ShotTest : public testing_support::WorldTest {};

TEST_F(ShotTest, DrawnAsAWhiteDiscOfRadiusEightAtTheTruncatedCentre) {
    // Screen centre: (100.4 + 0.5, 50.6 + 64 + 0.5) truncated = (100, 115).
    VantelShot shot({100.4f, 50.6f, 0.0f}, {});
    // Clears what earlier drawing left, so that a white pixel can come only from this shot.
    render::clearScreen();
    shot.Draw();
    EXPECT_TRUE(IsWhite(100, 115));
    // The rim pixels 100 - 8 and 100 + 8 are lit and the next ones, 91 and 109, are dark, which
    // fixes both the radius and the centre in x.
    EXPECT_TRUE(IsWhite(92, 115));
    EXPECT_TRUE(IsWhite(108, 115));
    EXPECT_FALSE(IsWhite(91, 115));
    EXPECT_FALSE(IsWhite(109, 115));
    // The same in y: 115 - 8 = 107 and 115 + 8 = 123 are the last lit rows.
    EXPECT_TRUE(IsWhite(100, 107));
    EXPECT_TRUE(IsWhite(100, 123));
    EXPECT_FALSE(IsWhite(100, 106));
    EXPECT_FALSE(IsWhite(100, 124));
}

TEST_F(ShotTest, CentreTruncatesTowardZeroLeftOfAndAboveTheScreen) {
    // (-0.7 + 0.5, -64.7 + 64 + 0.5) = (-0.2, -0.2) truncates to (0, 0), not to (-1, -1).
    VantelShot shot({-0.7f, -64.7f, 0.0f}, {});
    render::clearScreen();
    shot.Draw();
    // This pixel tells the two roundings apart: a disc of radius 8 centred at (-1, -1) would end
    // at x = 7.
    EXPECT_TRUE(IsWhite(8, 0));
    EXPECT_FALSE(IsWhite(9, 0));
    EXPECT_TRUE(IsWhite(0, 8));
    EXPECT_FALSE(IsWhite(0, 9));
}

TEST_F(ShotTest, ShotsFarOffTheScreenDrawNothing) {
    // Converting a float to int is undefined when the value does not fit or is not a number, so
    // Draw() has to sort out such positions before it converts them.
    for (const float far : {1e20f, -1e20f, std::numeric_limits<float>::quiet_NaN()}) {
        VantelShot shot({far, far, 0.0f}, {});
        render::clearScreen();
        shot.Draw();
        // Every seventh pixel is enough to find a stray disc 17 pixels wide, unless only a sliver
        // of it shows at the edge of the screen.
        for (int y = 0; y < 480; y += 7) {
            for (int x = 0; x < 640; x += 7) ASSERT_FALSE(IsWhite(x, y)) << far;
        }
    }
}

// One shot against one enemy box.
struct ContactCase {
    std::string name;
    Vec3 shot;
    Vec3 corner1;
    Vec3 corner2;
    std::uint32_t hitPoints;
    bool touches;
    std::uint32_t hitPointsAfter;

    friend void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }
};

class ShotContactTest : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ShotContactTest, TakesOneHitPointOnContact) {
    const auto& c = GetParam();
    // The velocity is there to show that HitEnemy() leaves it unused: the position is compared
    // with the start afterwards.
    VantelShot shot(c.shot, {8.0f, 0.0f, 0.0f});
    BoxEnemy enemy(c.corner1, c.corner2, c.hitPoints);
    shot.HitEnemy(enemy);
    EXPECT_EQ(enemy.hitPoints, c.hitPointsAfter);
    // The shot remembers the contact by itself, and this holds even when the enemy had no hit
    // point left to lose.
    EXPECT_EQ(shot.IsHit(), c.touches);
    EXPECT_EQ(shot.GetPosition(), c.shot);
    // A shot that touched is used up by its next move, wherever it is.
    EXPECT_EQ(shot.Update(), c.touches);
}

// With the next corner this makes a box of 64 by 64 around (480, 208).
constexpr Vec3 kBossLow{448.0f, 176.0f, 0.0f};
constexpr Vec3 kBossHigh{512.0f, 240.0f, 0.0f};
// The largest count checks that the subtraction is done on the full unsigned range, with no detour
// through a signed number.
constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();

// Touching counts as contact: from 440 the rim reaches 440 + 8 = 448, the box's edge, while from
// 439.5 it reaches only 447.5. The corners may come in either order. An enemy at 0 stays at 0,
// where a plain unsigned subtraction would wrap to the largest value. The point (5, 5) is about
// 7.07 from the origin, inside the radius of 8.
INSTANTIATE_TEST_SUITE_P(
    Contacts, ShotContactTest,
    ::testing::Values(
        ContactCase{
            "TouchesTheLeftEdge", {440.0f, 208.0f, 0.0f}, kBossLow, kBossHigh, 1248, true, 1247},
        ContactCase{"JustShort", {439.5f, 208.0f, 0.0f}, kBossLow, kBossHigh, 1248, false, 1248},
        ContactCase{
            "CornersReversed", {440.0f, 208.0f, 0.0f}, kBossHigh, kBossLow, 1248, true, 1247},
        ContactCase{"LastHitPoint", {480.0f, 208.0f, 0.0f}, kBossLow, kBossHigh, 1, true, 0},
        ContactCase{"NoHitPointsLeft", {480.0f, 208.0f, 0.0f}, kBossLow, kBossHigh, 0, true, 0},
        ContactCase{
            "ManyHitPoints", {480.0f, 208.0f, 0.0f}, kBossLow, kBossHigh, kMax, true, kMax - 1},
        // The default box is the point (0, 0): only a circle reaching it touches.
        ContactCase{"OriginBoxFromTheLeftLimit", {16.0f, 0.0f, 0.0f}, {}, {}, 5, false, 5},
        ContactCase{"OriginBoxOnTheRim", {8.0f, 0.0f, 0.0f}, {}, {}, 5, true, 4},
        ContactCase{"OriginBoxWithinReach", {5.0f, 5.0f, 0.0f}, {}, {}, 5, true, 4}),
    [](const auto& info) { return info.param.name; });

TEST(ShotDefaultBoxTest, EnemyKeepingTheDefaultBoxIsTouchedOnlyAtTheOrigin) {
    testing_support::PlainEnemy helperLike(Vec3{300.0f, 200.0f, 0.0f}, 268435456u);
    // This shot sits exactly on the enemy's position and still misses, because contact goes by the
    // hit box and not by the position.
    VantelShot far({300.0f, 200.0f, 0.0f}, {});
    far.HitEnemy(helperLike);
    EXPECT_EQ(helperLike.hitPoints, 268435456u);
    // Eight below the origin, so the rim just reaches the default box and takes one hit point.
    VantelShot near({0.0f, 8.0f, 0.0f}, {});
    near.HitEnemy(helperLike);
    EXPECT_EQ(helperLike.hitPoints, 268435455u);
}

TEST(ShotTwoEnemiesTest, OneShotDamagesBothOverlappingEnemies) {
    VantelShot shot({100.0f, 100.0f, 0.0f}, {8.0f, 0.0f, 0.0f});
    // The shot's centre (100, 100) lies inside this box and on the left edge of the next, so both
    // are in reach without a move.
    BoxEnemy first({90.0f, 90.0f, 0.0f}, {130.0f, 130.0f, 0.0f}, 10);
    BoxEnemy second({100.0f, 80.0f, 0.0f}, {120.0f, 120.0f, 0.0f}, 10);
    shot.HitEnemy(first);
    ASSERT_TRUE(shot.IsHit());
    // Already used up, it still damages the next enemy of the same frame.
    shot.HitEnemy(second);
    EXPECT_EQ(first.hitPoints, 9u);
    EXPECT_EQ(second.hitPoints, 9u);
}

// Through the real frame loop: the stage puts two overlapping enemies and one shot into play in
// frame 1. The shot moves, touches both, is drawn, and is gone in frame 2.
TEST(ShotGameTest, OverlappingEnemiesLoseOneHitPointEachAndTheShotGoes) {
    // The first function makes the stage and the second the ship; the game calls them when it
    // needs the objects.
    GameParts parts{
        [] {
            return CallbackStage([](int frame) {
                // The callback runs in every frame, so without this line new enemies and shots
                // would come in frames 2 and 3 and spoil the counts.
                if (frame != 1) return;
                gameWorld->AddEnemy(std::make_unique<BoxEnemy>(Vec3{108.0f, 90.0f, 0.0f},
                                                               Vec3{140.0f, 130.0f, 0.0f}, 10));
                gameWorld->AddEnemy(std::make_unique<BoxEnemy>(Vec3{100.0f, 100.0f, 0.0f},
                                                               Vec3{150.0f, 110.0f, 0.0f}, 3));
                // The shot starts one step short. At x = 92 its rim reaches 100 and would touch
                // only the second enemy; after the move to 100 it reaches 108, the edge of the
                // first. Damage to both therefore shows that the shot moves before contacts are
                // tested.
                gameWorld->shots.push_back(
                    std::make_unique<VantelShot>(Vec3{92.0f, 100.0f, 0.0f}, Vec3{8.0f, 0, 0}));
            });
        },
        [] { return std::make_unique<vantel_unit_base>(); },
    };
    std::vector<std::vector<std::uint32_t>> hitPoints;
    std::vector<std::size_t> shotCounts;
    std::vector<bool> drawn;
    const auto outcome = testing_support::RunHeadless(
        parts, {},
        [&](const FrameReport&) {
            std::vector<std::uint32_t> hp;
            // The numbers are copied out in each frame, because the world goes on changing after
            // the callback returns.
            for (const auto& enemy : gameWorld->enemies) hp.push_back(enemy->hitPoints);
            hitPoints.push_back(hp);
            shotCounts.push_back(gameWorld->shots.size());
            // The shot's centre on screen: x = 100, and y = 100 plus the 64 rows above the field.
            drawn.push_back(IsWhite(100, 164));
        },
        3);
    ASSERT_EQ(outcome.end, GameEnd::Quit);
    using Hp = std::vector<std::uint32_t>;
    EXPECT_EQ(hitPoints, (std::vector<Hp>{{9, 2}, {9, 2}, {9, 2}}));
    // A contact only marks the shot. It is still in the list at the end of frame 1, and its
    // Update() in frame 2 takes it out.
    EXPECT_EQ(shotCounts, (std::vector<std::size_t>{1, 0, 0}));
    EXPECT_EQ(drawn, (std::vector<bool>{true, false, false}));
}

// A ship at a side limit fires one volley; its middle shot is followed frame by frame.
struct FlightCase {
    std::string name;
    // Gives the keys held in a frame, counted from 1.
    std::function<KeyState(int frame)> keys;
    // The frame at whose end the middle shot is first seen, already one step away from the ship.
    int volleyFrame;
    // Must lie beyond the shot's last frame, so that a shot staying too long would add a position
    // and fail. From the left limit it is seen in frames 70 to 146, and the run goes on to 160.
    int quitAfter;
    // The x of the centre in each frame in which the shot exists, in frame order.
    std::vector<float> drawnAt;

    friend void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }
};

class ShotFlightTest : public ::testing::TestWithParam<FlightCase> {};

TEST_P(ShotFlightTest, DrawnOnceAfterEachMoveUntilItLeaves) {
    const auto& c = GetParam();
    std::vector<float> seenAt;
    int firstSeen = 0;
    int unlitFrames = 0;
    const auto outcome = testing_support::RunHeadless(
        PartsWith<ZozodadovTypeA>(), c.keys,
        [&](const FrameReport& report) {
            for (const auto& base : gameWorld->shots) {
                // A cast to a reference throws on a wrong type, so a shot of another class fails
                // the test instead of being passed over.
                const auto& shot = dynamic_cast<const VantelShot&>(*base);
                // The ship stays at y = 208, and the middle shot flies level along that row; the
                // volley's other shots are skipped here. The exact comparison holds because 208
                // has an exact float value.
                if (shot.GetPosition().y != 208.0f) continue;
                if (seenAt.empty()) firstSeen = report.frame;
                seenAt.push_back(shot.GetPosition().x);
                // Rounds as the drawing does, by adding a half and cutting off the fraction.
                const int cx = static_cast<int>(shot.GetPosition().x + 0.5f);
                // Row 272 is 208 + 64. Only the centre and the left rim are looked at, because at
                // x = 632 the right rim would be pixel 640, off the screen.
                if (!IsWhite(cx, 272) || !IsWhite(cx - 8, 272)) ++unlitFrames;
            }
        },
        c.quitAfter);
    ASSERT_EQ(outcome.end, GameEnd::Quit);
    EXPECT_EQ(firstSeen, c.volleyFrame);
    EXPECT_EQ(seenAt, c.drawnAt);
    EXPECT_EQ(unlitFrames, 0);
}

// Both ends are included. Multiples of 8 this small are exact in float, so the sums carry no error
// and the lists can be compared for equality.
std::vector<float> Steps(float first, float last) {
    std::vector<float> xs;
    for (float x = first; x <= last; x += 8.0f) xs.push_back(x);
    return xs;
}

// The first position seen is one step of 8 from the ship's limit: 16 + 8 = 24 on the left, 624 + 8
// = 632 on the right. At 632 the rim is on the edge at 640, so that shot is seen once and the next
// move removes it.
INSTANTIATE_TEST_SUITE_P(Flights, ShotFlightTest,
                         ::testing::Values(
                             // Left from frame 65 reaches x = 16 in frame 69; Z in frame 70.
                             FlightCase{"FiredAtTheLeftLimit",
                                        [](int frame) {
                                            // The ship ignores keys until its run-in ends in frame
                                            // 64. Z is down in frame 70 alone, so a single volley
                                            // has to be followed.
                                            if (frame < 65 || frame > 70) return KeyState{};
                                            return Keys(frame == 70 ? "LZ" : "L");
                                        },
                                        70, 160, Steps(24.0f, 632.0f)},
                             // Right from frame 65 reaches x = 624 in frame 234; Z in frame 240.
                             FlightCase{"FiredAtTheRightLimit",
                                        [](int frame) {
                                            if (frame < 65 || frame > 240) return KeyState{};
                                            return Keys(frame == 240 ? "RZ" : "R");
                                        },
                                        240,
                                        250,
                                        {632.0f}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
