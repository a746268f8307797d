#include "sim/simulator.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "app/game_parts.h"
#include "platform/canvas.h"
#include "platform/headless_backend.h"
#include "platform/image.h"
#include "shell/game_world.h"
#include "shell/run_game.h"
#include "sim/autopilot.h"
#include "sim/input_script.h"
#include "sim/random_keys.h"
#include "sim/trace_writer.h"

#if (defined(__unix__) || defined(__APPLE__)) && !defined(__linux__)
#include <sys/resource.h>
#elif defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it builds on.
#include <psapi.h>
#endif

namespace {

// Reads a whole non-negative int argument; nothing when it is not one.
std::optional<std::int64_t> ParseCount(const std::string& text, std::int64_t max) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > max) {
        return std::nullopt;
    }
    return value;
}

constexpr std::int64_t kMaxFrameArgument = 1'000'000'000;

// An option of the command line: its name, the name of its value ("" for a switch) and its
// help, wrapped to the help's column. The parser and the help both read this table.
struct OptionSpec {
    std::string_view name;
    std::string_view value;
    std::string_view help;
};

constexpr OptionSpec kOptions[] = {
    {"--seed", "N",
     "seeds the stage's random engine, 0 to 4294967295 (default 1);\n"
     "the same seed and keys play the same game"},
    {"--input", "FILE|-",
     "holds keys from a key script, - for standard input: a line\n"
     "per run of frames, \"COUNT KEYS\", KEYS being - or names joined\n"
     "by + from Up, Right, Down, Left, Z, X, C, Shift, Escape (any\n"
     "case); # starts a comment; after the last line no key is held"},
    {"--autopilot", "", "plays by itself, and wins"},
    {"--random-keys", "SEED",
     "holds seeded random keys, a random handful for 1 to 40 frames\n"
     "at a time. --input, --autopilot and --random-keys exclude one\n"
     "another; with none of them no key is ever held"},
    {"--frames", "MAX", "stops the run after MAX frames, 0 to 1000000000 (end \"limit\")"},
    {"--quit-at", "N",
     "the window asks to quit before frame N + 1 (end \"quit\"); when\n"
     "--frames stops the run at the same point, \"limit\" wins"},
    {"--games", "N",
     "plays up to N games in a row, game i with --seed and\n"
     "--random-keys plus i - 1, so that each replays on its own;\n"
     "--frames bounds the whole run. Not with --quit-at, --capture\n"
     "or --record, which follow one game"},
    {"--trace", "FILE|-",
     "writes one JSON line per frame and an end line per game, - for\n"
     "standard output (the fields: docs/trace.md)"},
    {"--digest", "",
     "prints \"digest HEX\" on standard output: a 64-bit FNV-1a hash\n"
     "of the trace's bytes (written or not), to tell whether two runs\n"
     "played alike"},
    {"--capture", "DIR",
     "writes frames as PNG files DIR/frame-000001.png, ...: all of\n"
     "them unless --capture-every or --capture-frames choose"},
    {"--capture-every", "K", "with --capture: every K-th frame"},
    {"--capture-frames", "A,B,...", "with --capture: these frames (from 1), besides every K-th"},
    {"--record", "FILE|-",
     "writes the keys held, frame by frame, as a key script that\n"
     "--input replays with the same seed, - for standard output"},
    {"--stats", "",
     "prints a line per game and one for the run: how they ended,\n"
     "frames, the process's memory (resident and peak, KiB)"},
    {"--quiet", "", "leaves out the summary line at the end (on standard error)"},
    {"--help", "", "prints this help; -h does too"},
};

const OptionSpec* FindOption(const std::string& name) {
    const std::string_view wanted = name == "-h" ? "--help" : std::string_view(name);
    for (const OptionSpec& option : kOptions) {
        if (option.name == wanted) return &option;
    }
    return nullptr;
}

const char* EndName(GameEnd end) {
    switch (end) {
        case GameEnd::Won:
            return "won";
        case GameEnd::Lost:
            return "lost";
        case GameEnd::Quit:
            return "quit";
        case GameEnd::NoPlatform:
            break;
    }
    return "quit";
}

