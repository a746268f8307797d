/*
 * Works out from the frames already run how many a game may still play, and whether that limit was
 * what ended it.
 */
#include "sim/run_limits.h"

bool RunLimits::AllowsGame(int game, std::int64_t framesRun) const {
    const auto left = FramesLeft(framesRun);
    return game == 1 || !left || *left > 0;
}

int RunLimits::QuitAfter(std::int64_t framesRun) const {
    std::int64_t quitAfter = quitAt_ ? *quitAt_ : -1;
    const auto left = FramesLeft(framesRun);
    // With 100 frames allowed, 70 run and --quit-at 50, 30 are left, so the game quits after 30.
    if (left && (quitAfter < 0 || *left <= quitAfter)) quitAfter = *left;
    return static_cast<int>(quitAfter);
}

bool RunLimits::Stopped(const GameOutcome& outcome, std::int64_t framesRun) const {
    const auto left = FramesLeft(framesRun);
    return outcome.end == GameEnd::Quit && left && outcome.frames == *left;
}

std::optional<std::int64_t> RunLimits::FramesLeft(std::int64_t framesRun) const {
    if (!maxFrames_) return std::nullopt;
    return *maxFrames_ - framesRun;
}
