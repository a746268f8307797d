// Whole games through the real frame loop: the boss's timeline, driven by setting its hit
// points between frames, against a unit that stands still and never dies.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "math/exact_math.h"
#include "shell/palette.h"
#include "stage/straight_bullet.h"
#include "stage/ultra_boss.h"
#include "stage/ultra_boss_helper0.h"
#include "stage/ultra_boss_helper1.h"
#include "stage/ultra_stage.h"
#include "stage_test_objects.h"
#include "support/headless_game.h"

namespace {

using stage_test::CountingUnit;
using stage_test::PixelAt;
using stage_test::RunLength;

constexpr std::uint32_t kSeed = 20240607u;
constexpr Vec3 kPlayerAt{100.0f, 208.0f, 0.0f};
constexpr Vec3 kBossAt{480.0f, 208.0f, 0.0f};

struct BulletView {
    Vec3 position;
    Vec3 velocity;
    render::Colour colour;
};

// The world after one frame's drawing.
struct FrameRecord {
    int finishTimer = 0;
    int stageFrames = 0;
    bool stageFinished = false;
    std::optional<BossPhase> phase;  // empty while there is no boss
    int bossTimer = 0;
    std::uint32_t bossHitPoints = 0;
    int helpers0 = 0;
    std::vector<Vec3> helperPositions;
    int helpers1 = 0;
    std::vector<BulletView> bullets;
    int gaugeHeight = 0;
    int discRadius = 0;             // white run right of the boss's centre, minus one
    render::Colour fieldPixel = 0;  // a playfield pixel nothing covers once the fight is over