// The process's memory in KiB: resident now and the most it has ever been (0 where unknown).
struct Memory {
    long residentKib = 0;
    long peakKib = 0;
};

Memory MemoryNow() {
    Memory memory;
#if defined(__linux__)
    // The kernel's own figures; getrusage's maximum lags behind them.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        std::istringstream fields(line);
        std::string name;
        long kib = 0;
        fields >> name >> kib;
        if (name == "VmRSS:") memory.residentKib = kib;
        if (name == "VmHWM:") memory.peakKib = kib;
    }
#elif defined(__unix__) || defined(__APPLE__)
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) == 0) memory.peakKib = usage.ru_maxrss;
#elif defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    if (K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) != 0) {
        memory.residentKib = static_cast<long>(counters.WorkingSetSize / 1024);
        memory.peakKib = static_cast<long>(counters.PeakWorkingSetSize / 1024);
    }
#endif
    return memory;
}

std::string CapturePath(const std::string& dir, int frame) {
    std::ostringstream path;
    path << dir << "/frame-" << std::setw(6) << std::setfill('0') << frame << ".png";
    return path.str();
}

// The key script at `path`, or on `in` for "-"; nothing, after a message, when it cannot be
// read or is not a script.
std::optional<InputScript> ReadInputScript(const std::string& path, std::istream& in,
                                           std::ostream& errors) {
    const bool fromIn = path == "-";
    std::ifstream file;
    if (!fromIn) {
        // A directory opens like a file here and reads as empty: it would pass for a script
        // that holds no key.
        std::error_code error;
        const bool directory = std::filesystem::is_directory(path, error);
        file.open(path, std::ios::binary);
        if (!file || directory) {
            errors << "vantel-sim: cannot read the input script \"" << path << "\"\n";
            return std::nullopt;
        }
    }
    auto parsed = InputScript::Parse(fromIn ? in : file);
    if (const auto* bad = std::get_if<InputScript::Error>(&parsed)) {
        errors << "vantel-sim: " << (fromIn ? "standard input" : path) << ": line " << bad->line
               << ": " << bad->message << "\n";
        return std::nullopt;
    }
    return std::get<InputScript>(std::move(parsed));
}

// How many games of a run ended each way, by their trace names.
using RunEnds = std::map<std::string, int>;

int GamesPlayed(const RunEnds& ends) {
    int games = 0;
    for (const auto& [end, count] : ends) games += count;
    return games;
}

std::string OutputName(const std::string& path) {
    return path == "-" ? "standard output" : path;
}

std::string Counted(std::int64_t count, const char* thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// The line that closes a run: how its games ended, its frames and seeds, what it wrote.
std::string SummaryLine(const RunEnds& ends, std::int64_t frames, std::uint32_t firstSeed,
                        const std::vector<std::string>& wrote) {
    auto words = [](const std::string& end) {
        return end == "limit" ? std::string("stopped by --frames") : end;
    };
    std::string line = "vantel-sim: ";
    const int games = GamesPlayed(ends);
    if (games == 1) {
        for (const auto& [end, count] : ends) {
            if (count > 0) line += words(end);
        }
        line += " after " + Counted(frames, "frame") + ", seed " + std::to_string(firstSeed);
    } else {
        line += Counted(games, "game");
        for (const char* end : {"won", "lost", "quit", "limit"}) {
            const auto found = ends.find(end);
            if (found != ends.end() && found->second > 0) {
                line += ", " + std::to_string(found->second) + " " + words(end);
            }
        }
        const auto lastSeed =
            static_cast<std::uint32_t>(firstSeed + static_cast<unsigned>(games - 1));
        line += ", " + Counted(frames, "frame") + ", seeds " + std::to_string(firstSeed) + " to " +
                std::to_string(lastSeed);
    }
    for (std::size_t i = 0; i < wrote.size(); ++i) line += (i == 0 ? "; wrote " : ", ") + wrote[i];
    return line;
}

}  // namespace

std::string TraceDigest::Hex() const {
    std::ostringstream hex;
    hex << std::hex << std::setw(16) << std::setfill('0') << hash_;
    return hex.str();
}

