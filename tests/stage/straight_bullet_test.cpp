/*
 * Checks how a StraightBullet gets its velocity, moves, leaves the playfield, touches the player
 * and is drawn. Tests set up a world before they make a bullet, because an aimed bullet takes its
 * direction from the player standing there at that moment. They then call Update, HitPlayer or
 * Draw directly; Update returns true once the bullet is to go. Hits are counted by a CountingUnit
 * in the world, and drawing is read back from the one shared canvas, which therefore has to be
 * cleared first. The last tests send a bullet through the headless frame loop to check the same
 * steps in their real order.
 */
#include "stage/straight_bullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "math/exact_math.h"
#include "render/draw.h"
#include "shell/palette.h"
#include "stage_test_objects.h"
#include "support/fake_stage.h"
#include "support/headless_game.h"

namespace {

using stage_test::CountingUnit;
using stage_test::PixelAt;

class StraightBulletTest : public testing_support::WorldTest {
protected:
    // A world whose player stands at `at` and counts the hits it takes.
    CountingUnit& WorldWithUnitAt(Vec3 at, double hitRadius = 0.0) {
        // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
        // object where it is, so the reference holds for as long as the world keeps this unit; a
        // test that makes another world must not go on using it.
        auto unit = std::make_unique<CountingUnit>(at, hitRadius);
        CountingUnit& ref = *unit;
        MakeWorld(std::move(unit));
        return ref;
    }

    // An angle of 0 means flying left. With speed 0 the bullet stays exactly where it is put,
    // which the margin, contact and drawing tests use to test one position at a time.
    static StraightBullet Unaimed(Vec3 at, double speed, double angle, double margin = 8.0) {
        return StraightBullet({.position = at,
                               .colour = palette[PaletteIndex::Red],
                               .radius = 4,
                               .aimAtPlayer = false,
                               .fieldMargin = margin,
                               .speed = speed,
                               .angleOffset = angle});
    }
};

TEST_F(StraightBulletTest, UnaimedBulletFliesLeftAtItsSpeed) {
    MakeWorld();
    StraightBullet bullet = Unaimed({320.0f, 200.0f, 0.0f}, 6.0, 0.0);
    EXPECT_EQ(bullet.GetVelocity(), (Vec3{-6.0f, 0.0f, 0.0f}));
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(bullet.Update());
    // Three moves of 6 pixels: 320 - 18 = 302. These values are exact in float, so no tolerance is
    // needed.
    EXPECT_EQ(bullet.GetPosition(), (Vec3{302.0f, 200.0f, 0.0f}));
}

// Changing the sign of a floating-point number loses nothing, so the two velocities must match
// exactly at every angle. Where a component is zero, 0 and -0 compare equal.
TEST_F(StraightBulletTest, NegativeSpeedGivesExactlyTheOppositeVelocity) {
    MakeWorld();
    for (const double angle : {0.0, 0.5, math::kGameHalfPi, -2.2, 3.0}) {
        SCOPED_TRACE(angle);
        const Vec3 forward = Unaimed({}, 5.0, angle).GetVelocity();
        const Vec3 backward = Unaimed({}, -5.0, angle).GetVelocity();
        EXPECT_EQ(backward.x, -forward.x);
        EXPECT_EQ(backward.y, -forward.y);
    }
}

TEST_F(StraightBulletTest, PositiveAngleTurnsClockwiseOnTheScreen) {
    MakeWorld();
    // y points down: a quarter turn clockwise from "left" is "up".
    const Vec3 up = Unaimed({}, 3.0, math::kGameHalfPi).GetVelocity();
    const Vec3 down = Unaimed({}, 3.0, -math::kGameHalfPi).GetVelocity();
    // The vertical part is exact because the sine rounds to 1. The horizontal part gets a
    // tolerance, since a half pi held in floating point leaves a tiny cosine.
    EXPECT_EQ(up.y, -3.0f);
    EXPECT_EQ(down.y, 3.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(down.x, 0.0f, 1e-6f);
}

TEST_F(StraightBulletTest, AimedBulletFliesAtThePlayer) {
    WorldWithUnitAt({200.0f, 150.0f, 0.0f});
    StraightBullet bullet({.position = {300.0f, 150.0f, 0.0f},
                           .colour = palette[PaletteIndex::Magenta],
                           .radius = 8,
                           .aimAtPlayer = true,
                           .fieldMargin = 8.0,
                           .speed = 5.0,
                           .angleOffset = 0.0});
    // The player is 100 pixels to the left at the same height, so the direction is (-1, 0) and the
    // speed of 5 scales it.
    EXPECT_EQ(bullet.GetVelocity(), (Vec3{-5.0f, 0.0f, 0.0f}));
}

TEST_F(StraightBulletTest, AimedBulletWithOffsetIsTurnedEighteenDegreesClockwise) {
    WorldWithUnitAt({200.0f, 150.0f, 0.0f});
    // Eighteen degrees in radians. The offset is added to the aim, which here points straight
    // left, so the result can be written with a plain cosine and sine.
    const double angle = 0.31415926;
    const Vec3 v = StraightBullet({.position = {300.0f, 150.0f, 0.0f},
                                   .colour = palette[PaletteIndex::Magenta],
                                   .radius = 8,
                                   .aimAtPlayer = true,
                                   .fieldMargin = 8.0,
                                   .speed = 5.0,
                                   .angleOffset = angle})
                       .GetVelocity();
    // 5 * (-cos 18deg, -sin 18deg): turned from "left" toward "up".
    EXPECT_NEAR(v.x, -4.7553f, 1e-4f);
    EXPECT_NEAR(v.y, -1.5451f, 1e-4f);
    // The rotation is done in double and rounded to float before the speed is applied.
    EXPECT_EQ(v.x, static_cast<float>(-std::cos(angle)) * 5.0f);
    // The cast stands before the multiplication on purpose: multiplying in double and rounding
    // once at the end could differ in the last bit.
    EXPECT_EQ(v.y, static_cast<float>(-std::sin(angle)) * 5.0f);
}

// The aim worked out step by step: length in double, its inverse rounded to float, float
// products, the turn in double rounded to float, then the speed in float.
Vec3 ReferenceAim(Vec3 from, Vec3 to, double speed, double angle) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float dz = to.z - from.z;
    // Widening the first factor makes each product and the sum double, so no rounding to float
    // takes place under the root.
    const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy +
                                    static_cast<double>(dz) * dz);
    // This rounding is part of the expected result. For a player 100 pixels to the left, dx is
    // -100, the length 100 and f the float nearest 0.01.
    const float f = static_cast<float>(1.0 / length);
    const float ux = dx * f;
    const float uy = dy * f;
    // With y pointing down, this turns clockwise on the screen for a positive angle: from (-1, 0),
    // ry becomes -sin(angle), which points up.
    const float rx = static_cast<float>(ux * std::cos(angle) - uy * std::sin(angle));
    const float ry = static_cast<float>(ux * std::sin(angle) + uy * std::cos(angle));
    const float s = static_cast<float>(speed);
    // The points compared here share the same z, so there is no depth to aim along and z is simply
    // zero.
    return Vec3{rx * s, ry * s, 0.0f * s};
}

