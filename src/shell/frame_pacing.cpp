#include "shell/frame_pacing.h"

#include <cstdint>

#include "platform/platform.h"

namespace {

// The clock's time `ms` after `time`, wrapping as the clock does.
int Later(int time, int ms) {
    return static_cast<int>(static_cast<std::uint32_t>(time) + static_cast<std::uint32_t>(ms));
}

}  // namespace

int FrameBudgetMs(int frame) {
    return 16 + (frame % 3) / 2;
}

void FramePacer::Wait(int frame) {
    lastTime_ = platform::waitUntil(Later(lastTime_, FrameBudgetMs(frame)));
}

int FrameSchedule::Due(int nowMs) {
    int due = 0;
    while (due < kMaxFramesPerWake && platform::elapsedMs(nowMs, nextDueMs_) >= 0) {
        nextDueMs_ = Later(nextDueMs_, FrameBudgetMs(nextFrame_));
        ++nextFrame_;
        ++due;
    }
    // Still behind: the frames due by now are given up (and counted), and the last frame run
    // counts as run on time now.
    if (platform::elapsedMs(nowMs, nextDueMs_) >= 0) {
        for (int frame = nextFrame_, dueMs = nextDueMs_; platform::elapsedMs(nowMs, dueMs) >= 0;
             dueMs = Later(dueMs, FrameBudgetMs(frame)), ++frame) {
            ++droppedFrames_;
        }
        nextDueMs_ = Later(nowMs, FrameBudgetMs(nextFrame_ - 1));
    }
    return due;
}