std::string SimUsage() {
    return "usage: vantel-sim [--seed N] [--input FILE|- | --autopilot | --random-keys SEED]\n"
           "                  [--frames MAX] [--quit-at N] [--games N] [--trace FILE|-]\n"
           "                  [--digest] [--capture DIR] [--capture-every K]\n"
           "                  [--capture-frames A,B,...] [--record FILE|-] [--stats]\n"
           "                  [--quiet] [--help]\n";
}

std::string SimHelp() {
    std::string help = SimUsage();
    help +=
        "\nRuns the game's real frame loop without a window: seeded, with scripted, random or\n"
        "automatic keys, and writes what it saw.\n\n";
    for (const OptionSpec& option : kOptions) {
        // Appended piece by piece: "  " + std::string trips a false -Wrestrict in GCC 12.
        const std::size_t lineStart = help.size();
        help.append("  ").append(option.name);
        if (!option.value.empty()) help.append(" ").append(option.value);
        constexpr std::size_t kColumn = 26;
        const std::size_t width = help.size() - lineStart;
        if (width >= kColumn) help += '\n';
        help.append(width < kColumn ? kColumn - width : kColumn, ' ');
        for (const char c : option.help) {
            help += c;
            if (c == '\n') help += std::string(kColumn, ' ');
        }
        help += '\n';
    }
    help +=
        "\nStandard output carries one of --trace -, --record - and --digest; --stats prints\n"
        "there too, or on standard error when the trace or the recording takes standard output.\n"
        "Exit code 0 when the game ran; 2 for a bad argument, input script or output, with a\n"
        "message on standard error.\n";
    return help;
}

std::variant<SimOptions, SimUsageError> ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    auto error = [](std::string message) { return SimUsageError{std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        const OptionSpec* option = FindOption(flag);
        if (option == nullptr) return error("unknown argument \"" + flag + "\"");
        if (option->value.empty()) {
            if (option->name == "--autopilot") options.autopilot = true;
            if (option->name == "--digest") options.digest = true;
            if (option->name == "--stats") options.stats = true;
            if (option->name == "--quiet") options.quiet = true;
            if (option->name == "--help") options.help = true;
            continue;
        }
        if (i + 1 >= args.size()) return error(flag + " needs a value");
        const std::string& value = args[++i];
        if (flag == "--seed") {
            const auto seed = ParseCount(value, 0xFFFFFFFFll);
            if (!seed)
                return error("--seed wants a number from 0 to 4294967295, not \"" + value + "\"");
            options.seed = static_cast<std::uint32_t>(*seed);
        } else if (flag == "--input") {
            options.inputPath = value;
        } else if (flag == "--frames") {
            const auto frames = ParseCount(value, kMaxFrameArgument);
            if (!frames)
                return error("--frames wants a count from 0 to 1000000000, not \"" + value + "\"");
            options.maxFrames = static_cast<int>(*frames);
        } else if (flag == "--quit-at") {
            const auto frame = ParseCount(value, kMaxFrameArgument);
            if (!frame)
                return error("--quit-at wants a frame from 0 to 1000000000, not \"" + value + "\"");
            options.quitAt = static_cast<int>(*frame);
        } else if (flag == "--trace") {
            options.tracePath = value;
        } else if (flag == "--capture") {
            options.captureDir = value;
        } else if (flag == "--capture-every") {
            const auto every = ParseCount(value, kMaxFrameArgument);
            if (!every || *every == 0)
                return error("--capture-every wants a count of at least 1, not \"" + value + "\"");
            options.captureEvery = static_cast<int>(*every);
        } else if (flag == "--capture-frames") {
            std::istringstream list(value);
            std::string item;
            while (std::getline(list, item, ',')) {
                const auto frame = ParseCount(item, kMaxFrameArgument);
                if (!frame || *frame == 0)
                    return error("--capture-frames wants frame numbers from 1, not \"" + item +
                                 "\"");
                options.captureFrames.insert(static_cast<int>(*frame));
            }
        } else if (flag == "--record") {
            options.recordPath = value;
        } else if (flag == "--random-keys") {
            const auto seed = ParseCount(value, 0xFFFFFFFFll);
            if (!seed)
                return error("--random-keys wants a seed from 0 to 4294967295, not \"" + value +
                             "\"");
            options.randomKeys = static_cast<std::uint32_t>(*seed);
        } else if (flag == "--games") {
            const auto games = ParseCount(value, kMaxFrameArgument);
            if (!games || *games == 0)
                return error("--games wants a count from 1 to 1000000000, not \"" + value + "\"");
            options.games = static_cast<int>(*games);
        }
    }
    // Asked for, the help wins over options that do not go together; nothing else is run.
    if (options.help) {
        SimOptions help;
        help.help = true;
        return help;
    }
    if (int{options.autopilot} + int{options.inputPath.has_value()} +
            int{options.randomKeys.has_value()} >
        1) {
        return error("--input, --autopilot and --random-keys cannot be used together");
    }
    if (options.games > 1 && (options.quitAt || options.captureDir || options.recordPath)) {
        return error("--quit-at, --capture and --record follow one game: not with --games");
    }
    if ((options.captureEvery > 0 || !options.captureFrames.empty()) && !options.captureDir) {
        return error("--capture-every and --capture-frames need --capture DIR");
    }
    if (options.captureDir == "-") {
        return error("--capture wants a directory for its PNG files, not - (standard output)");
    }
    // Standard output takes one stream; two would interleave into something neither reader
    // can parse. --stats steps aside to standard error instead.
    const bool traceOut = options.tracePath == "-";
    const bool recordOut = options.recordPath == "-";
    if (traceOut && recordOut) {
        return error(
            "--trace - and --record - would both write to standard output: send one to "
            "a file");
    }
    if (options.digest && (traceOut || recordOut)) {
        return error(std::string("--digest prints on standard output, which --") +
                     (traceOut ? "trace" : "record") +
                     " - takes: write that to a file, or leave out --digest");
    }
    return options;
}