TEST_F(StraightBulletTest, AimIsComputedToTheBit) {
    // Player positions where widening the inverse length, or keeping it in double, would
    // change the last bit of the direction.
    const Vec3 from{480.0f, 208.0f, 0.0f};
    for (const Vec3 player : {Vec3{0.0f, 11.0f, 0.0f}, Vec3{0.0f, 77.0f, 0.0f},
                              Vec3{0.0f, 99.0f, 0.0f}, Vec3{123.4f, 321.7f, 0.0f}}) {
        // Each position needs its own world, set up before the bullets are made, as the aim is
        // fixed when a bullet is constructed.
        WorldWithUnitAt(player);
        // No turn, 18 degrees clockwise and 15 degrees counter-clockwise, the outer angles of
        // neighbouring and widest shots in a fan.
        for (const double angle : {0.0, 0.31415926, -0.2617993833333333}) {
            const Vec3 v = StraightBullet({.position = from,
                                           .colour = palette[PaletteIndex::Magenta],
                                           .radius = 8,
                                           .aimAtPlayer = true,
                                           .fieldMargin = 8.0,
                                           .speed = 5.0,
                                           .angleOffset = angle})
                               .GetVelocity();
            // Compared without tolerance: a result that is off by one bit is a failure here.
            EXPECT_EQ(v, ReferenceAim(from, player, 5.0, angle))
                << player.x << "," << player.y << " angle " << angle;
        }
    }
}

