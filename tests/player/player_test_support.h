// Small stand-ins for the player's tests: keys from letters, a bullet that touches the ship on
// chosen frames, an enemy with a box of our choosing, and a run of the real frame loop.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

#include "player/vantel_unit_base.h"
#include "render/canvas.h"
#include "render/draw.h"
#include "shell/bullet_base.h"
#include "shell/enemy_base.h"
#include "shell/game_actions.h"
#include "shell/game_world.h"
#include "shell/palette.h"
#include "support/fake_stage.h"
#include "support/headless_game.h"

namespace player_testing {

// Keys from letters in the trace's alphabet, the actions' letters: U R D L Z X C S(hift)
// E(scape).
inline KeyState Keys(std::string_view letters) {
    KeyState keys;
    for (const char c : letters) {
        const auto* const action = std::find_if(kGameActions.begin(), kGameActions.end(),
                                                [c](const GameAction& a) { return a.letter == c; });
        if (action == kGameActions.end()) {
            ADD_FAILURE() << "unknown key letter " << c;
        } else {
            keys.*action->field = true;
        }
    }
    return keys;
}

// An enemy bullet that draws nothing, never leaves, and reports a hit to the ship in every
// frame that `touching` accepts. Added in frame 1 before the bullets move, it counts frames
// exactly like the frame loop does.
class TouchingBullet final : public BulletBase {
public:
    explicit TouchingBullet(std::function<bool(int frame)> touching)
        : touching_(std::move(touching)) {}

    bool Update() override {
        ++frame_;
        return false;
    }
    void Draw() override {}
    void HitPlayer(GameWorld& world) override {
        if (touching_(frame_)) world.player->TakeHit();
    }
    void Describe(StateSink& sink) const override { sink.Item(frame_); }

private:
    std::function<bool(int)> touching_;
    int frame_ = 0;
};

// A quiet stage that hands each of its frames (1 for the first) to the test.
inline std::unique_ptr<StageBase> CallbackStage(std::function<void(int frame)> onFrame) {
    return std::make_unique<testing_support::FakeStage>(
        testing_support::FakeStageHooks{.update = [onFrame = std::move(onFrame)](int frame) {
            onFrame(frame);
            return false;
        }});
}

// An enemy whose hit box is whatever the test says.
class BoxEnemy final : public EnemyBase {
public:
    BoxEnemy(Vec3 corner1, Vec3 corner2, std::uint32_t hitPoints)
        : EnemyBase(Vec3{}, hitPoints), corner1_(corner1), corner2_(corner2) {}

    void GetHitBox(Vec3& corner1, Vec3& corner2) const override {
        corner1 = corner1_;
        corner2 = corner2_;
    }
    void Describe(StateSink& sink) const override { sink.Field("hp", hitPoints); }

private:
    Vec3 corner1_;
    Vec3 corner2_;
};

// Parts for a headless game: the given ship on a quiet seeded stage, with an optional bullet.
template <typename Unit>
GameParts PartsWith(std::function<bool(int frame)> touching = nullptr) {
    return GameParts{
        [touching] {
            // A quiet stage; with `touching`, one TouchingBullet comes in its first frame.
            return CallbackStage([touching](int frame) {
                if (touching && frame == 1) {
                    gameWorld->AddBullet(std::make_unique<TouchingBullet>(touching));
                }
            });
        },
        [] { return std::make_unique<Unit>(); },
    };
}

// The running game's ship.
inline const vantel_unit_base& Ship() {
    return dynamic_cast<const vantel_unit_base&>(*gameWorld->player);
}

// Frames of the run-in: from x = -96 in steps of 2 to x = 32.
inline constexpr int kEntryFrames = 64;
inline constexpr int kInvincibleFrames = 120;

// Takes a fresh ship through its run-in; it is then Normal at (32, 208) and invulnerable.
inline void RunIn(vantel_unit_base& unit) {
    for (int i = 0; i < kEntryFrames; ++i) unit.Update(KeyState{});
}

inline bool IsWhite(int x, int y) {
    return render::canvas().pixel(x, y) == palette[PaletteIndex::White];
}

// A ship built in a started headless platform with a world around a plain unit.
class ShipTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeWorld();
        unit = std::make_unique<vantel_unit_base>();
    }
    void TearDown() override {
        unit.reset();
        WorldTest::TearDown();
    }

    std::unique_ptr<vantel_unit_base> unit;
};

}  // namespace player_testing
