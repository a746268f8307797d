// Plays a replay's keys into a game and checks, at each kept hash, that the game goes the way it
// went when it was recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "replay/replay_file.h"
#include "shell/game_world.h"
#include "shell/key_source.h"
#include "shell/run_game.h"

class ReplayCheck {
public:
    // The replay must outlive the check and every key source it hands out.
    explicit ReplayCheck(const Replay& replay);

    // The recorded keys, frame by frame; none past the last frame.
    KeySource Keys() const;
    // Every frame, right after its drawing (a frame observer's place).
    void Observe(const GameWorld& world, const FrameReport& frame);
    // The first hashed frame whose state differs from the recording's; the run should stop.
    std::optional<std::int64_t> firstDifference() const { return firstDifference_; }
    // Whether a run that has run `frames` frames, its game not ended, should stop: past the
    // replay's last frame (a closed game ends there), or gone another way.
    bool Finished(std::int64_t frames) const {
        return frames >= replay_.frames || firstDifference_.has_value();
    }

    // After the run: `end` is how the game ended, none when it was still going after the
    // replay's last frame (so that a closed game ends there), and `frames` the frames run.
    // Verified: "verified: won after 3511 frames"; else what went otherwise.
    struct Verdict {
        bool verified = false;
        std::string message;
    };
    Verdict Judge(std::optional<GameEnd> end, std::int64_t frames) const;

private:
    const Replay& replay_;
    std::size_t nextHash_ = 0;
    std::vector<std::int64_t> hashedFrames_;
    std::optional<std::int64_t> firstDifference_;
};
