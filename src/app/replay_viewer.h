// Watching a replay in the window: the recorded game at the speed the player picks, checked
// as it passes each kept hash.
#pragma once

#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "replay/replay_check.h"
#include "replay/replay_file.h"

// The speed keys: 1, 2, 4 and 8 play at that many times the game's pace, 0 as fast as it goes.
class ReplaySpeed {
public:
    // Frames per shown frame; 0: as fast as it goes.
    int framesPerShow() const { return framesPerShow_; }
    // "1x", "2x", "4x", "8x" or "fastest".
    std::string name() const;
    // Takes the speed of a speed key pressed in the last frame's messages; true when the
    // speed changed.
    bool ReadKeys();

private:
    int framesPerShow_ = 1;
};

struct WatchResult {
    bool closed = false;    // the player closed the window before the end
    bool noWindow = false;  // the window could not open
    std::int64_t frames = 0;
    ReplayCheck::Verdict verdict;
};

// Plays the replay in the backend's window until it ends, differs or the window is closed.
WatchResult WatchReplay(platform::Backend& backend, const Replay& replay);

// "Vantel replay: 2x, frame 1234 of 3511 (keys 1 2 4 8 0 set the speed)".
std::string ReplayTitle(const ReplaySpeed& speed, std::int64_t frame, std::int64_t frames);
