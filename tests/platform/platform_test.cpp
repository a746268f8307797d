// The free functions the game calls: start-up and shutdown, keys, the clock and present.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/headless_backend.h"

namespace platform {
namespace {

// A backend that cannot open, like a machine without a display.
class UnopenableBackend final : public Backend {
public:
    // The attempt is counted even though it fails, which lets a test check that startUp tried
    // exactly once.
    bool open() override {
        ++opens;
        return false;
    }
    void close() override { ++closes; }
    // From here on the answers differ from the defaults the test expects. A call that still
    // reached this backend after the failed open would show as every key held, or as a clock of 77
    // instead of 0.
    bool processMessages() override { return true; }
    HeldInputs held() const override { return {KeySet::all(), PadSet::all()}; }
    KeySet pressed() const override { return KeySet::all(); }
    int nowMs() override { return 77; }
    void present(PictureView) override { ++presents; }

    int opens = 0, closes = 0, presents = 0;
};

class PlatformTest : public ::testing::Test {
protected:
    // The free functions keep using the started backend between calls, so it is shut down before
    // this fixture and its backend are destroyed. A second shutDown does nothing, so tests may
    // also call it themselves. A backend local to a test body is gone before this runs and must be
    // shut down there.
    void TearDown() override { shutDown(); }

    HeadlessBackend backend;
    const std::vector<Pixel> black =
        std::vector<Pixel>(std::size_t{kPictureWidth} * kPictureHeight, 0xFF000000u);
    // The view is built from black's pointer and size, so black must stay declared above it:
    // members are initialised in declaration order.
    const PictureView picture{black.data(), black.size()};
};

TEST_F(PlatformTest, StartUpOpensAndShutDownClosesTheBackend) {
    ASSERT_TRUE(startUp(backend));
    EXPECT_TRUE(backend.isOpen());
    shutDown();
    EXPECT_FALSE(backend.isOpen());
    EXPECT_EQ(backend.closeCount(), 1);
    shutDown();  // nothing open: nothing happens
    EXPECT_EQ(backend.closeCount(), 1);
}

TEST_F(PlatformTest, WithoutABackendEverythingHasItsQuietDefault) {
    UnopenableBackend broken;
    EXPECT_FALSE(startUp(broken));
    EXPECT_EQ(broken.opens, 1);
    EXPECT_FALSE(processMessages());
    EXPECT_EQ(heldInputs(), HeldInputs{});
    EXPECT_TRUE(pressedKeys().empty());
    EXPECT_EQ(nowMs(), 0);
    present(picture);
    EXPECT_EQ(broken.presents, 0);
    shutDown();
    // A backend whose open failed was never taken on, so shutDown has nothing to close.
    EXPECT_EQ(broken.closes, 0);
}

TEST_F(PlatformTest, KeysClockAndPresentGoToTheBackend) {
    ASSERT_TRUE(startUp(backend));
    const HeldInputs held{KeySet{PhysicalKey::KeyZ}, PadSet{PadControl::StickUp}};
    // Both inputs are set before processMessages because the headless backend delivers them only
    // with the next messages.
    backend.hold(held);
    backend.tapKey(PhysicalKey::Digit8);
    ASSERT_TRUE(processMessages());
    EXPECT_EQ(heldInputs(), held);
    EXPECT_EQ(pressedKeys(), KeySet{PhysicalKey::Digit8});
    backend.holdKeys(KeySet{PhysicalKey::ArrowUp});
    ASSERT_TRUE(processMessages());
    EXPECT_EQ(heldInputs().keys, KeySet{PhysicalKey::ArrowUp});
    // The tap was over after one round of messages, while the held keys changed only because
    // holdKeys replaced them.
    EXPECT_TRUE(pressedKeys().empty());

    const int first = nowMs();
    EXPECT_EQ(nowMs(), first + 1);
    present(picture);
    present(picture);
    EXPECT_EQ(backend.framesPresented(), 2);
}

TEST_F(PlatformTest, StartingAgainWhileOpenClosesTheFirstBackend) {
    HeadlessBackend second;
    ASSERT_TRUE(startUp(backend));
    ASSERT_TRUE(startUp(second));
    EXPECT_FALSE(backend.isOpen());
    EXPECT_TRUE(second.isOpen());
    // Needed in the body: second is destroyed before TearDown runs.
    shutDown();
    EXPECT_FALSE(second.isOpen());
}

// A backend's own clock, which moves on 3 ms at each read, with the wait every backend has
// unless it brings its own.
class SteppingClock final : public Backend {
public:
    bool open() override { return true; }
    void close() override {}
    bool processMessages() override { return true; }
    HeldInputs held() const override { return {}; }
    KeySet pressed() const override { return {}; }
    int nowMs() override {
        ++reads;
        const int now = clock;
        // The sum is made in unsigned because signed overflow is undefined. From INT_MAX - 1 the
        // next reading is INT_MIN + 1, then INT_MIN + 4.
        clock = static_cast<int>(static_cast<unsigned>(clock) + 3u);  // wrapping as clocks do
        return now;
    }
    void present(PictureView) override {}

    int clock = 0;
    int reads = 0;
};

TEST(BackendWaitTest, BusyPollsTheClockUntilTheDeadline) {
    // endsAt is the first reading at or past the deadline, not the deadline itself: in steps of 3
    // from 0, a wait until 10 ends at 12.
    const struct {
        int clock, deadline, endsAt, reads;
    } cases[] = {
        {0, 10, 12, 5},                              // 0, 3, 6, 9, 12
        {0, 0, 0, 1},                                // due now: one read
        {20, 10, 20, 1},                             // passed: one read, no waiting
        {INT_MAX - 1, INT_MIN + 3, INT_MIN + 4, 3},  // across the wrap
    };
    for (const auto& c : cases) {
        SteppingClock backend;
        backend.clock = c.clock;
        EXPECT_EQ(backend.waitUntil(c.deadline), c.endsAt) << c.clock << " to " << c.deadline;
        EXPECT_EQ(backend.reads, c.reads) << c.clock << " to " << c.deadline;
    }
}

TEST_F(PlatformTest, WaitingGoesToTheBackend) {
    EXPECT_EQ(waitUntil(10), 0);  // nothing open
    ASSERT_TRUE(startUp(backend));
    backend.setClock(3);
    EXPECT_EQ(waitUntil(19), 19);
}

struct ElapsedCase {
    int now, since, expected;
};

TEST(ElapsedMsTest, WrapsAroundWithoutOverflow) {
    // Signed overflow is not allowed in a constant expression, so compiling this shows that the
    // subtraction has none. From INT_MAX - 10 it is 11 steps to INT_MIN and 5 more to the end, 16
    // in all.
    static_assert(elapsedMs(INT_MIN + 5, INT_MAX - 10) == 16);
    // Results are the difference modulo 2^32 read as signed. A gap of exactly 2^31, from INT_MIN
    // to 0, therefore comes out as INT_MIN, and one of 2^32 - 1 as -1.
    const ElapsedCase cases[] = {{10, 5, 5},
                                 {5, 10, -5},
                                 {INT_MIN + 5, INT_MAX - 10, 16},
                                 {0, INT_MIN, INT_MIN},
                                 {INT_MAX, INT_MIN, -1},
                                 {INT_MIN, INT_MAX, 1},
                                 {-3, -20, 17}};
    for (const ElapsedCase& c : cases) {
        EXPECT_EQ(elapsedMs(c.now, c.since), c.expected) << c.now << " - " << c.since;
    }
}

}  // namespace
}  // namespace platform