    int CountBullets(render::Colour colour) const {
        int n = 0;
        for (const BulletView& b : bullets) n += b.colour == colour ? 1 : 0;
        return n;
    }
    // Bullets of that colour made at `origin` in this frame (and moved once since).
    int CountFresh(render::Colour colour, Vec3 origin) const {
        int n = 0;
        for (const BulletView& b : bullets) {
            n += b.colour == colour && b.position == origin + b.velocity ? 1 : 0;
        }
        return n;
    }
};

struct Fight {
    GameOutcome outcome;
    std::vector<FrameRecord> frames;
    const FrameRecord& at(int frame) const {
        return frames.at(static_cast<std::size_t>(frame - 1));
    }
};

UltraBoss* FindBoss() {
    for (const auto& enemy : gameWorld->enemies) {
        if (auto* boss = dynamic_cast<UltraBoss*>(enemy.get())) return boss;
    }
    return nullptr;
}

// Plays a game with an UltraStage of kSeed; after the drawing of each frame named in
// hitPointsAfter, the boss's hit points are set to the value given.
Fight RunFight(const std::map<int, std::uint32_t>& hitPointsAfter, int quitAfterFrame = -1) {
    Fight fight;
    const GameParts parts{
        [] { return std::make_unique<UltraStage>(kSeed); },
        [] { return std::make_unique<CountingUnit>(kPlayerAt); },
    };
    const auto observer = [&](const FrameReport& report) {
        FrameRecord record;
        const auto& stage = dynamic_cast<const UltraStage&>(*gameWorld->stage);
        record.finishTimer = gameWorld->finishTimer;
        record.stageFrames = stage.GetFrameCount();
        record.stageFinished = stage.IsFinished();
        UltraBoss* boss = FindBoss();
        if (boss != nullptr) {
            record.phase = boss->GetPhase();
            record.bossTimer = boss->GetTimer();
            record.bossHitPoints = boss->hitPoints;
        }
        for (const auto& enemy : gameWorld->enemies) {
            if (const auto* h0 = dynamic_cast<const UltraBossHelper0*>(enemy.get())) {
                ++record.helpers0;
                record.helperPositions.push_back(h0->position);
            }
            if (const auto* h1 = dynamic_cast<const UltraBossHelper1*>(enemy.get())) {
                ++record.helpers1;
                record.helperPositions.push_back(h1->position);
            }
        }
        for (const auto& bullet : gameWorld->bullets) {
            const auto& b = dynamic_cast<const StraightBullet&>(*bullet);
            record.bullets.push_back({b.GetPosition(), b.GetVelocity(), b.GetColour()});
        }
        record.gaugeHeight = RunLength(615, 64, 0, 1, palette[PaletteIndex::Black]);
        record.discRadius = RunLength(480, 272, 1, 0, palette[PaletteIndex::White]) - 1;
        record.fieldPixel = PixelAt(100, 300);
        fight.frames.push_back(std::move(record));

        if (const auto it = hitPointsAfter.find(report.frame); it != hitPointsAfter.end()) {
            ASSERT_NE(boss, nullptr) << "no boss after frame " << report.frame;
            boss->hitPoints = it->second;
        }
    };
    fight.outcome = testing_support::RunHeadless(parts, {}, observer, quitAfterFrame);
    return fight;
}

// The bullets a boss fan of these offsets would have, made at the boss against kPlayerAt.
std::vector<Vec3> FanVelocities(const std::array<double, 5>& degrees) {
    std::vector<Vec3> velocities;
    for (const double d : degrees) {
        velocities.push_back(StraightBullet({.position = kBossAt,
                                             .colour = palette[PaletteIndex::Magenta],
                                             .radius = 8,
                                             .aimAtPlayer = true,
                                             .fieldMargin = 8.0,
                                             .speed = 5.0,
                                             .angleOffset = d * math::kGamePi / 180})
                                 .GetVelocity());
    }
    return velocities;
}

// One whole game, won. Frames: boss at 180, fight from 195; Rain from 310 (a frame in which
// the helpers fire), NarrowFan from 430 (a rain volley's frame), defeat at 550 (a fan's frame).
class BossFightTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fight_ = new Fight(RunFight({
            {185, 1000},  // lost while appearing: given back
            {250, 900},   // ignored by the gauge's fill-in
            {299, 832},   // stays in WideFan
            {309, 831},   // Rain from 310
            {390, 416},   // stays in Rain
            {429, 415},   // NarrowFan from 430
            {520, 1},     // still fighting
            {549, 0},     // defeated in 550
        }));
        // The engine after the game, before anything else resets the world.
        random_ = new std::mt19937(gameWorld->stage->random);
    }
    static void TearDownTestSuite() {
        delete fight_;
        delete random_;
        fight_ = nullptr;
        random_ = nullptr;
    }

    static const Fight& fight() { return *fight_; }
    // The stage's random engine as the fight left it.
    static const std::mt19937& randomAfter() { return *random_; }

    static constexpr int kWideFanFrame = 195;
    static constexpr int kRainFrame = 310;
    static constexpr int kNarrowFanFrame = 430;
    static constexpr int kDefeatFrame = 550;

private:
    static Fight* fight_;
    static std::mt19937* random_;
};

Fight* BossFightTest::fight_ = nullptr;
std::mt19937* BossFightTest::random_ = nullptr;

TEST_F(BossFightTest, BossArrivesOnTheStagesHundredAndEightiethFrame) {
    for (int frame = 1; frame < 180; ++frame) {
        EXPECT_FALSE(fight().at(frame).phase.has_value()) << frame;
        EXPECT_EQ(fight().at(frame).stageFrames, frame);
    }
    EXPECT_EQ(fight().at(180).phase, BossPhase::Appearing);
    EXPECT_EQ(fight().at(180).bossTimer, 15);
    EXPECT_EQ(fight().at(400).stageFrames, 180);
}

TEST_F(BossFightTest, AppearingDiscGrowsOnTheScreen) {
    // The image only comes in the second half, under the disc: the growing half is the disc alone.
    for (int frame = 180; frame <= 186; ++frame) {
        EXPECT_EQ(fight().at(frame).discRadius, 4 * (frame - 179)) << frame;
    }
    EXPECT_EQ(fight().at(179).discRadius, -1);
}