int RunSim(const SimOptions& options, std::ostream& errors, std::ostream& out) {
    return RunSim(options, std::cin, errors, out);
}

int RunSim(const SimOptions& options, std::istream& in, std::ostream& errors, std::ostream& out) {
    InputScript script;
    if (options.inputPath) {
        auto read = ReadInputScript(*options.inputPath, in, errors);
        if (!read) return 2;
        script = std::move(*read);
    }

    std::ofstream traceFile;
    std::ostream* trace = nullptr;
    if (options.tracePath) {
        if (*options.tracePath == "-") {
            trace = &out;
        } else {
            traceFile.open(*options.tracePath, std::ios::binary | std::ios::trunc);
            if (!traceFile) {
                errors << "vantel-sim: cannot write the trace \"" << *options.tracePath << "\"\n";
                return 2;
            }
            trace = &traceFile;
        }
    }
    // The figures keep out of a trace or a recording on standard output.
    std::ostream& statsOut = options.tracePath == "-" || options.recordPath == "-" ? errors : out;

    if (options.captureDir) {
        std::error_code error;
        std::filesystem::create_directories(*options.captureDir, error);
        if (error) {
            errors << "vantel-sim: cannot create \"" << *options.captureDir
                   << "\": " << error.message() << "\n";
            return 2;
        }
    }

    TraceDigest digest;
    auto emit = [&](const std::string& line) {
        if (trace) *trace << line << '\n';
        if (options.digest) {
            digest.Add(line);
            digest.Add("\n");
        }
    };

    // Each game starts afresh: its own backend, player and key stream, its seeds counted up
    // from the first game's, so that any game of a long run replays on its own.
    InputScript pressed;  // what was held, frame by frame, for --record
    bool captureFailed = false;
    int captured = 0;
    std::int64_t framesRun = 0;
    RunEnds ends;
    for (int game = 1; game <= options.games; ++game) {
        const auto offset = static_cast<std::uint32_t>(game - 1);
        const std::uint32_t seed = options.seed + offset;
        // Frames of the run left for this game; the run ends when none are.
        std::optional<std::int64_t> framesLeft;
        if (options.maxFrames) framesLeft = *options.maxFrames - framesRun;
        if (framesLeft && *framesLeft <= 0 && game > 1) break;

        platform::HeadlessBackend backend;
        KeySource keys = [&script](const GameWorld&, int frame) { return script.KeysAt(frame); };
        if (options.autopilot) keys = AutopilotKeys();
        if (options.randomKeys) {
            keys = [random = RandomKeys(*options.randomKeys + offset)](
                       const GameWorld&, int) mutable { return random.Next(); };
        }

        // Whichever of --frames and --quit-at comes first ends the run; --frames wins a tie.
        std::int64_t quitAfter = -1;
        if (options.quitAt) quitAfter = *options.quitAt;
        if (framesLeft && (quitAfter < 0 || *framesLeft <= quitAfter)) quitAfter = *framesLeft;
        backend.quitAfterFrame(static_cast<int>(quitAfter));

        auto observer = [&](const FrameReport& frame) {
            if (options.recordPath) pressed.Append(1, frame.keys);
            if (trace || options.digest) emit(TraceFrameLine(*gameWorld, frame));
            if (!options.captureDir || captureFailed) return;
            const bool every = options.captureEvery > 0 && frame.frame % options.captureEvery == 0;
            const bool all = options.captureEvery == 0 && options.captureFrames.empty();
            if (all || every || options.captureFrames.contains(frame.frame)) {
                const std::string path = CapturePath(*options.captureDir, frame.frame);
                if (platform::writePngFile(platform::canvas().snapshot(), path)) {
                    ++captured;
                } else {
                    errors << "vantel-sim: cannot write \"" << path << "\"\n";
                    captureFailed = true;
                }
            }
        };

        const GameOutcome outcome = RunGame(backend, MakeGameParts(seed), keys, observer);
        gameWorld.reset();  // the world goes now, after the platform's shutdown, as at exit
        framesRun += outcome.frames;

        const bool limited =
            outcome.end == GameEnd::Quit && framesLeft && outcome.frames == *framesLeft;
        const std::string end = limited ? "limit" : EndName(outcome.end);
        emit(TraceEndLine(end, outcome.frames, seed));
        ++ends[end];
        if (options.stats) {
            const Memory memory = MemoryNow();
            statsOut << "game " << game << " seed " << seed << " end " << end << " frames "
                     << outcome.frames << " rss_kib " << memory.residentKib << " peak_rss_kib "
                     << memory.peakKib << '\n';
        }
        if (limited || outcome.end == GameEnd::NoPlatform) break;
    }

    if (options.stats) {
        const Memory memory = MemoryNow();
        statsOut << "run games " << GamesPlayed(ends) << " won " << ends["won"] << " lost "
                 << ends["lost"] << " quit " << ends["quit"] << " limit " << ends["limit"]
                 << " frames " << framesRun << " rss_kib " << memory.residentKib << " peak_rss_kib "
                 << memory.peakKib << '\n';
    }
    if (options.digest) out << "digest " << digest.Hex() << '\n';

    bool outputFailed = captureFailed;
    std::vector<std::string> wrote;  // for the summary
    if (trace) {
        trace->flush();
        if (*trace) {
            wrote.push_back("the trace to " + OutputName(*options.tracePath));
        } else {
            errors << "vantel-sim: writing the trace failed\n";
            outputFailed = true;
        }
    }
    if (captured > 0) {
        wrote.push_back(std::to_string(captured) + (captured == 1 ? " PNG file" : " PNG files") +
                        " to " + *options.captureDir);
    }
    if (options.recordPath) {
        const std::string text = "# keys of a vantel-sim run, seed " +
                                 std::to_string(options.seed) + "\n" + pressed.ToText();
        bool recorded = false;
        if (*options.recordPath == "-") {
            recorded = static_cast<bool>(out << text << std::flush);
        } else {
            std::ofstream record(*options.recordPath, std::ios::binary | std::ios::trunc);
            recorded = static_cast<bool>(record << text << std::flush);
        }
        if (recorded) {
            wrote.push_back("the keys to " + OutputName(*options.recordPath));
        } else {
            errors << "vantel-sim: cannot write \"" << *options.recordPath << "\"\n";
            outputFailed = true;
        }
    }
    if (!options.quiet) errors << SummaryLine(ends, framesRun, options.seed, wrote) << '\n';
    return outputFailed ? 2 : 0;
}
