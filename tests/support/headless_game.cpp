/*
 * Runs the game without a window for tests, either as one whole game on a backend local to the
 * call, or as a started platform whose gameWorld the fixture clears before shutting down.
 */
#include "support/headless_game.h"

namespace testing_support {

GameOutcome RunHeadless(const GameParts& parts, const KeyScript& keys,
                        const FrameObserver& observer, int quitAfterFrame) {
    platform::HeadlessBackend backend;
    backend.quitAfterFrame(quitAfterFrame);
    KeySource source;
    // The lambda refers to keys without copying, so it must not outlive this call.
    if (keys) source = [&keys](const GameWorld&, int frame) { return keys(frame); };
    return RunGame(backend, parts, source, observer);
}

void WorldTest::SetUp() {
    gameWorld.reset();
    ASSERT_TRUE(StartPlatform(backend));
}

void WorldTest::TearDown() {
    gameWorld.reset();
    StopPlatform();
}

GameWorld& WorldTest::MakeWorld(std::unique_ptr<UnitBase> player,
                                std::unique_ptr<StageBase> stage) {
    // Destroys the old world first; assignment alone would build the new one while the old still
    // lived.
    gameWorld.reset();
    gameWorld = std::make_unique<GameWorld>(std::move(player), std::move(stage), 0, 0);
    return *gameWorld;
}

}  // namespace testing_support
