/*
 * Drives a helper by hand, one Update call per frame, through its two stages: twenty frames of
 * straight movement to a post 100 pixels above or below the boss, then a pair of opposite bullets
 * on every sixth frame there. The fixture builds a world to fire into and remembers how many
 * bullets it has already reported, so a test can ask for just the latest ones. The tests do not
 * step the world itself, so fired bullets stay where they were made.
 */
#include "stage/ultra_boss_helper0.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "math/exact_math.h"
#include "render/draw.h"
#include "shell/palette.h"
#include "stage/straight_bullet.h"
#include "stage_test_objects.h"
#include "support/headless_game.h"

namespace {

constexpr Vec3 kBossAt{480.0f, 208.0f, 0.0f};

class UltraBossHelper0Test : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeWorld();
    }

    // The bullets added to the world since the last call.
    std::vector<const StraightBullet*> NewBullets() {
        std::vector<const StraightBullet*> fresh;
        std::size_t index = 0;
        for (const auto& bullet : gameWorld->bullets) {
            // Skips the seen_ bullets already reported, which relies on new ones being added at
            // the end. A bullet of another class would come back as nullptr.
            if (index++ >= seen_)
                fresh.push_back(dynamic_cast<const StraightBullet*>(bullet.get()));
        }
        seen_ = gameWorld->bullets.size();
        return fresh;
    }

    // Runs the move to the post: 20 frames.
    static void ReachPost(UltraBossHelper0& helper) {
        // Update returns true once the helper is finished, so false is expected here. The helper
        // must be fresh: these 20 calls leave its timer at 0, and the next call makes it 1.
        for (int frame = 0; frame < 20; ++frame) EXPECT_FALSE(helper.Update());
    }

private:
    std::size_t seen_ = 0;
};

// Both cases start at y 208 and move 5 pixels a frame: down gives 213 and then 208 + 20 * 5 = 308,
// up gives 203 and then 108.
struct PostCase {
    bool movesDown;
    Vec3 afterFirstFrame;
    Vec3 post;
};

class UltraBossHelper0PostTest : public UltraBossHelper0Test,
                                 public ::testing::WithParamInterface<PostCase> {};

TEST_P(UltraBossHelper0PostTest, MovesOneHundredPixelsInTwentyFramesWithoutFiring) {
    UltraBossHelper0 helper(kBossAt, GetParam().movesDown);
    helper.Update();
    EXPECT_EQ(helper.position, GetParam().afterFirstFrame);
    // With the call above this makes 19 updates, one short of the post. The twentieth both arrives
    // and resets the timer.
    for (int frame = 2; frame < 20; ++frame) helper.Update();
    EXPECT_FALSE(helper.IsInPosition());
    EXPECT_EQ(helper.GetTimer(), 19);
    helper.Update();
    EXPECT_EQ(helper.position, GetParam().post);
    EXPECT_TRUE(helper.IsInPosition());
    EXPECT_EQ(helper.GetTimer(), 0);
    EXPECT_TRUE(NewBullets().empty());

    // It stays at its post from then on.
    for (int frame = 0; frame < 50; ++frame) helper.Update();
    EXPECT_EQ(helper.position, GetParam().post);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, UltraBossHelper0PostTest,
    ::testing::Values(PostCase{true, {480.0f, 213.0f, 0.0f}, {480.0f, 308.0f, 0.0f}},
                      PostCase{false, {480.0f, 203.0f, 0.0f}, {480.0f, 108.0f, 0.0f}}));

TEST_F(UltraBossHelper0Test, FiresABluePairEverySixthFrameAtItsPost) {
    UltraBossHelper0 helper(kBossAt, true);
    ReachPost(helper);
    for (int timer = 1; timer <= 36; ++timer) {
        helper.Update();
        const auto fresh = NewBullets();
        ASSERT_EQ(fresh.size(), timer % 6 == 0 ? 2u : 0u) << "timer " << timer;
        for (const StraightBullet* bullet : fresh) {
            // Made at the post and moved nowhere yet.
            EXPECT_EQ(bullet->GetPosition(), (Vec3{480.0f, 308.0f, 0.0f}));
            EXPECT_EQ(bullet->GetColour(), palette[PaletteIndex::Blue]);
            EXPECT_EQ(bullet->GetRadius(), 4);
            EXPECT_EQ(bullet->GetFieldMargin(), 8.0);
        }
    }
}

// The angle grows by 2 degrees per timer count, so by 12 degrees from one pair to the next. At
// timer 6 the first bullet has vx = -6 * cos 12° = -5.869 and vy = -6 * sin 12° = -1.247.
struct PairCase {
    int timer;
    double angle;  // of the first bullet, as the helper computes it
    float vx, vy;  // of the first bullet; the second flies the other way
};