TEST_F(StraightBulletTest, BulletMadeOnThePlayerHasNoDirectionAndGoesAtOnce) {
    CountingUnit& unit = WorldWithUnitAt({200.0f, 150.0f, 0.0f});
    StraightBullet bullet({.position = unit.position,
                           .colour = palette[PaletteIndex::Magenta],
                           .radius = 8,
                           .aimAtPlayer = true,
                           .fieldMargin = 8.0,
                           .speed = 5.0,
                           .angleOffset = 0.0});
    // The distance to the player is 0, so in the steps of ReferenceAim the inverse length is
    // infinite and 0 times infinity is NaN.
    EXPECT_TRUE(std::isnan(bullet.GetVelocity().x));
    EXPECT_TRUE(std::isnan(bullet.GetVelocity().y));
    // The first move makes the position NaN as well. Such a position counts as outside the
    // playfield, so the bullet leaves and does not linger for good.
    EXPECT_TRUE(bullet.Update());

    // Even if it were asked after that, it neither hits nor draws.
    bullet.HitPlayer(*gameWorld);
    EXPECT_EQ(unit.hits, 0);
    render::clearScreen();
    // The canvas is compared as a whole before and after, so a stray pixel anywhere would show.
    const render::Image before = render::canvas().snapshot();
    bullet.Draw();
    EXPECT_EQ(render::canvas().snapshot().pixels, before.pixels);
}

TEST_F(StraightBulletTest, DrawsNothingWhereNoPixelCouldBe) {
    MakeWorld();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    render::clearScreen();
    const render::Image before = render::canvas().snapshot();
    // Not-a-number, infinite and huge finite coordinates, each of which is outside what an int can
    // hold. Converting such a float to int is undefined in C++, so these positions cannot take the
    // ordinary way to a screen centre.
    for (const Vec3 at : {Vec3{nan, 100.0f, 0.0f}, Vec3{100.0f, nan, 0.0f}, Vec3{1e20f, 0.0f, 0.0f},
                          Vec3{-1e20f, 100.0f, 0.0f}, Vec3{inf, -inf, 0.0f}}) {
        // Drawn without an Update, so the position is still the one given and drawing has to cope
        // with it alone.
        Unaimed(at, 0.0, 0.0).Draw();
    }
    EXPECT_EQ(render::canvas().snapshot().pixels, before.pixels);
}

// One standing bullet, the margin it is given, and whether it should survive its Update.
struct MarginCase {
    Vec3 at;
    double margin;
    bool stays;
};

class StraightBulletMarginTest : public StraightBulletTest,
                                 public ::testing::WithParamInterface<MarginCase> {};

// Standing bullets (speed 0) show where the playfield's margin ends.
TEST_P(StraightBulletMarginTest, StaysWhileWithinTheMarginOfThePlayfield) {
    MakeWorld();
    StraightBullet bullet = Unaimed(GetParam().at, 0.0, 0.0, GetParam().margin);
    // Update answers whether the bullet goes, the table whether it stays, hence the negation.
    EXPECT_EQ(bullet.Update(), !GetParam().stays);
}

// A bullet exactly on the margin stays, and half a pixel more removes it. At a corner the straight
// distance counts, not each axis by itself: 5.7 pixels out on both axes is less than 8 on either,
// but sqrt(2 * 5.7 * 5.7) is 8.06, so the bullet goes. The last row stands 5 pixels out with a
// margin of 4, showing that the bullet's own margin is used.
INSTANTIATE_TEST_SUITE_P(
    Edges, StraightBulletMarginTest,
    ::testing::Values(MarginCase{{-8.0f, 200.0f, 0.0f}, 8.0, true},
                      MarginCase{{-8.5f, 200.0f, 0.0f}, 8.0, false},
                      MarginCase{{648.0f, 200.0f, 0.0f}, 8.0, true},
                      MarginCase{{648.5f, 200.0f, 0.0f}, 8.0, false},
                      MarginCase{{320.0f, -8.0f, 0.0f}, 8.0, true},
                      MarginCase{{320.0f, 424.5f, 0.0f}, 8.0, false},
                      MarginCase{{-5.6f, -5.6f, 0.0f}, 8.0, true},   // 7.92 from the corner
                      MarginCase{{-5.7f, -5.7f, 0.0f}, 8.0, false},  // 8.06 from the corner
                      MarginCase{{320.0f, -5.0f, 0.0f}, 4.0, false}));

TEST_F(StraightBulletTest, BulletEnteringFromTheTopSurvivesItsFirstMoveOnlyWithTheFullMargin) {
    MakeWorld();
    StraightBullet wide = Unaimed({100.0f, -8.0f, 0.0f}, 3.0, -math::kGameHalfPi, 8.0);
    StraightBullet narrow = Unaimed({100.0f, -8.0f, 0.0f}, 3.0, -math::kGameHalfPi, 4.0);
    // The check follows the move: from -8 the bullet drops 3 pixels to -5, which is inside a
    // margin of 8 but outside one of 4.
    EXPECT_FALSE(wide.Update());
    EXPECT_EQ(wide.GetPosition().y, -5.0f);
    EXPECT_TRUE(narrow.Update());
}

