// The game's frame times for a caller that the browser wakes once per display frame.
#pragma once

// Says, at each wake-up, how many game frames are due by the 16, 17, 16 ms budgets
// (FrameBudgetMs) on the millisecond clock, so that the game keeps its own rate whatever the
// display's. Frames are due on one timeline from the start, so a wake-up a little late does
// not delay the frames after it. After a stall (a hidden tab, a busy machine) at most
// kMaxFramesPerWake are due at once and the rest of the lost time is dropped: the timeline
// starts again from the last of them, as the desktop's wait drops a late frame's excess.
class FrameSchedule {
public:
    static constexpr int kMaxFramesPerWake = 2;

    // Frame 1 is due at startMs.
    explicit FrameSchedule(int startMs) : nextDueMs_(startMs) {}

    // How many frames are due at nowMs (0 to kMaxFramesPerWake); they count as run.
    int Due(int nowMs);

    // The frame that comes next (1 for the first) and the time it is due.
    int nextFrame() const { return nextFrame_; }
    int nextDueMs() const { return nextDueMs_; }
    // Frames that were due but given up by the cap, since the start.
    long long droppedFrames() const { return droppedFrames_; }

private:
    int nextDueMs_;
    int nextFrame_ = 1;
    long long droppedFrames_ = 0;
};
