// The two pacing rules: the desktop's wait between frames, and the page's frames due at each
// display frame.
#include "shell/frame_pacing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace {

// `ms` after `time` on the wrapping 32-bit clock.
int After(int time, int ms) {
    return static_cast<int>(static_cast<std::uint32_t>(time) + static_cast<std::uint32_t>(ms));
}

struct WakeCase {
    std::string name;
    int startMs;
    std::vector<int> wakesAfterStart;  // ms after startMs
    std::vector<int> due;
    long long dropped;  // given up by the cap, in all
};

// A stall of half a second runs two frames and gives up the rest of those due by then: frame 31
// is due at 490 ms (frame n at (n - 1) * 49 / 3 ms), 32 only at 506.
TEST(FrameScheduleTest, CountsTheFramesTheCapGivesUp) {
    FrameSchedule schedule(0);
    EXPECT_EQ(schedule.Due(0), 1);
    EXPECT_EQ(schedule.Due(16), 1);
    EXPECT_EQ(schedule.droppedFrames(), 0);
    EXPECT_EQ(schedule.Due(500), 2);
    EXPECT_EQ(schedule.droppedFrames(), 31 - 4);
    // On time again, nothing more is given up.
    EXPECT_EQ(schedule.Due(516), 1);
    EXPECT_EQ(schedule.droppedFrames(), 31 - 4);
}

TEST(FrameScheduleTest, DueFramesAtEachWake) {
    const std::vector<WakeCase> cases = {
        {"on time", 0, {0, 16, 33, 49, 65}, {1, 1, 1, 1, 1}, 0},
        {"before the start", 100, {-5, 0}, {0, 1}, 0},
        {"early wakes run nothing", 0, {0, 8, 15, 16, 24, 32, 33}, {1, 0, 0, 1, 0, 0, 1}, 0},
        // A wake 1 ms late leaves the next frame's time where it was.
        {"late wake keeps the timeline", 0, {0, 17, 33, 49}, {1, 1, 1, 1}, 0},
        {"one frame behind catches up", 0, {0, 33, 49}, {1, 2, 1}, 0},
        // Frames 2 and 3 run at 49 ms, when frame 4 is due to the millisecond: it is given up,
        // and frame 4 runs one budget later, at 65.
        {"two behind, the third due on the wake", 0, {0, 49, 65}, {1, 2, 1}, 1},
        // After a stall two frames run and the next is one budget (frame 3's, 16) later.
        {"stall drops the lost time", 0, {0, 500, 501, 515, 516, 532}, {1, 2, 0, 0, 1, 1}, 28},
        {"stall before the first frame", 0, {1000, 1016, 1017}, {2, 0, 1}, 60},
        {"clock wraps", INT_MAX - 20, {0, 16, 33, 49}, {1, 1, 1, 1}, 0},
        {"clock wraps past zero", -10, {0, 16, 33}, {1, 1, 1}, 0},
    };
    for (const WakeCase& c : cases) {
        FrameSchedule schedule(c.startMs);
        std::vector<int> due;
        for (const int wake : c.wakesAfterStart)
            due.push_back(schedule.Due(After(c.startMs, wake)));
        EXPECT_EQ(due, c.due) << c.name;
        EXPECT_EQ(schedule.droppedFrames(), c.dropped) << c.name;
    }
}

// Display frames of any rate run the game at its own 3 frames per 49 ms: frame 613 is due at
// 204 * 49 = 9996 ms, so 612 or 613 frames run in the first 10 s, as the last wake falls.
TEST(FrameScheduleTest, AnyDisplayRateRunsTheGameAtItsOwnRate) {
    for (const double hz : {50.0, 59.94, 60.0, 75.0, 120.0, 144.0}) {
        FrameSchedule schedule(0);
        int frames = 0;
        int most = 0;
        for (int wake = 0;; ++wake) {
            const int now = static_cast<int>(wake * 1000.0 / hz);
            if (now > 10000) break;
            const int due = schedule.Due(now);
            frames += due;
            most = due > most ? due : most;
        }
        EXPECT_TRUE(frames == 612 || frames == 613) << hz << " Hz: " << frames;
        EXPECT_LE(most, FrameSchedule::kMaxFramesPerWake) << hz << " Hz";
    }
}

// The desktop's budgets count from the end of the previous wait: a frame whose work overran
// its budget is not waited on, and the next budget starts when it ended.
TEST(FramePacerTest, EachBudgetCountsFromTheEndOfThePreviousWait) {
    const struct {
        int workMs;    // the frame's own work, before its wait
        int endsAtMs;  // when its wait ends
    } frames[] = {
        {0, 16},    // frame 1: 16 ms
        {5, 33},    // frame 2: 17 ms, its work inside them
        {40, 74},   // frame 3: its work ends 25 ms after its budget, and no wait follows
        {0, 90},    // frame 4: 16 ms from when frame 3 ended, nothing carried over
        {16, 107},  // frame 5: its work fills its 17 ms to the end
    };
    platform::HeadlessBackend backend;
    ASSERT_TRUE(platform::startUp(backend));
    backend.setClock(0);
    FramePacer pacer(0);
    int frame = 1;
    for (const auto& f : frames) {
        backend.advanceClock(f.workMs);
        pacer.Wait(frame);
        // The wait's last read of the clock is when it ended.
        EXPECT_EQ(backend.peekMs(), f.endsAtMs + 1) << "frame " << frame;
        ++frame;
    }
    platform::shutDown();
}

TEST(FramePacerTest, KeepsTheBudgetsAcrossTheClockWrapping) {
    platform::HeadlessBackend backend;
    ASSERT_TRUE(platform::startUp(backend));
    backend.setClock(INT_MAX - 10);
    FramePacer pacer(INT_MAX - 10);
    pacer.Wait(1);
    EXPECT_EQ(backend.peekMs(), After(INT_MAX - 10, 17));
    pacer.Wait(2);
    EXPECT_EQ(backend.peekMs(), After(INT_MAX - 10, 34));
    platform::shutDown();
}

}  // namespace
