// The window-less backend that tests and tools run the game on.
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/picture.h"
#include "platform/platform.h"

namespace platform {
namespace {

TEST(HeadlessBackendTest, QuitAfterFrameLetsExactlyThatManyFramesRun) {
    const struct { int quitAfter, framesRun; } cases[] = {{0, 0}, {1, 1}, {3, 3}};
    for (const auto& c : cases) {
        HeadlessBackend backend;
        backend.quitAfterFrame(c.quitAfter);
        ASSERT_TRUE(backend.open());
        int ran = 0;
        while (ran < 10 && backend.processMessages()) ++ran;
        EXPECT_EQ(ran, c.framesRun);
        EXPECT_EQ(backend.framesStarted(), c.framesRun);
        EXPECT_FALSE(backend.processMessages());  // and it stays asked to quit
    }
    HeadlessBackend endless;
    ASSERT_TRUE(endless.open());
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(endless.processMessages());
}

TEST(HeadlessBackendTest, HeldInputsArriveWithTheMessagesStayUntilChangedAndCloseReleases) {
    HeadlessBackend backend;
    ASSERT_TRUE(backend.open());
    EXPECT_EQ(backend.held(), HeldInputs{});  // nothing before anything is held
    const HeldInputs held{KeySet{PhysicalKey::ArrowLeft}, PadSet{PadControl::South}};
    backend.hold(held);
    EXPECT_EQ(backend.held(), HeldInputs{});  // not before the next messages
    ASSERT_TRUE(backend.processMessages());
    EXPECT_EQ(backend.held(), held);
    ASSERT_TRUE(backend.processMessages());
    EXPECT_EQ(backend.held(), held);  // frames do not change them
    backend.holdKeys(KeySet{PhysicalKey::ArrowRight});
    ASSERT_TRUE(backend.processMessages());
    EXPECT_EQ(backend.held(),
              (HeldInputs{KeySet{PhysicalKey::ArrowRight}, PadSet{PadControl::South}}));
    backend.close();
    EXPECT_EQ(backend.held(), HeldInputs{});
    ASSERT_TRUE(backend.open());
    ASSERT_TRUE(backend.processMessages());
    EXPECT_EQ(backend.held(), HeldInputs{});
}

TEST(HeadlessBackendTest, ATapIsPressedForOneFrameAndNeverHeld) {
    HeadlessBackend backend;
    ASSERT_TRUE(backend.open());
    backend.tapKey(PhysicalKey::Digit4);
    ASSERT_TRUE(backend.processMessages());
    EXPECT_EQ(backend.pressed(), KeySet{PhysicalKey::Digit4});
    EXPECT_TRUE(backend.held().keys.empty());
    ASSERT_TRUE(backend.processMessages());
    EXPECT_TRUE(backend.pressed().empty());
}

TEST(HeadlessBackendTest, EveryClockReadAdvancesOneMillisecond) {
    HeadlessBackend backend;
    ASSERT_TRUE(backend.open());
    EXPECT_EQ(backend.nowMs(), 0);
    EXPECT_EQ(backend.nowMs(), 1);
    EXPECT_EQ(backend.peekMs(), 2);
    EXPECT_EQ(backend.peekMs(), 2);
    backend.advanceClock(10);
    EXPECT_EQ(backend.nowMs(), 12);
    // A busy wait for a 16 ms budget ends after exactly as many reads as it needs.
    const int start = backend.nowMs();
    int reads = 0;
    while (elapsedMs(backend.nowMs(), start) < 16) ++reads;
    EXPECT_EQ(reads, 15);
    // The clock wraps like a 32-bit one.
    backend.setClock(INT_MAX);
    EXPECT_EQ(backend.nowMs(), INT_MAX);
    EXPECT_EQ(backend.nowMs(), INT_MIN);
}

// A wait returns at once with the deadline, as a busy wait's last read would give it, and never
// turns the clock back.
TEST(HeadlessBackendTest, WaitsJumpToTheDeadline) {
    HeadlessBackend backend;
    backend.setClock(100);
    EXPECT_EQ(backend.waitUntil(116), 116);
    EXPECT_EQ(backend.nowMs(), 117);
    EXPECT_EQ(backend.waitUntil(50), 118);  // passed already: the time, read once
    EXPECT_EQ(backend.nowMs(), 119);
    backend.setClock(INT_MAX);
    EXPECT_EQ(backend.waitUntil(INT_MIN + 5), INT_MIN + 5);
}

TEST(HeadlessBackendTest, CountsPresentsAndOpensAfresh) {
    HeadlessBackend backend;
    const std::vector<Pixel> picture(std::size_t{kPictureWidth} * kPictureHeight);
    backend.quitAfterFrame(1);
    ASSERT_TRUE(backend.open());
    ASSERT_TRUE(backend.processMessages());
    backend.present(PictureView(picture.data(), picture.size()));
    EXPECT_EQ(backend.framesPresented(), 1);
    backend.close();
    ASSERT_TRUE(backend.open());
    EXPECT_EQ(backend.openCount(), 2);
    EXPECT_EQ(backend.closeCount(), 1);
    EXPECT_EQ(backend.framesPresented(), 0);
    EXPECT_TRUE(backend.processMessages());  // the quit point counts from the new start
}

}  // namespace
}  // namespace platform