TEST_F(BossFightTest, FightStartsOnTheSixteenthFrameWithHitPointsRestored) {
    EXPECT_EQ(fight().at(194).phase, BossPhase::Appearing);
    EXPECT_EQ(fight().at(194).bossTimer, 1);
    EXPECT_EQ(fight().at(194).bossHitPoints, 1000u);
    const FrameRecord& start = fight().at(kWideFanFrame);
    EXPECT_EQ(start.phase, BossPhase::WideFan);
    EXPECT_EQ(start.bossTimer, 0);
    EXPECT_EQ(start.bossHitPoints, 1248u);
    // The helpers ran their first frame in the pass that made them.
    ASSERT_EQ(start.helpers0, 2);
    EXPECT_EQ(start.helperPositions[0], (Vec3{480.0f, 213.0f, 0.0f}));
    EXPECT_EQ(start.helperPositions[1], (Vec3{480.0f, 203.0f, 0.0f}));
    EXPECT_EQ(fight().at(214).helperPositions[0], (Vec3{480.0f, 308.0f, 0.0f}));
    EXPECT_EQ(fight().at(214).helperPositions[1], (Vec3{480.0f, 108.0f, 0.0f}));
}

TEST_F(BossFightTest, FirstWideFanFliesSixtyFramesIntoThePhase) {
    for (int frame = kWideFanFrame; frame < kWideFanFrame + 60; ++frame) {
        ASSERT_EQ(fight().at(frame).CountBullets(palette[PaletteIndex::Magenta]), 0) << frame;
    }
    const FrameRecord& fan = fight().at(kWideFanFrame + 60);
    ASSERT_EQ(fan.CountBullets(palette[PaletteIndex::Magenta]), 5);
    const auto expected = FanVelocities({-36.0, -18.0, 0.0, 18.0, 36.0});
    std::size_t k = 0;
    for (const BulletView& b : fan.bullets) {
        if (b.colour != palette[PaletteIndex::Magenta]) continue;
        EXPECT_EQ(b.velocity, expected[k]) << k;
        // Moved once in the frame it was made.
        EXPECT_EQ(b.position, kBossAt + b.velocity);
        ++k;
    }
    // The middle one flies straight at the player.
    EXPECT_EQ(expected[2], (Vec3{-5.0f, 0.0f, 0.0f}));
}

TEST_F(BossFightTest, WideFanHoldsAt832AndEndsAt831) {
    for (int frame = 300; frame < kRainFrame; ++frame) {
        EXPECT_EQ(fight().at(frame).phase, BossPhase::WideFan) << frame;
        EXPECT_EQ(fight().at(frame).bossHitPoints, 832u);
    }
    EXPECT_EQ(fight().at(kRainFrame).phase, BossPhase::Rain);
    EXPECT_EQ(fight().at(kRainFrame).bossTimer, 0);
}

TEST_F(BossFightTest, ChangeToRainKeepsOnlyTheHelpersLastPairs) {
    const FrameRecord& before = fight().at(kRainFrame - 1);
    EXPECT_GT(before.CountBullets(palette[PaletteIndex::Magenta]), 0);
    ASSERT_EQ(before.helpers0, 2);

    // The helpers are told to finish, fire once more and leave in the same pass.
    const FrameRecord& change = fight().at(kRainFrame);
    EXPECT_EQ(change.helpers0, 0);
    ASSERT_EQ(change.bullets.size(), 4u);
    for (const BulletView& b : change.bullets) EXPECT_EQ(b.colour, palette[PaletteIndex::Blue]);
    EXPECT_EQ(change.bullets[0].position,
              (Vec3{480.0f, 308.0f, 0.0f}) + change.bullets[0].velocity);
    EXPECT_EQ(change.bullets[2].position,
              (Vec3{480.0f, 108.0f, 0.0f}) + change.bullets[2].velocity);
}

