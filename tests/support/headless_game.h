// Test helpers: a started headless platform with a fresh world, and whole games run headless.
#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/headless_backend.h"
#include "shell/game_world.h"
#include "shell/run_game.h"

namespace testing_support {

// The keys a scripted player holds in a frame (1 for the first).
using KeyScript = std::function<KeyState(int frame)>;

// Runs a whole game through the real frame loop on a headless backend. quitAfterFrame >= 0
// makes the window messages ask to quit before frame quitAfterFrame + 1.
GameOutcome RunHeadless(const GameParts& parts, const KeyScript& keys = {},
                        const FrameObserver& observer = {}, int quitAfterFrame = -1);

// A started headless platform and a fresh gameWorld, for tests that call objects directly
// and read the canvas. The world goes before the platform shuts down.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces gameWorld with one around these (a plain unit and a seeded plain stage by default).
    GameWorld& MakeWorld(std::unique_ptr<UnitBase> player = std::make_unique<UnitBase>(),
                         std::unique_ptr<StageBase> stage = std::make_unique<StageBase>(1u));

    platform::HeadlessBackend backend;
};

}  // namespace testing_support
