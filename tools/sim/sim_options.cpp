/*
 * Turns vantel-sim's arguments into SimOptions, and words the usage and help, all from one table.
 * A row names an option, the function that stores its value and its help text, so parsing,
 * synopsis and help draw on the same list. ParseSimOptions has the shared parser go through the
 * arguments, lets a request for help win, then asks Clash whether the options go together; the
 * parser's record of the rows given is indexed by position in that table. Nothing here opens a
 * file: paths are checked for how they combine, not for whether they exist.
 */
#include "sim/sim_options.h"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace {

// This is 4294967295, the largest 32-bit unsigned number and beyond a 32-bit int: hence the 64-bit
// type.
constexpr std::int64_t kMaxSeed = 0xFFFFFFFFll;
// Below a 32-bit int's 2147483647, so a frame number that passes this bound can be cast to int
// without loss.
constexpr std::int64_t kMaxFrameArgument = 1'000'000'000;

using Refused = std::optional<std::string>;
using option_take::Number;
using option_take::Switch;
using option_take::Text;

// Comma-separated frame numbers, added to those of an earlier --capture-frames.
Refused CaptureFrames(SimOptions& options, const std::string& value) {
    // The set drops repeats and sorts: "7,3" and then "3,9" leave 3, 7 and 9.
    std::istringstream list(value);
    for (std::string item; std::getline(list, item, ',');) {
        const auto frame = ParseCount(item, 1, kMaxFrameArgument);
        // Hands back the one bad item, not the whole list; the numbers before it are in the set
        // already.
        if (!frame) return item;
        options.captureFrames.insert(static_cast<int>(*frame));
    }
    return std::nullopt;
}

// Adds one path per call and refuses none: a file that cannot be read shows only when the replays
// are checked.
Refused VerifyPaths(SimOptions& options, const std::string& value) {
    options.verifyPaths.push_back(value);
    return std::nullopt;
}

