/*
 * Checks a helper that swings there and back along just over half a circle of radius 100 around
 * the boss point (480, 208), firing a pair of opposite bullets on every even arc step. Its place
 * depends on both the arc step and the direction, so each turn skips a place. The fixture's tests
 * run the helper in a world and compare positions and bullets; the last test runs NextArcStep by
 * itself and compares sines and cosines bit for bit.
 */
#include "stage/ultra_boss_helper1.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "math/exact_math.h"
#include "shell/palette.h"
#include "stage/straight_bullet.h"
#include "support/headless_game.h"

namespace {

class UltraBossHelper1Test : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeWorld();
    }

    // Updates the helper and returns the bullets it fired in that frame.
    std::vector<const StraightBullet*> Step(UltraBossHelper1& helper) {
        // The size before the update marks where the new bullets begin, so those of earlier frames
        // may stay in the world.
        const std::size_t before = gameWorld->bullets.size();
        helper.Update();
        std::vector<const StraightBullet*> fresh;
        std::size_t index = 0;
        for (const auto& bullet : gameWorld->bullets) {
            if (index++ >= before)
                fresh.push_back(dynamic_cast<const StraightBullet*>(bullet.get()));
        }
        return fresh;
    }
};

// t is arcStep + 0.5 going forward and arcStep - 0.5 coming back, and one unit of t is 6 degrees.
// For side 0 at update 1, t = 1.5 gives 9 degrees: x = 480 - 100 * sin 9° = 464.357 and y = 208 +
// 100 * cos 9° = 306.769.
struct ArcRow {
    std::uint8_t side;
    int update;  // 1 for the helper's first frame
    int arcStep;
    // The direction flips in the frame that reaches step 30 or step 0, yet that frame's place
    // still uses the old direction: update 30 stands at t = 30.5, not 29.5.
    bool forwardBefore;
    bool forwardAfter;
    // To the bit: the replays' digests hold these, so one bit off is another game.
    float x, y;
    bool fires;
};

class UltraBossHelper1TableTest : public UltraBossHelper1Test,
                                  public ::testing::WithParamInterface<ArcRow> {};

