// How the games of a vantel-sim run go: where --frames and --quit-at stop them, how they ended,
// and the lines that report it (the figures of --stats and the closing summary).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/run_game.h"
#include "sim/process_memory.h"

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

// Counts the games by their trace ends ("won", "lost", "quit", "limit") and adds up their
// frames.
class RunTally {
public:
    void Add(const std::string& end, int frames) {
        ++ends_[end];
        frames_ += frames;
    }

    int games() const;
    // Games that ended so; 0 for an end none had.
    int count(const std::string& end) const;
    std::int64_t frames() const { return frames_; }

private:
    std::map<std::string, int> ends_;
    std::int64_t frames_ = 0;
};

// "game I seed S end END frames N rss_kib R peak_rss_kib P".
std::string StatsGameLine(int game, std::uint32_t seed, const std::string& end, int frames,
                          const ProcessMemory& memory);
// "run games G won W lost L quit Q limit M frames N rss_kib R peak_rss_kib P".
std::string StatsRunLine(const RunTally& tally, const ProcessMemory& memory);

// "vantel-sim: " and how the games ended, their frames and seeds, then what the run wrote
// ("the trace to t.jsonl", ...), for example "vantel-sim: won after 3511 frames, seed 1".
std::string SummaryLine(const RunTally& tally, std::uint32_t firstSeed,
                        const std::vector<std::string>& wrote);
