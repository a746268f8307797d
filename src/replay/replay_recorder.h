// Records a game as it is played: its keys frame by frame and the hashes of its state.
#pragma once

#include <cstdint>
#include <string>

#include "replay/replay_file.h"
#include "shell/game_world.h"
#include "shell/run_game.h"

class ReplayRecorder {
public:
    // `gameVersion` and `platform` are written for people; they change nothing in the game.
    ReplayRecorder(std::uint32_t seed, std::string gameVersion, std::string platform);

    // Every frame, right after its drawing (a frame observer's place).
    void Observe(const GameWorld& world, const FrameReport& frame);
    // The frames observed so far.
    std::int64_t frames() const { return replay_.keys.frameCount(); }
    // The replay of the game so far, which ended in `end` with its world as the last frame left
    // it; `recordedAt` in seconds since 1970 UTC.
    Replay Finish(const GameWorld& world, GameEnd end, std::int64_t recordedAt) const;

private:
    Replay replay_;
};
