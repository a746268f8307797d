// The ship the game flies: its volley of five shots and the cooldown between volleys.
#include "player/zozodadov_type_a.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "player/vantel_shot.h"
#include "player_test_support.h"

namespace {

using player_testing::kEntryFrames;
using player_testing::Keys;
using player_testing::kInvincibleFrames;
using player_testing::PartsWith;
using player_testing::RunIn;
using player_testing::Ship;

std::vector<const VantelShot*> Shots() {
    std::vector<const VantelShot*> shots;
    for (const auto& shot : gameWorld->shots) {
        shots.push_back(&dynamic_cast<const VantelShot&>(*shot));
    }
    return shots;
}

class VolleyTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeWorld();
        ship = std::make_unique<ZozodadovTypeA>();
        RunIn(*ship);
    }
    void TearDown() override {
        ship.reset();
        WorldTest::TearDown();
    }

    std::unique_ptr<ZozodadovTypeA> ship;
};

// Z held on the given frames of control (1 = the first); volleys expected on the others.
struct TimingCase {
    std::string name;
    std::set<int> zFrames;
    std::vector<int> volleyFrames;

    friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
};

class VolleyTimingTest : public VolleyTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(VolleyTimingTest, VolleysComeWhenTheCooldownAllows) {
    std::vector<int> volleys;
    for (int frame = 1; frame <= 40; ++frame) {
        const std::size_t before = gameWorld->shots.size();
        ship->Update(GetParam().zFrames.contains(frame) ? Keys("Z") : KeyState{});
        const std::size_t added = gameWorld->shots.size() - before;
        ASSERT_TRUE(added == 0 || added == 5) << "frame " << frame;
        if (added == 5) {
            volleys.push_back(frame);
            EXPECT_EQ(ship->GetFireCooldown(), 12);
        }
    }
    EXPECT_EQ(volleys, GetParam().volleyFrames);
}

std::set<int> Range(int first, int last, std::set<int> extra = {}) {
    for (int f = first; f <= last; ++f) extra.insert(f);
    return extra;
}

INSTANTIATE_TEST_SUITE_P(
    Timing, VolleyTimingTest,
    ::testing::Values(TimingCase{"NoZ", {}, {}},
                      TimingCase{"HeldThroughout", Range(1, 40), {1, 13, 25, 37}},
                      // Pressed again 5 frames after a volley: nothing until 12 frames after it.
                      TimingCase{"PressedFiveFramesAfterAVolley", Range(6, 30, {1}), {1, 13, 25}},
                      // Pressed again once the cooldown has run out: the volley comes at once.
                      TimingCase{"PressedAfterTheCooldown", {1, 20}, {1, 20}},
                      TimingCase{"PressedOnTheLastFrameOfCooldown", {1, 12, 13}, {1, 13}}),
    [](const auto& info) { return info.param.name; });

// The volley at the top and bottom limits: five rows 8 apart, the outer ones on the field's
// top and bottom lines.
class VolleyLayoutTest : public VolleyTest, public ::testing::WithParamInterface<float> {};

TEST_P(VolleyLayoutTest, FiveShotsEightApartInRowOrder) {
    const float y = GetParam();
    ship->position = Vec3{100.0f, y, 0.0f};
    ship->Update(Keys("Z"));
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 5u);
    const float rows[] = {-16.0f, -8.0f, 0.0f, 8.0f, 16.0f};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(shots[i]->GetPosition(), (Vec3{100.0f, y + rows[i], 0.0f})) << "shot " << i;
        EXPECT_EQ(shots[i]->GetVelocity(), (Vec3{8.0f, 0.0f, 0.0f}));
        EXPECT_EQ(shots[i]->GetRadius(), 8.0f);
        EXPECT_FALSE(shots[i]->IsHit());
    }
    // Off the top or bottom line they fly on like the rest: all five leave together.
    std::vector<int> lifetimes;
    for (const auto& shot : gameWorld->shots) {
        int updates = 1;
        while (!shot->Update()) ++updates;
        lifetimes.push_back(updates);
    }
    EXPECT_EQ(lifetimes, std::vector<int>(5, 67));
}

INSTANTIATE_TEST_SUITE_P(Limits, VolleyLayoutTest, ::testing::Values(16.0f, 400.0f, 208.0f));

TEST_F(VolleyTest, CooldownCarriesOverToTheNextShip) {
    for (int i = 0; i < kInvincibleFrames; ++i) ship->Update(KeyState{});
    ship->Update(Keys("Z"));
    for (int i = 0; i < 4; ++i) ship->Update(KeyState{});
    ASSERT_EQ(ship->GetFireCooldown(), 8);
    ship->TakeHit();
    ASSERT_EQ(ship->GetState(), UnitState::Exploding);
    // Sixteen frames of explosion and the whole run-in: the cooldown waits.
    for (int i = 0; i < 16 + kEntryFrames; ++i) {
        ship->Update(Keys("Z"));
        ASSERT_EQ(ship->GetFireCooldown(), 8) << "frame " << i;
    }
    ASSERT_EQ(ship->GetState(), UnitState::Normal);
    gameWorld->shots.clear();
    for (int i = 1; i < 8; ++i) {
        ship->Update(Keys("Z"));
        ASSERT_TRUE(gameWorld->shots.empty()) << "frame " << i;
    }
    ship->Update(Keys("Z"));
    EXPECT_EQ(gameWorld->shots.size(), 5u);
    EXPECT_EQ(ship->GetFireCooldown(), 12);
}

TEST(VolleyWithoutWorldTest, ShotsAreLostButTheCooldownRuns) {
    gameWorld.reset();
    ZozodadovTypeA ship;
    RunIn(ship);
    ship.Update(Keys("Z"));
    EXPECT_EQ(ship.GetFireCooldown(), 12);
}

// Z and Right held from the first frame, through the real frame loop.
TEST(VolleyGameTest, FirstVolleyInTheFirstFrameUnderControlThenEveryTwelve) {
    std::vector<int> volleys;
    std::size_t shotsAtEnd = 0;
    std::vector<float> firstVolleyX;
    std::vector<float> firstVolleyY;
    const auto outcome = testing_support::RunHeadless(
        PartsWith<ZozodadovTypeA>(), [](int) { return Keys("RZ"); },
        [&](const FrameReport& report) {
            const auto shots = Shots();
            if (report.frame <= kEntryFrames) {
                EXPECT_TRUE(shots.empty()) << "frame " << report.frame;
            }
            if (Ship().GetFireCooldown() == 12) volleys.push_back(report.frame);
            if (report.frame == kEntryFrames + 1) {
                for (const auto* shot : shots) {
                    firstVolleyX.push_back(shot->GetPosition().x);
                    firstVolleyY.push_back(shot->GetPosition().y);
                }
            }
            shotsAtEnd = shots.size();
        },
        124);
    ASSERT_EQ(outcome.end, GameEnd::Quit);
    EXPECT_EQ(volleys, (std::vector<int>{65, 77, 89, 101, 113}));
    EXPECT_EQ(shotsAtEnd, 25u);  // five volleys, none gone yet
    // The ship moved to 35.5 before firing; the shots moved once before being drawn.
    EXPECT_EQ(firstVolleyX, std::vector<float>(5, 43.5f));
    EXPECT_EQ(firstVolleyY, (std::vector<float>{192.0f, 200.0f, 208.0f, 216.0f, 224.0f}));
}

}  // namespace
