// The vantel-sim trace (docs/trace.md): its lines, and where they go with --trace and --digest.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "replay/fnv1a.h"
#include "shell/game_world.h"
#include "shell/run_game.h"
#include "sim/sim_options.h"

// The state of the world after one frame's drawing, as one JSON object on one line.
std::string TraceFrameLine(const GameWorld& world, const FrameReport& frame);
// A game's end as the trace names it: "won", "lost" or "quit" (a platform that could not start
// ends it as a quit). A game that --frames stopped is "limit" instead.
const char* TraceEndName(GameEnd end);
// The last line: how the run ended ("won", "lost", "quit" or "limit"), its frames and seed.
std::string TraceEndLine(const std::string& end, int frames, std::uint32_t seed);

// Writes each line of the trace to its file or standard output, and adds it to the digest,
// as the options ask; with neither, the lines are not worth making.
class TraceOutput {
public:
    // Opens the trace's file (`out` stands for "-"); nothing, after a message, when it cannot
    // be written.
    static std::optional<TraceOutput> Open(const SimOptions& options, std::ostream& out,
                                           std::ostream& errors);

    // Whether a line goes anywhere.
    bool wanted() const { return stream_ != nullptr || digest_; }
    // One line, without its newline.
    void Add(const std::string& line);
    // Prints "digest HEX" on `out` if asked, and makes sure the whole trace was written: adds
    // "the trace to ..." to `wrote`, or says it failed on `errors` and returns false.
    bool Finish(std::ostream& out, std::ostream& errors, std::vector<std::string>& wrote);

private:
    TraceOutput() = default;

    std::unique_ptr<std::ofstream> file_;  // behind a pointer, so that stream_ survives a move
    std::ostream* stream_ = nullptr;       // the file, standard output or nothing
    std::string path_;
    bool digest_ = false;
    // The digest: FNV-1a over the trace's bytes, each line with its newline, a short
    // fingerprint of a whole run for regression replays.
    Fnv1a hash_;
};