TEST_F(BossFightTest, RainFallsFromSeventyTwoFramesOnWithTheStagesRandomColumns) {
    for (int frame = kRainFrame; frame < kRainFrame + 72; ++frame) {
        ASSERT_EQ(fight().at(frame).CountBullets(palette[PaletteIndex::Red]), 0) << frame;
    }
    // Unaimed, a quarter turn from "left": straight down and straight up, 3 pixels a frame.
    const Vec3 fall = StraightBullet({.position = Vec3{},
                                      .colour = palette[PaletteIndex::Red],
                                      .radius = 4,
                                      .aimAtPlayer = false,
                                      .fieldMargin = 8.0,
                                      .speed = 3.0,
                                      .angleOffset = -math::kGameHalfPi})
                          .GetVelocity();
    const Vec3 rise = StraightBullet({.position = Vec3{},
                                      .colour = palette[PaletteIndex::Blue],
                                      .radius = 4,
                                      .aimAtPlayer = false,
                                      .fieldMargin = 8.0,
                                      .speed = 3.0,
                                      .angleOffset = math::kGameHalfPi})
                          .GetVelocity();
    std::mt19937 reference(kSeed);
    for (const int frame : {kRainFrame + 72, kRainFrame + 96}) {
        SCOPED_TRACE(frame);
        const auto& bullets = fight().at(frame).bullets;
        ASSERT_GE(bullets.size(), 16u);
        // The volley is the last 16 bullets: red falling, then blue rising, column by column.
        auto b = bullets.end() - 16;
        for (int column = 0; column < 8; ++column) {
            for (const bool falling : {true, false}) {
                const std::uint32_t r = reference();
                const float x = static_cast<float>(80 * column + static_cast<int>(r % 80));
                EXPECT_EQ(b->colour,
                          falling ? palette[PaletteIndex::Red] : palette[PaletteIndex::Blue]);
                EXPECT_EQ(b->velocity, falling ? fall : rise);
                EXPECT_EQ(b->velocity.y, falling ? 3.0f : -3.0f);
                EXPECT_EQ(b->position.x, x + b->velocity.x) << "column " << column;
                EXPECT_EQ(b->position.y, falling ? -5.0f : 421.0f);
                ++b;
            }
        }
    }
    // The third volley fell in the frame that left Rain and went with its bullets; nothing
    // else draws from the engine.
    reference.discard(16);
    EXPECT_EQ(randomAfter(), reference);
}

TEST_F(BossFightTest, RainHoldsAt416AndEndsAt415WithItsBulletsGone) {
    for (int frame = 391; frame < kNarrowFanFrame; ++frame) {
        EXPECT_EQ(fight().at(frame).phase, BossPhase::Rain) << frame;
    }
    EXPECT_GT(fight().at(kNarrowFanFrame - 1).bullets.size(), 0u);
    const FrameRecord& change = fight().at(kNarrowFanFrame);
    EXPECT_EQ(change.phase, BossPhase::NarrowFan);
    EXPECT_EQ(change.bossTimer, 0);
    // The new helpers do not fire on their first arc step.
    EXPECT_TRUE(change.bullets.empty());
    EXPECT_EQ(change.helpers1, 2);
    EXPECT_NEAR(change.helperPositions[0].x, 495.64f, 0.005f);  // side 1 first
    EXPECT_NEAR(change.helperPositions[1].x, 464.36f, 0.005f);
}

