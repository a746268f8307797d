// Watching a replay: the speed keys, the title, and the check as the game plays.
#include "app/replay_viewer.h"

#include <gtest/gtest.h>

#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "support/recorded_game.h"

namespace {

using testing_support::RecordHeadless;

// Starts and shuts down the platform round each test, because key messages pass through its shared
// state. Each test also gets a fresh backend and a speed of 1x.
class ReplaySpeedTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::startUp(backend)); }
    void TearDown() override { platform::shutDown(); }
    // A frame's messages in which these keys were tapped.
    void Tap(std::initializer_list<platform::PhysicalKey> keys) {
        // Taps wait in the backend until processMessages, so all the keys given arrive in the same
        // frame.
        for (const platform::PhysicalKey key : keys) backend.tapKey(key);
        platform::processMessages();
    }

    platform::HeadlessBackend backend;
    ReplaySpeed speed;
};

TEST_F(ReplaySpeedTest, EachSpeedKeySetsItsSpeed) {
    EXPECT_EQ(speed.name(), "1x");
    struct Step {
        // The list only refers to its keys, which live as long as the steps array; a Step copied
        // out of the test would be left pointing at nothing.
        std::initializer_list<platform::PhysicalKey> tapped;
        bool changes;
        const char* name;
    };
    using enum platform::PhysicalKey;
    // The steps run in order, each from the speed the last one left. Tapping 2 at 2x is therefore
    // no change, and keys that set no speed leave it at "fastest".
    const Step steps[] = {
        {{Digit2}, true, "2x"}, {{}, false, "2x"},           {{Digit2}, false, "2x"},
        {{Digit8}, true, "8x"}, {{Digit0}, true, "fastest"}, {{KeyZ, ArrowUp}, false, "fastest"},
        {{Digit4}, true, "4x"}, {{Digit1}, true, "1x"},
    };
    for (const Step& step : steps) {
        Tap(step.tapped);
        EXPECT_EQ(speed.ReadKeys(), step.changes) << step.name;
        EXPECT_EQ(speed.name(), step.name);
    }
    Tap({platform::PhysicalKey::Digit0});
    speed.ReadKeys();
    // 0 stands for the fastest speed and is not a number of frames, so it must not be used as a
    // divisor.
    EXPECT_EQ(speed.framesPerShow(), 0);
}

// A key held down, not tapped, counts once: in the frame it went down.
TEST_F(ReplaySpeedTest, AHeldKeyIsNotAPress) {
    backend.holdKeys(platform::KeySet{platform::PhysicalKey::Digit8});
    platform::processMessages();
    EXPECT_FALSE(speed.ReadKeys());
    EXPECT_EQ(speed.name(), "1x");
}

TEST(ReplayTitleTest, SaysTheSpeedTheFrameAndTheKeys) {
    EXPECT_EQ(ReplayTitle(ReplaySpeed{}, 61, 3511),
              "Vantel replay: 1x, frame 61 of 3511 (keys 1 2 4 8 0 set the speed)");
}

class WatchReplayTest : public ::testing::Test {
protected:
    // Recorded once and shared by the suite's tests, so a test that alters the replay must work on
    // a copy.
    static void SetUpTestSuite() { closed = new Replay(RecordHeadless(3, InputScript{}, 650)); }
    static void TearDownTestSuite() { delete closed; }
    static inline Replay* closed = nullptr;
    platform::HeadlessBackend backend;
};

TEST_F(WatchReplayTest, PlaysTheWholeReplayAtItsPaceAndVerifiesIt) {
    const WatchResult result = WatchReplay(backend, *closed);
    // This tells whether the watcher closed the window, not how the recorded game ended: that one
    // did end as closed, as the verdict below says.
    EXPECT_FALSE(result.closed);
    EXPECT_EQ(result.frames, 650);
    EXPECT_TRUE(result.verdict.verified) << result.verdict.message;
    EXPECT_EQ(result.verdict.message, "verified: closed after 650 frames");
    // At 1x every frame is shown, and the title follows it.
    EXPECT_EQ(backend.framesPresented(), 650);
    // The last title names frame 610 although 650 were played, so it is not rewritten every frame.
    // 610 is ten times 61, and the next multiple, 671, lies past the end.
    EXPECT_EQ(backend.title(), ReplayTitle(ReplaySpeed{}, 610, 650));
}

TEST_F(WatchReplayTest, StopsAtTheFirstFrameThatDiffers) {
    Replay changed = *closed;
    // Flipping one bit is sure to change the hash, whatever its value. The second hash belongs to
    // frame 600, so the first still matches and playback gets that far.
    changed.hashes[1] ^= 1;
    const WatchResult result = WatchReplay(backend, changed);
    EXPECT_EQ(result.frames, 600);
    EXPECT_FALSE(result.verdict.verified);
    // rfind from position 0 can match only at the start, so this checks the beginning of the
    // message and leaves the rest free.
    EXPECT_EQ(result.verdict.message.rfind("differs at frame 600", 0), 0u)
        << result.verdict.message;
}

TEST_F(WatchReplayTest, ClosingTheWindowStopsWatching) {
    // Set beforehand, because WatchReplay returns only when watching is over.
    backend.quitAfterFrame(100);
    const WatchResult result = WatchReplay(backend, *closed);
    EXPECT_TRUE(result.closed);
    EXPECT_EQ(result.frames, 100);
}

}  // namespace
