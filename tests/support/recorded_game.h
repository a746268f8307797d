// A game played headless and recorded as the desktop records one, for tests of replays. For
// suites that link the whole game.
#pragma once

#include <cstdint>

#include "app/game_parts.h"
#include "support/headless_game.h"
#include "replay/replay_recorder.h"

namespace testing_support {

// Plays seed and keys; a game still going after `closeAfter` frames is closed there, as by the
// window (negative: never).
inline Replay RecordHeadless(std::uint32_t seed, const InputScript& keys, int closeAfter = -1) {
    ReplayRecorder recorder(seed, "test", "linux");
    const GameOutcome outcome = RunHeadless(
        MakeGameParts(seed), [&](int frame) { return keys.KeysAt(frame); },
        [&](const FrameReport& frame) { recorder.Observe(*gameWorld, frame); }, closeAfter);
    Replay replay = recorder.Finish(*gameWorld, outcome.end, 1'797'000'000);
    gameWorld.reset();
    return replay;
}

}  // namespace testing_support