// The bounds in .take are the ones enforced; .wants and .help repeat them as text and must be
// changed with them. A row marked orPrevious is an alternative to the one above, so --input,
// --autopilot and --random-keys have to stay next to one another. Fields left out keep their
// defaults: a row without .value, such as --quiet, is a switch.
constexpr SimOption kOptions[] = {
    {.name = "--seed",
     .value = "N",
     .take = Number<&SimOptions::seed, 0, kMaxSeed>,
     .wants = "a number from 0 to 4294967295",
     .help = "seeds the stage's random engine, 0 to 4294967295 (default 1);\n"
             "the same seed and keys play the same game"},
    {.name = "--input",
     .value = "FILE|-",
     .take = Text<&SimOptions::inputPath>,
     .help = "holds keys from a key script, - for standard input: a line\n"
             "per run of frames, \"COUNT KEYS\", KEYS being - or names joined\n"
             "by + from Up, Right, Down, Left, Z, X, C, Shift, Escape (any\n"
             "case); # starts a comment; after the last line no key is held"},
    {.name = "--autopilot",
     .orPrevious = true,
     .take = Switch<&SimOptions::autopilot>,
     .help = "plays by itself, and wins"},
    {.name = "--random-keys",
     .value = "SEED",
     .orPrevious = true,
     .take = Number<&SimOptions::randomKeys, 0, kMaxSeed>,
     .wants = "a seed from 0 to 4294967295",
     .help = "holds seeded random keys, a random handful for 1 to 40 frames\n"
             "at a time. --input, --autopilot and --random-keys exclude one\n"
             "another; with none of them no key is ever held"},
    {.name = "--replay",
     .value = "FILE",
     .take = Text<&SimOptions::replayPath>,
     .help = "plays a replay (.vrp), its seed and its keys, to where its game\n"
             "ended; checks it as it plays and says whether it verified\n"
             "(exit 3 when the game goes another way)"},
    {.name = "--frames",
     .value = "MAX",
     .take = Number<&SimOptions::maxFrames, 0, kMaxFrameArgument>,
     .wants = "a count from 0 to 1000000000",
     .help = "stops the run after MAX frames, 0 to 1000000000 (end \"limit\")"},
    {.name = "--quit-at",
     .value = "N",
     .take = Number<&SimOptions::quitAt, 0, kMaxFrameArgument>,
     .wants = "a frame from 0 to 1000000000",
     .help = "the window asks to quit before frame N + 1 (end \"quit\"); when\n"
             "--frames stops the run at the same point, \"limit\" wins"},
    {.name = "--games",
     .value = "N",
     .take = Number<&SimOptions::games, 1, kMaxFrameArgument>,
     .wants = "a count from 1 to 1000000000",
     .help = "plays up to N games in a row, game i with --seed and\n"
             "--random-keys plus i - 1, so that each replays on its own;\n"
             "--frames bounds the whole run. Not with --quit-at, --capture\n"
             "or --record, which follow one game"},
    {.name = "--trace",
     .value = "FILE|-",
     .take = Text<&SimOptions::tracePath>,
     .help = "writes one JSON line per frame and an end line per game, - for\n"
             "standard output (the fields: docs/trace.md)"},
    {.name = "--digest",
     .take = Switch<&SimOptions::digest>,
     .help = "prints \"digest HEX\" on standard output: a 64-bit FNV-1a hash\n"
             "of the trace's bytes (written or not), to tell whether two runs\n"
             "played alike"},
    {.name = "--capture",
     .value = "DIR",
     .take = Text<&SimOptions::captureDir>,
     .help = "writes frames as PNG files DIR/frame-000001.png, ...: all of\n"
             "them unless --capture-every or --capture-frames choose"},
    {.name = "--capture-every",
     .value = "K",
     .take = Number<&SimOptions::captureEvery, 1, kMaxFrameArgument>,
     .wants = "a count of at least 1",
     .help = "with --capture: every K-th frame"},
    {.name = "--capture-frames",
     .value = "A,B,...",
     .take = CaptureFrames,
     .wants = "frame numbers from 1",
     .help = "with --capture: these frames (from 1), besides every K-th"},
    {.name = "--record",
     .value = "FILE|-",
     .take = Text<&SimOptions::recordPath>,
     .help = "writes the game as a replay when FILE ends in .vrp; else the\n"
             "keys held, frame by frame, as a key script that --input plays\n"
             "with the same seed, - for standard output. With --replay or\n"
             "--input it converts one kind into the other"},
    {.name = "--stats",
     .take = Switch<&SimOptions::stats>,
     .help = "prints a line per game and one for the run: how they ended,\n"
             "frames, the process's memory (resident and peak, KiB)"},
    {.name = "--quiet",
     .take = Switch<&SimOptions::quiet>,
     .help = "leaves out the summary line at the end (on standard error)"},
    {.name = "--verify",
     .value = "FILE...",
     .take = VerifyPaths,
     .help = "checks replays, each played headless, and prints a line for\n"
             "each: verified, the first frame that differs, or why it was\n"
             "refused. Exit 0 when all verify, 3 when one differs, 2 when\n"
             "one is refused. Runs nothing else"},
    {.name = "--help",
     .alias = "-h",
     .take = Switch<&SimOptions::help>,
     .help = "prints this help; -h does too"},
};

constexpr CommandLineWords kWords = {.unknown = "unknown argument", .missing = "needs a value"};

// Which rows of the table a command line gave.
using Given = std::vector<bool>;

// The row of the option named so.
std::size_t IndexOf(std::string_view name) {
    // For a name not in the table this is one past the last row, so indexing Given with it would
    // read beyond the rows: pass only names that stand in kOptions.
    return static_cast<std::size_t>(
        std::find_if(std::begin(kOptions), std::end(kOptions),
                     [&](const SimOption& option) { return option.name == name; }) -
        std::begin(kOptions));
}

