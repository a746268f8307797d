// Where --frames and --quit-at stop the games of a vantel-sim run.
#pragma once

#include <cstdint>
#include <optional>

#include "shell/run_game.h"

// --frames bounds the whole run, whatever the number of games; --quit-at each game. Asked
// with the frames the run has played before the game in question.
class RunLimits {
public:
    RunLimits(std::optional<int> maxFrames, std::optional<int> quitAt)
        : maxFrames_(maxFrames), quitAt_(quitAt) {}

    // Whether game `game` (1 for the first) starts: the first always does, so that --frames 0
    // still ends one game, at once.
    bool AllowsGame(int game, std::int64_t framesRun) const;
    // The frame after which the window asks the game to quit, -1 for never: whichever of the
    // run's frames left and --quit-at comes first.
    int QuitAfter(std::int64_t framesRun) const;
    // Whether the game ended because the run's frames ran out, --frames winning a tie with
    // --quit-at: its end is then "limit".
    bool Stopped(const GameOutcome& outcome, std::int64_t framesRun) const;

private:
    // Frames of the run left for a game; nothing without --frames.
    std::optional<std::int64_t> FramesLeft(std::int64_t framesRun) const;

    std::optional<int> maxFrames_;
    std::optional<int> quitAt_;
};
