// vantel-sim: the real frame loop, headless, with a seed, scripted or automatic keys, a trace
// and captured frames.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shell/run_game.h"

struct SimOptions {
    std::uint32_t seed = 1;
    std::optional<std::string> inputPath;  // a key script, "-" for standard input; none: no key
    bool autopilot = false;
    std::optional<std::uint32_t> randomKeys;  // seeded random keys (RandomKeys), for soak runs
    int games = 1;       // games played one after another in this process, the seeds counting up
    bool stats = false;  // a line per game and one for the run: ends, frames, memory
    std::optional<int> maxFrames;          // stop after this many frames of the run: end "limit"
    std::optional<int> quitAt;             // the window asks to quit before frame quitAt + 1
    std::optional<std::string> tracePath;  // "-" for standard output
    std::optional<std::string> captureDir;
    int captureEvery = 0;                   // capture every K-th frame
    std::set<int> captureFrames;            // and these frames
    std::optional<std::string> recordPath;  // write the keys pressed as a key script; "-": stdout
    bool digest = false;                    // print the digest of the trace on standard output
    bool quiet = false;                     // no summary line on the errors stream at the end
    bool help = false;                      // the user asked for the help text; nothing runs
};

// FNV-1a, 64 bits, over the trace's bytes: a short fingerprint of a whole run for regression
// replays. Feed it every line with its newline.
class TraceDigest {
public:
    void Add(std::string_view text) {
        for (const char c : text) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ull;
        }
    }
    std::uint64_t Value() const { return hash_; }
    // 16 lower-case hex digits.
    std::string Hex() const;

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// A bad command line: what is wrong, for the user.
struct SimUsageError {
    std::string message;
};

// Reads a command line; refuses, besides bad values, combinations that would put two outputs
// on standard output.
std::variant<SimOptions, SimUsageError> ParseSimOptions(const std::vector<std::string>& args);

// The command line's synopsis, for a usage error.
std::string SimUsage();
// The synopsis and what every option does, for --help.
std::string SimHelp();

// Runs the game as the options say; `in` and `out` stand for "-" in --input, --trace and
// --record. With --digest, prints "digest HEX" on `out`, with --stats the games' figures (on
// `errors` when the trace or the recording takes `out`), and unless quiet a closing summary on
// `errors`. Returns the process exit code: 0 when the game ran, 2 for a bad input script or an
// output that cannot be written (with a message on `errors`).
int RunSim(const SimOptions& options, std::istream& in, std::ostream& errors, std::ostream& out);
// The same with standard input as `in`.
int RunSim(const SimOptions& options, std::ostream& errors, std::ostream& out);
