// Replays played headless, as fast as they go: checking one, and recording a game.
#pragma once

#include <functional>

#include "replay/replay_check.h"
#include "replay/replay_file.h"

// Plays the replay's game on a headless backend and checks it, stopping at the first frame that
// differs. `observer`, if given, sees every frame played (for a trace or a capture).
ReplayCheck::Verdict VerifyReplay(const Replay& replay, const FrameObserver& observer = {});
