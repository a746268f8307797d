// vantel-sim's command line: what it asks for, and the one table of its options that the
// parser, the help and the synopsis all read, so that none of them can list an option the
// others do not know.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command_line.h"

struct SimOptions {
    std::uint32_t seed = 1;
    std::optional<std::string> inputPath;  // a key script, "-" for standard input; none: no key
    bool autopilot = false;
    std::optional<std::uint32_t> randomKeys;  // seeded random keys (RandomKeys), for soak runs
    std::optional<std::string> replayPath;    // a replay's seed and keys, checked as it plays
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
    std::vector<std::string> verifyPaths;   // replays to check; nothing else runs
    bool help = false;                      // the user asked for the help text; nothing runs

    friend bool operator==(const SimOptions&, const SimOptions&) = default;
};

// A bad command line: what is wrong, for the user.
struct SimUsageError {
    std::string message;
};

// One row of the options table (app/command_line.h): the parser, the help and the synopsis
// read it.
using SimOption = OptionRow<SimOptions>;

// Every option, in the order of the synopsis and the help.
std::span<const SimOption> SimOptionTable();

// How a FILE|- argument is named to the user: "standard output" for "-".
std::string OutputName(const std::string& path);

// Reads a command line, values after "=" as well (--seed=3); refuses, besides bad values,
// combinations that would put two outputs on standard output.
std::variant<SimOptions, SimUsageError> ParseSimOptions(const std::vector<std::string>& args);

// `lead` and every option in brackets, alternatives sharing one, on lines that break where
// the usage's do; the README shows it with "build/vantel-sim" as the lead.
std::string SimSynopsis(std::string_view lead);
// The command line's synopsis, for a usage error.
std::string SimUsage();
// The synopsis and what every option does, for --help.
std::string SimHelp();
