// One replay played as a game: the run on a backend, the replay's keys, its check at each kept
// hash, and where the run stops. Checking a replay, watching one in the window or the page,
// and vantel-sim's --replay all play it so.
#pragma once

#include <optional>

#include "replay/replay_check.h"
#include "replay/replay_file.h"
#include "shell/key_source.h"
#include "shell/run_game.h"

namespace platform {
class Backend;
}

class ReplayRun {
public:
    // Where a game that goes another way stops: at the first kept hash that differs, or, for
    // a trace that shows what followed, at the replay's last frame like any other.
    enum class Stop { AtDifference, AtLastFrame };

    // The replay must outlive the run. `observer`, if given, sees every frame after the check.
    explicit ReplayRun(const Replay& replay, FrameObserver observer = {},
                       Stop stop = Stop::AtDifference);

    // Starts the replay's game (`parts`, made with the replay's seed) on the backend, its keys
    // from the replay, or from `keys` if given. False when the platform cannot start.
    bool Start(platform::Backend& backend, const GameParts& parts, KeySource keys = {});
    // Whether the run takes another frame: it is going, its game has not ended, the replay's
    // last frame has not run (a closed game is still going there, and stops), and nothing has
    // differed (unless it stops at the last frame).
    bool going() const;
    // Runs the next frame; how the game ended, when this frame ended it.
    std::optional<GameEnd> Step();
    // Start, every frame while going, Finish: the outcome (NoPlatform if it could not start;
    // Quit when the run stopped itself).
    GameOutcome Play(platform::Backend& backend, const GameParts& parts, KeySource keys = {});
    // Shows the last frame run.
    void Show() const { run_.Show(); }
    // Ends the run if it is going: images released, platform shut down.
    void Finish() { run_.Finish(); }

    // The replay's own keys, frame by frame.
    KeySource Keys() const { return check_.Keys(); }
    bool running() const { return run_.running(); }
    const GameOutcome& outcome() const { return run_.outcome(); }
    int frames() const { return run_.outcome().frames; }
    const ReplayCheck& check() const { return check_; }
    // How the run went against the recording: its game's end (none if the run stopped
    // itself) and its frames.
    ReplayCheck::Verdict Judge() const { return check_.Judge(end_, frames()); }

private:
    const Replay& replay_;
    ReplayCheck check_;
    Stop stop_;
    GameRun run_;
    std::optional<GameEnd> end_;
};