class UltraBossHelper0PairTest : public UltraBossHelper0Test,
                                 public ::testing::WithParamInterface<PairCase> {};

TEST_P(UltraBossHelper0PairTest, PairTurnsTwelveDegreesClockwiseEachTime) {
    UltraBossHelper0 helper(kBossAt, false);
    ReachPost(helper);
    NewBullets();
    for (int timer = 1; timer < GetParam().timer; ++timer) helper.Update();
    // Throws away the pairs fired on the way, so that the next call returns the tested frame's
    // pair alone.
    NewBullets();
    helper.Update();
    ASSERT_EQ(helper.GetTimer(), GetParam().timer);
    const auto pair = NewBullets();
    ASSERT_EQ(pair.size(), 2u);

    const Vec3 first = pair[0]->GetVelocity();
    const Vec3 second = pair[1]->GetVelocity();
    // The table's velocities are rounded to three decimals, hence a tolerance of half a unit in
    // the last one.
    EXPECT_NEAR(first.x, GetParam().vx, 5e-4f);
    EXPECT_NEAR(first.y, GetParam().vy, 5e-4f);
    EXPECT_NEAR(second.x, -GetParam().vx, 5e-4f);
    EXPECT_NEAR(second.y, -GetParam().vy, 5e-4f);

    // To the bit: the angle is (timer mod 180) * math::kGamePi / 90, multiplied first.
    const StraightBullet expected({.position = helper.position,
                                   .colour = palette[PaletteIndex::Blue],
                                   .radius = 4,
                                   .aimAtPlayer = false,
                                   .fieldMargin = 8.0,
                                   .speed = 6.0,
                                   .angleOffset = GetParam().angle});
    EXPECT_EQ(first, expected.GetVelocity());
}

// Timers 180 and 360 are whole turns and give angle 0 again, and 186 repeats the row for 6, while
// the timer itself runs on without wrapping.
INSTANTIATE_TEST_SUITE_P(
    Table, UltraBossHelper0PairTest,
    ::testing::Values(PairCase{6, 6 * math::kGamePi / 90, -5.869f, -1.247f},
                      PairCase{12, 12 * math::kGamePi / 90, -5.481f, -2.440f},
                      PairCase{180, 0.0, -6.0f, 0.0f}, PairCase{360, 0.0, -6.0f, 0.0f},
                      PairCase{186, 6 * math::kGamePi / 90, -5.869f, -1.247f}));

TEST_F(UltraBossHelper0Test, FinishedHelperStillMovesAndFiresInItsLastFrame) {
    UltraBossHelper0 moving(kBossAt, true);
    moving.Update();
    moving.Finish();
    EXPECT_TRUE(moving.IsFinished());
    EXPECT_TRUE(moving.Update());
    EXPECT_EQ(moving.position.y, 218.0f);

    UltraBossHelper0 firing(kBossAt, true);
    ReachPost(firing);
    // Five updates bring the timer to 5, so the finishing call is the one that fires.
    for (int timer = 1; timer < 6; ++timer) firing.Update();
    NewBullets();
    firing.Finish();
    EXPECT_TRUE(firing.Update());
    EXPECT_EQ(NewBullets().size(), 2u);
}

TEST_F(UltraBossHelper0Test, IsAWhiteDiscThatShotsCannotReach) {
    UltraBossHelper0 helper(kBossAt, true);
    ReachPost(helper);
    EXPECT_EQ(helper.hitPoints, 268435456u);
    EXPECT_EQ(helper.GetRadius(), -1.0);
    // Nonzero at the start, so that a GetHitBox that wrote nothing would fail the test.
    Vec3 corner1{1.0f, 1.0f, 1.0f};
    Vec3 corner2{1.0f, 1.0f, 1.0f};
    helper.GetHitBox(corner1, corner2);
    EXPECT_EQ(corner1, Vec3{});
    EXPECT_EQ(corner2, Vec3{});

    render::clearScreen();
    helper.Draw();  // centre (480, 372), radius 16, no rim
    EXPECT_EQ(stage_test::PixelAt(480, 372), palette[PaletteIndex::White]);
    // The run counts the centre pixel too, so radius 16 gives 17.
    EXPECT_EQ(stage_test::RunLength(480, 372, 1, 0, palette[PaletteIndex::White]), 17);
    EXPECT_EQ(stage_test::RunLength(480, 372, 0, -1, palette[PaletteIndex::White]), 17);
}

}  // namespace
