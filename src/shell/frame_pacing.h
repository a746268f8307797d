// When frames run: the game's 16, 17, 16 ms budgets, and the two ways a platform keeps them.
//
// The desktop owns its loop and waits between frames itself (FramePacer). The page cannot
// wait: the browser wakes it once per display frame, and it runs the frames due by then
// (FrameSchedule). Both count the same budgets, so the game runs at its own rate either way.
#pragma once

// The wait that follows frame `frame` (1 for the first), in ms: 16, 17, 16, 16, 17, 16, ...,
// 49 ms for every three frames.
int FrameBudgetMs(int frame);

// The desktop's rule, the game's own: each budget counts from the end of the previous wait, so
// a frame's own work counts against it; a late frame is not waited on and its excess is not
// carried over. The wait itself is the backend's (platform::waitUntil): the game's loop
// busy-polls the clock and never sleeps.
class FramePacer {
public:
    explicit FramePacer(int startMs) : lastTime_(startMs) {}

    // Waits until the budget of `frame` has passed since the previous wait ended.
    void Wait(int frame);

private:
    int lastTime_;
};

// The page's rule. The display wakes the page at its own rate (60, 120, 144 Hz, or slower on
// a busy phone), so the page asks at each wake how many game frames are due. Frames are due on
// one timeline from the start, so a wake a little late does not delay the frames after it.
// After a stall (a hidden tab, a busy machine) at most kMaxFramesPerWake are due at once and
// the rest of the lost time is dropped: the timeline starts again from the last of them, as
// the desktop's wait drops a late frame's excess.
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