TEST_F(StraightBulletTest, LeavesInTheFirstFramePastTheLeftMargin) {
    MakeWorld();
    StraightBullet bullet = Unaimed({0.0f, 200.0f, 0.0f}, 1.0, 0.0);
    // Starts at 1 so that the Update that finally returns true is counted too: eight calls that
    // stay and the ninth that leaves.
    int frames = 1;
    while (!bullet.Update()) ++frames;
    // x = -1 .. -8 stay; -9 is the first position beyond the margin.
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(bullet.GetPosition().x, -9.0f);
}

struct ContactCase {
    Vec3 offset;  // bullet centre minus unit centre
    double hitRadius;
    bool hits;
};

class StraightBulletContactTest : public StraightBulletTest,
                                  public ::testing::WithParamInterface<ContactCase> {};

// The bullet is placed by its offset from the unit and HitPlayer is called without a move, so the
// distance tested is exactly the one in the table.
TEST_P(StraightBulletContactTest, ReportsContactIncludingExactTouch) {
    const Vec3 unitAt{100.0f, 100.0f, 0.0f};
    CountingUnit& unit = WorldWithUnitAt(unitAt, GetParam().hitRadius);
    StraightBullet bullet = Unaimed(unitAt + GetParam().offset, 0.0, 0.0);  // radius 4
    bullet.HitPlayer(*gameWorld);
    EXPECT_EQ(unit.hits, GetParam().hits ? 1 : 0);
}

// Contact means that the distance is at most the two radii together. The offset (3, 4) is 5 pixels
// long: 4 + 1 just touches, 4 + 0.99 does not. The rows with a unit radius of 0 test the bullet's
// radius of 4 alone.
INSTANTIATE_TEST_SUITE_P(Distances, StraightBulletContactTest,
                         ::testing::Values(ContactCase{{4.0f, 0.0f, 0.0f}, 0.0, true},
                                           ContactCase{{0.0f, -4.0f, 0.0f}, 0.0, true},
                                           ContactCase{{4.01f, 0.0f, 0.0f}, 0.0, false},
                                           ContactCase{{3.0f, 4.0f, 0.0f}, 1.0, true},
                                           ContactCase{{3.0f, 4.0f, 0.0f}, 0.99, false}));

TEST_F(StraightBulletTest, ReportsEveryFrameItRestsOnTheUnit) {
    CountingUnit& unit = WorldWithUnitAt({100.0f, 100.0f, 0.0f});
    StraightBullet bullet = Unaimed({102.0f, 100.0f, 0.0f}, 0.0, 0.0);
    // The centres are 2 pixels apart, well within the radius of 4. The bullet neither leaves after
    // a hit nor remembers it, so three frames give three reports.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(bullet.Update());
        bullet.HitPlayer(*gameWorld);
    }
    EXPECT_EQ(unit.hits, 3);
}

TEST_F(StraightBulletTest, DrawsAFilledDiscWithAWhiteRim) {
    MakeWorld();
    render::clearScreen();
    // World y 100 is drawn at screen y 164, because the playfield begins 64 pixels down the
    // screen.
    Unaimed({100.0f, 100.0f, 0.0f}, 0.0, 0.0).Draw();  // radius 4, red, at screen (100, 164)
    EXPECT_EQ(PixelAt(100, 164), palette[PaletteIndex::Red]);
    EXPECT_EQ(PixelAt(102, 164), palette[PaletteIndex::Red]);
    // The white ring has radius 3, one less than the disc, so a last red pixel still lies outside
    // it at 104 and the background starts at 105.
    EXPECT_EQ(PixelAt(103, 164), palette[PaletteIndex::White]);
    EXPECT_EQ(PixelAt(100, 161), palette[PaletteIndex::White]);
    EXPECT_EQ(PixelAt(104, 164), palette[PaletteIndex::Red]);
    EXPECT_EQ(PixelAt(105, 164), palette[PaletteIndex::Black]);
}