TEST_F(BossFightTest, FirstNarrowFanFliesSixtyFramesIntoThePhase) {
    for (int frame = kNarrowFanFrame; frame < kNarrowFanFrame + 60; ++frame) {
        ASSERT_EQ(fight().at(frame).CountBullets(palette[PaletteIndex::Magenta]), 0) << frame;
    }
    const FrameRecord& fan = fight().at(kNarrowFanFrame + 60);
    const auto expected = FanVelocities({-15.0, -7.5, 0.0, 7.5, 15.0});
    std::vector<Vec3> seen;
    for (const BulletView& b : fan.bullets) {
        if (b.colour == palette[PaletteIndex::Magenta]) seen.push_back(b.velocity);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(BossFightTest, BossIsDefeatedOnlyAtZero) {
    for (int frame = 521; frame < kDefeatFrame; ++frame) {
        EXPECT_EQ(fight().at(frame).phase, BossPhase::NarrowFan) << frame;
        EXPECT_EQ(fight().at(frame).bossHitPoints, 1u);
        EXPECT_FALSE(fight().at(frame).stageFinished);
    }
    const FrameRecord& defeat = fight().at(kDefeatFrame);
    EXPECT_FALSE(defeat.phase.has_value());
    EXPECT_EQ(defeat.helpers1, 0);
    EXPECT_TRUE(defeat.stageFinished);
    EXPECT_EQ(defeat.finishTimer, -1);
    // The fan due in the defeat frame is fired; the frame loop clears it a frame later.
    EXPECT_EQ(defeat.CountFresh(palette[PaletteIndex::Magenta], kBossAt), 5);
    const FrameRecord& after = fight().at(kDefeatFrame + 1);
    EXPECT_EQ(after.finishTimer, 0);
    EXPECT_TRUE(after.bullets.empty());
}

TEST_F(BossFightTest, GaugeFillsInThenShowsTheHitPoints) {
    struct Row {
        int frame;
        int height;
    };
    for (const Row row : {Row{194, 0}, Row{195, 4}, Row{250, 224}, Row{251, 228}, Row{298, 416},
                          Row{299, 300}, Row{300, 277}, Row{kRainFrame, 277}, Row{391, 138},
                          Row{kNarrowFanFrame, 138}, Row{521, 0}}) {
        EXPECT_EQ(fight().at(row.frame).gaugeHeight, row.height) << row.frame;
    }
}

TEST_F(BossFightTest, WonGameFadesOutAndEndsThreeHundredAndOneFramesLater) {
    EXPECT_EQ(fight().outcome.end, GameEnd::Won);
    EXPECT_EQ(fight().outcome.frames, kDefeatFrame + 1 + 301);
    for (int timer = 0; timer <= 301; ++timer) {
        EXPECT_EQ(fight().at(kDefeatFrame + 1 + timer).finishTimer, timer);
    }
    const auto fieldAt = [](int timer) { return fight().at(kDefeatFrame + 1 + timer).fieldPixel; };
    EXPECT_EQ(fieldAt(0), palette[PaletteIndex::Yellow]);
    EXPECT_EQ(fieldAt(236), palette[PaletteIndex::Yellow]);
    EXPECT_EQ(fieldAt(237), render::makeColour(252, 252, 0));
    EXPECT_EQ(fieldAt(238), render::makeColour(248, 248, 0));
    EXPECT_EQ(fieldAt(299), render::makeColour(4, 4, 0));
    EXPECT_EQ(fieldAt(300), palette[PaletteIndex::Black]);
    EXPECT_EQ(fieldAt(301), palette[PaletteIndex::Black]);
}

TEST(BossFightShortTest, PhasesFollowOneAFrameEvenWhenTheHitPointsFallAtOnce) {
    const Fight fight = RunFight({{299, 0}}, 303);
    EXPECT_EQ(fight.at(299).phase, BossPhase::WideFan);
    EXPECT_EQ(fight.at(300).phase, BossPhase::Rain);
    EXPECT_EQ(fight.at(301).phase, BossPhase::NarrowFan);
    EXPECT_FALSE(fight.at(302).phase.has_value());
    EXPECT_EQ(fight.at(303).finishTimer, 0);
    EXPECT_EQ(fight.outcome.end, GameEnd::Quit);
}

TEST(BossFightShortTest, FanOfWideFansLastFrameGoesWithTheChange) {
    // 315 is a fan's frame (60 after 255) and not one of the helpers' (every 6th from 220).
    const Fight fight = RunFight({{314, 0}}, 316);
    EXPECT_EQ(fight.at(315).phase, BossPhase::Rain);
    EXPECT_TRUE(fight.at(315).bullets.empty());
    EXPECT_GT(fight.at(314).bullets.size(), 0u);
}

}  // namespace