// What is wrong with options that do not go together, checked in this order.
std::optional<std::string> Clash(const SimOptions& options, const Given& given) {
    // Comes first and looks only at which rows were given, whatever values they hold.
    if (auto together = AlternativesTogether(ShapesOf(SimOptionTable()), given)) {
        return together;
    }
    // A filled verifyPaths means its own row is among those given, so a count of 1 is --verify
    // alone, and 2 or more means another option came with it.
    if (!options.verifyPaths.empty() && std::count(given.begin(), given.end(), true) > 1) {
        return "--verify checks replays and runs nothing else: give it alone";
    }
    // --seed is looked up in given because it has a default of 1: the value cannot show whether
    // --seed 1 was typed. --games is tested by value, so --games 1 passes.
    if (options.replayPath && (options.inputPath || options.autopilot || options.randomKeys ||
                               given[IndexOf("--seed")] || options.quitAt || options.games > 1)) {
        return "--replay plays the replay's own seed and keys to where its game ended: not with "
               "--seed, --input, --autopilot, --random-keys, --quit-at or --games";
    }
    // --frames is absent here, since it bounds the run as a whole and works across games.
    if (options.games > 1 && (options.quitAt || options.captureDir || options.recordPath)) {
        return "--quit-at, --capture and --record follow one game: not with --games";
    }
    // captureEvery is 0 when not given, as the option takes nothing below 1.
    if ((options.captureEvery > 0 || !options.captureFrames.empty()) && !options.captureDir) {
        return "--capture-every and --capture-frames need --capture DIR";
    }
    // Without --capture this optional holds nothing and compares unequal to "-".
    if (options.captureDir == "-") {
        return "--capture wants a directory for its PNG files, not - (standard output)";
    }
    // Standard output takes one stream; two would interleave into something neither reader
    // can parse. --stats steps aside to standard error instead.
    const bool traceOut = options.tracePath == "-";
    const bool recordOut = options.recordPath == "-";
    if (traceOut && recordOut) {
        return "--trace - and --record - would both write to standard output: send one to a file";
    }
    // At most one of the two is true by now, as both together returned above, so the message names
    // the right one: --digest with --record - says "record".
    if (options.digest && (traceOut || recordOut)) {
        return std::string("--digest prints on standard output, which --") +
               (traceOut ? "trace" : "record") +
               " - takes: write that to a file, or leave out --digest";
    }
    return std::nullopt;
}

// The usage's first line starts with this; the brackets after it fit 80 columns.
constexpr std::string_view kUsageLead = "usage: vantel-sim";
// 80 less the 17 characters of the lead and the space after it: 62 columns.
constexpr std::size_t kBracketsWidth = 80 - kUsageLead.size() - 1;
// Where the help says what each option does.
constexpr std::size_t kHelpColumn = 26;

}  // namespace

// The table lives as long as the program, so callers may keep the span.
std::span<const SimOption> SimOptionTable() {
    return kOptions;
}

std::string OutputName(const std::string& path) {
    return path == "-" ? "standard output" : path;
}

std::variant<SimOptions, SimUsageError> ParseSimOptions(const std::vector<std::string>& args) {
    auto parsed = ParseCommandLine(SimOptionTable(), args, kWords);
    if (auto* error = std::get_if<CommandLineError>(&parsed)) {
        return SimUsageError{std::move(error->message)};
    }
    const auto& [options, given] = std::get<CommandLine<SimOptions>>(parsed);
    // Asked for, the help wins over options that do not go together; nothing else is run.
    if (options.help) {
        // A fresh object drops everything else typed: --help --trace t.jsonl yields options with
        // help alone set.
        SimOptions help;
        help.help = true;
        return help;
    }
    if (auto clash = Clash(options, given)) return SimUsageError{std::move(*clash)};
    return options;
}

std::string SimSynopsis(std::string_view lead) {
    return Synopsis(ShapesOf(SimOptionTable()), lead, kBracketsWidth);
}

std::string SimUsage() {
    return SimSynopsis(kUsageLead);
}

std::string SimHelp() {
    std::string help = SimUsage();
    help +=
        "\nRuns the game's real frame loop without a window: seeded, with scripted, random or\n"
        "automatic keys, and writes what it saw.\n\n";
    help += OptionsHelp(ShapesOf(SimOptionTable()), kHelpColumn);
    // These codes are set elsewhere and have to agree: main returns 2 for a bad argument,
    // VerifyReplayFiles 2 for a refused replay and 3 for one that differs.
    help +=
        "\nStandard output carries one of --trace -, --record - and --digest; --stats prints\n"
        "there too, or on standard error when the trace or the recording takes standard output.\n"
        "Exit code 0 when the game ran; 2 for a bad argument, input script, replay or output,\n"
        "with a message on standard error; 3 for a replay whose game goes another way.\n";
    return help;
}