TEST_F(StraightBulletTest, ScreenCentreIsTruncatedTowardZero) {
    MakeWorld();
    struct Case {
        float x;
        int rightmostRed;  // the disc's rightmost pixel on the centre row
    };
    // The results fit half a pixel being added before the fraction is cut off. 10.49 becomes 10.99
    // and gives centre 10, while 10.5 becomes 11; with the radius of 4 the edges are 14 and 15.
    // Left of zero, -0.7 becomes -0.2 and gives 0, where rounding down would give -1 and an edge
    // at 3.
    for (const Case c : {Case{-0.7f, 4}, Case{-1.6f, 3}, Case{10.49f, 14}, Case{10.5f, 15}}) {
        SCOPED_TRACE(c.x);
        render::clearScreen();
        Unaimed({c.x, 100.0f, 0.0f}, 0.0, 0.0).Draw();
        EXPECT_EQ(PixelAt(c.rightmostRed, 164), palette[PaletteIndex::Red]);
        // The black neighbour proves that the disc really ends there; a red pixel alone would also
        // fit a centre further right.
        EXPECT_EQ(PixelAt(c.rightmostRed + 1, 164), palette[PaletteIndex::Black]);
    }
}

// --- Through the frame loop -----------------------------------------------------------------

// Fires one aimed bullet from the player's position plus an offset, then leaves.
class PointBlankShooter : public EnemyBase {
public:
    // Its own position does not matter, since the shot is placed relative to the player.
    explicit PointBlankShooter(Vec3 offset) : EnemyBase(Vec3{}, 1), offset_(offset) {}
    bool Update() override {
        // The player's position is read when the shot is made, so with a zero offset the two
        // points are equal to the bit and the aim has no length.
        gameWorld->AddBullet(std::make_unique<StraightBullet>(
            StraightBullet::Launch{.position = gameWorld->player->position + offset_,
                                   .colour = palette[PaletteIndex::Magenta],
                                   .radius = 8,
                                   .aimAtPlayer = true,
                                   .fieldMargin = 8.0,
                                   .speed = 5.0,
                                   .angleOffset = 0.0}));
        // Leaving at once keeps it to a single shot, so the bullet count in the test can be only 0
        // or 1.
        return true;
    }
    void Describe(StateSink& sink) const override { sink.Position(position); }

private:
    Vec3 offset_;
};

// What is expected at the end of the only frame played: bullets left in the world, hits reported
// to the unit, and whether any of the bullet's colour is on the screen.
struct PointBlankCase {
    Vec3 offset;
    std::size_t bullets;
    int hits;
    bool drawn;
};

class PointBlankTest : public ::testing::TestWithParam<PointBlankCase> {};

TEST_P(PointBlankTest, AimedBulletMadeOnThePlayerNeverHitsNorShows) {
    // The game makes its own unit through the factory below, which leaves its address here. It is
    // read after the run, while the world still holds the unit.
    CountingUnit* unit = nullptr;
    const Vec3 offset = GetParam().offset;
    const GameParts parts{
        // Sends in one shooter in its first frame.
        [offset] {
            return std::make_unique<testing_support::FakeStage>(
                testing_support::FakeStageHooks{.update = [offset](int frame) {
                    // Without this condition a new shooter would come in on every frame the stage
                    // is updated.
                    if (frame == 1)
                        gameWorld->AddEnemy(std::make_unique<PointBlankShooter>(offset));
                    return false;
                }});
        },
        [&unit] {
            auto made = std::make_unique<CountingUnit>(Vec3{200.0f, 200.0f, 0.0f});
            unit = made.get();
            return made;
        },
    };
    std::size_t bullets = 0;
    int magentaPixels = 0;
    const auto observer = [&](const FrameReport&) {
        bullets = gameWorld->bullets.size();
        // Starts at the playfield's top row, so whatever is drawn in the strip above it cannot
        // count as the bullet.
        for (int y = 64; y < render::Canvas::kHeight; ++y) {
            for (int x = 0; x < render::Canvas::kWidth; ++x) {
                if (PixelAt(x, y) == palette[PaletteIndex::Magenta]) ++magentaPixels;
            }
        }
    };
    // One frame is enough: the shooter enters and fires, and the new bullet is moved, tested
    // against the player and drawn before the observer looks.
    testing_support::RunHeadless(parts, {}, observer, 1);
    // For the zero offset the count is 0 because the bullet's first Update, in the frame that made
    // it, already removes it.
    EXPECT_EQ(bullets, GetParam().bullets);
    EXPECT_EQ(unit->hits, GetParam().hits);
    EXPECT_EQ(magentaPixels > 0, GetParam().drawn);
}

// The bullet made 10 pixels off moves 5 toward the player and touches it: the harness sees
// bullets, hits and pixels when there are any.
INSTANTIATE_TEST_SUITE_P(Offsets, PointBlankTest,
                         ::testing::Values(PointBlankCase{{0.0f, 0.0f, 0.0f}, 0, 0, false},
                                           PointBlankCase{{10.0f, 0.0f, 0.0f}, 1, 1, true}));

}  // namespace
