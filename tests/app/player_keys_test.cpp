// The player's keys: the keyboard and a finger's drag steer the same ship, together, in a
// whole game.
#include "app/player_keys.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/game_parts.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "shell/game_world.h"
#include "shell/run_game.h"

namespace {

using platform::FingerPoint;

// A game of seed 1 on the headless platform, its keys the player's, past the ship's run-in.
class PlayerKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.Start(backend, MakeGameParts(1), keys));
        Frames(64);
    }
    KeyState Frames(int count) {
        for (int i = 0; i < count; ++i) EXPECT_FALSE(run.Step().has_value());
        return lastKeys;
    }
    float shipX() const { return gameWorld->player->position.x; }

    platform::HeadlessBackend backend;
    KeyState lastKeys;
    KeySource player = PlayerKeys();
    KeySource keys = [this](const GameWorld& world, int frame) {
        return lastKeys = player(world, frame);
    };
    GameRun run;
};

TEST_F(PlayerKeysTest, AFingerDragSteersTheShipAndFires) {
    const float x = shipX();
    backend.touch(FingerPoint{300.0f, 300.0f});
    EXPECT_TRUE(Frames(1).keyZ);
    backend.touch(FingerPoint{340.0f, 300.0f});
    Frames(30);
    EXPECT_LT(std::fabs(shipX() - (x + 40.0f)), 1.5f) << shipX();
    backend.touch(std::nullopt);
    const KeyState lifted = Frames(1);
    EXPECT_FALSE(lifted.keyZ || lifted.right || lifted.left);
}

TEST_F(PlayerKeysTest, TheKeyboardSteersBesideIt) {
    backend.holdKeys(platform::KeySet{platform::PhysicalKey::ArrowRight});
    const float x = shipX();
    EXPECT_TRUE(Frames(4).right);
    EXPECT_EQ(shipX(), x + 4 * 3.5f);
    // A finger resting on the game fires; the held key still steers.
    backend.touch(FingerPoint{100.0f, 100.0f});
    const KeyState both = Frames(1);
    EXPECT_TRUE(both.right && both.keyZ);
    EXPECT_EQ(shipX(), x + 5 * 3.5f);
}

}  // namespace
