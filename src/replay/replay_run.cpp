/*
 * Plays one replay on a backend: run_ runs the frames, check_ sees each one through the frame
 * observer, and going decides before each step whether another follows.
 */
#include "replay/replay_run.h"

#include <utility>

#include "shell/game_world.h"

// The frame observer captures this, so a ReplayRun must stay at its address: a run_ copied or
// moved elsewhere would still report to this one's check_.
ReplayRun::ReplayRun(const Replay& replay, FrameObserver observer, Stop stop)
    : replay_(replay),
      check_(replay),
      stop_(stop),
      run_([this, observer = std::move(observer)](const FrameReport& frame) {
          check_.Observe(*gameWorld, frame);
          if (observer) observer(frame);
      }) {}

bool ReplayRun::Start(platform::Backend& backend, const GameParts& parts, KeySource keys) {
    end_.reset();
    return run_.Start(backend, parts, keys ? std::move(keys) : check_.Keys());
}

bool ReplayRun::going() const {
    if (!run_.running()) return false;
    return stop_ == Stop::AtLastFrame ? frames() < replay_.frames : !check_.Finished(frames());
}

std::optional<GameEnd> ReplayRun::Step() {
    end_ = run_.Step();
    return end_;
}

GameOutcome ReplayRun::Play(platform::Backend& backend, const GameParts& parts, KeySource keys) {
    if (!Start(backend, parts, std::move(keys))) return outcome();
    while (going()) Step();
    Finish();
    return outcome();
}