TEST_P(UltraBossHelper1TableTest, SwingsAndFiresAsTheTableSays) {
    const ArcRow& row = GetParam();
    UltraBossHelper1 helper(row.side);
    // The helper has no place on the arc until its first update.
    EXPECT_EQ(helper.position, Vec3{});
    for (int update = 1; update < row.update; ++update) helper.Update();
    EXPECT_EQ(helper.IsForward(), row.forwardBefore);
    const auto fired = Step(helper);

    EXPECT_EQ(helper.GetArcStep(), row.arcStep);
    EXPECT_EQ(helper.IsForward(), row.forwardAfter);
    EXPECT_EQ(helper.position.x, row.x);
    EXPECT_EQ(helper.position.y, row.y);
    EXPECT_EQ(helper.position.z, 0.0f);

    ASSERT_EQ(fired.size(), row.fires ? 2u : 0u);
    for (const StraightBullet* bullet : fired) {
        EXPECT_EQ(bullet->GetPosition(), helper.position);
        EXPECT_EQ(bullet->GetColour(),
                  row.side == 0 ? palette[PaletteIndex::Red] : palette[PaletteIndex::Blue]);
        EXPECT_EQ(bullet->GetRadius(), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, UltraBossHelper1TableTest,
    ::testing::Values(ArcRow{0, 1, 1, true, true, 464.356567f, 306.768829f, false},
                      ArcRow{0, 2, 2, true, true, 454.118103f, 304.59259f, true},
                      ArcRow{0, 15, 15, true, true, 380.137054f, 202.766403f, false},
                      ArcRow{0, 30, 30, true, false, 485.233582f, 108.137047f, true},
                      ArcRow{0, 31, 29, false, false, 464.356537f, 109.231171f, false},
                      ArcRow{0, 60, 0, false, true, 485.233582f, 307.862946f, true},
                      ArcRow{1, 1, 1, true, true, 495.643433f, 109.231163f, false},
                      ArcRow{1, 15, 15, true, true, 579.862976f, 213.233582f, false}));

TEST_F(UltraBossHelper1Test, FirstPairFliesThroughTheBossPointAndAway) {
    UltraBossHelper1 helper(0);
    // Arc step 1 is odd and fires nothing. Step 2 stands at 15 degrees, and at speed 5 that makes
    // the velocity 5 * sin 15° = 1.294 across and 5 * cos 15° = 4.830 up.
    Step(helper);
    const auto pair = Step(helper);
    ASSERT_EQ(pair.size(), 2u);
    const Vec3 toward = pair[0]->GetVelocity();
    const Vec3 away = pair[1]->GetVelocity();
    EXPECT_NEAR(toward.x, 1.294f, 5e-4f);
    EXPECT_NEAR(toward.y, -4.830f, 5e-4f);
    EXPECT_EQ(away.x, -toward.x);
    EXPECT_EQ(away.y, -toward.y);
}

TEST_F(UltraBossHelper1Test, EveryPairAimsAtTheBossPoint) {
    for (const std::uint8_t side : {std::uint8_t{0}, std::uint8_t{1}}) {
        UltraBossHelper1 helper(side);
        for (int update = 1; update <= 60; ++update) {
            const auto fired = Step(helper);
            if (fired.empty()) continue;
            const Vec3 v = fired[0]->GetVelocity();
            const float cx = 480.0f - helper.position.x;
            const float cy = 208.0f - helper.position.y;
            SCOPED_TRACE(update);
            // At speed 5 and distance 100 the two lengths multiply to 500, so this tolerance
            // allows an angle of about 2e-6 radians. The cross product is also zero for the
            // opposite direction, which the dot product rules out.
            EXPECT_NEAR(v.x * cy - v.y * cx, 0.0f, 1e-3f);  // parallel ...
            EXPECT_GT(v.x * cx + v.y * cy, 0.0f);           // ... and toward it
            EXPECT_EQ(fired[1]->GetVelocity().x, -v.x);
            EXPECT_EQ(fired[1]->GetVelocity().y, -v.y);
        }
    }
}

TEST_F(UltraBossHelper1Test, TurnsAtBothEndsSkippingAStep) {
    UltraBossHelper1 helper(0);
    std::vector<Vec3> at{Vec3{}};  // at[n]: position after update n
    std::vector<int> pairs{0};
    for (int update = 1; update <= 121; ++update) {
        pairs.push_back(static_cast<int>(Step(helper).size()) / 2);
        at.push_back(helper.position);
    }
    // Forward end: update 30 has t = 30.5, update 31 goes back to t = 28.5, where update 28 was.
    EXPECT_EQ(at[31], at[28]);
    EXPECT_NE(at[31], at[29]);
    // Back end: update 60 has t = -0.5, update 61 goes on to t = 1.5, where update 1 was.
    EXPECT_EQ(at[61], at[1]);
    // One swing there and back takes 60 frames, with a pair on every even arc step.
    int pairsPerSwing = 0;
    // Steps 1 to 30 hold 15 even ones, and 29 down to 0 another 15. Exact equality with the frame
    // 60 updates later leaves no room for drift between swings.
    for (int update = 1; update <= 60; ++update) {
        EXPECT_EQ(at[update + 60], at[update]) << update;
        pairsPerSwing += pairs[update];
    }
    EXPECT_EQ(pairsPerSwing, 30);
}

TEST_F(UltraBossHelper1Test, TheTwoSidesStandAtTheEndsOfOneDiameter) {
    UltraBossHelper1 left(0);
    UltraBossHelper1 right(1);
    for (int update = 1; update <= 60; ++update) {
        left.Update();
        right.Update();
        SCOPED_TRACE(update);
        // The boss point is the midpoint, so the sums are 2 * 480 and 2 * 208. The sides round
        // separately: at update 1 the table's y values add up to 415.999992, hence the tolerance.
        EXPECT_NEAR(left.position.x + right.position.x, 960.0f, 1e-3f);
        EXPECT_NEAR(left.position.y + right.position.y, 416.0f, 1e-3f);
    }
}

TEST_F(UltraBossHelper1Test, FinishedHelperSwingsAndFiresOnceMore) {
    UltraBossHelper1 helper(1);
    Step(helper);
    helper.Finish();
    EXPECT_TRUE(helper.Update());
    EXPECT_EQ(helper.GetArcStep(), 2);
    // Update 1 fired nothing, so both bullets come from the finishing update.
    EXPECT_EQ(gameWorld->bullets.size(), 2u);
    EXPECT_EQ(helper.GetRadius(), -1.0);
    EXPECT_EQ(helper.hitPoints, 268435456u);
}

// The replays' digests were recorded with glibc's sine and cosine: every angle the helpers
// stand at and fire along, over two whole swings of each side, must get the same bits from
// exactSin and exactCos.
TEST(UltraBossHelper1Angles, EveryAngleGetsGlibcsSineAndCosine) {
#ifdef __GLIBC__
    // Compares bit patterns because == takes 0.0 and -0.0 as equal.
    const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
    for (const std::uint8_t side : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(side));
        // Supplies just the starting step and direction; NextArcStep does the rest, so the test
        // needs no world and makes no bullets.
        const UltraBossHelper1 helper(side);
        int arcStep = helper.GetArcStep();
        bool forward = helper.IsForward();
        std::set<std::uint64_t> places, bulletAngles;
        for (int update = 1; update <= 124; ++update) {
            const ArcStep step = NextArcStep(arcStep, forward, side);
            arcStep = step.arcStep;
            forward = step.forward;
            std::vector<double> angles{step.theta};
            places.insert(bits(step.theta));
            if (step.fires) {
                angles.push_back(step.phi);
                bulletAngles.insert(bits(step.phi));
            }
            for (const double x : angles) {
                EXPECT_EQ(bits(math::exactSin(x)), bits(std::sin(x)))
                    << std::hexfloat << "sin " << x;
                EXPECT_EQ(bits(math::exactCos(x)), bits(std::cos(x)))
                    << std::hexfloat << "cos " << x;
            }
        }
        // t runs from -0.5 to 30.5: 32 places, and a pair leaves from 30 of them.
        EXPECT_EQ(places.size(), 32u);
        // Forward pairs leave from t = 2.5, 4.5 and on to 30.5, backward ones from 27.5, 25.5 and
        // down to -0.5, so they share no place: 15 + 15 = 30. The sets hold bit patterns, so a
        // place met again must give identical bits or the counts grow.
        EXPECT_EQ(bulletAngles.size(), 30u);
    }
#else
    GTEST_SKIP() << "glibc's sin and cos are the reference, and this C library is not glibc";
#endif
}

}  // namespace
