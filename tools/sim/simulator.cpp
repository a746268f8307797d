#include "sim/simulator.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>

#include "platform/canvas.h"
#include "platform/headless_backend.h"
#include "platform/image.h"
#include "player/zozodadov_type_a.h"
#include "shell/game_world.h"
#include "shell/run_game.h"
#include "sim/autopilot.h"
#include "sim/input_script.h"
#include "sim/random_keys.h"
#include "sim/trace_writer.h"
#include "stage/ultra_stage.h"

#if (defined(__unix__) || defined(__APPLE__)) && !defined(__linux__)
#include <sys/resource.h>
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
#endif
    return memory;
}

std::string CapturePath(const std::string& dir, int frame) {
    std::ostringstream path;
    path << dir << "/frame-" << std::setw(6) << std::setfill('0') << frame << ".png";
    return path.str();
}

}  // namespace

std::string TraceDigest::Hex() const {
    std::ostringstream hex;
    hex << std::hex << std::setw(16) << std::setfill('0') << hash_;
    return hex.str();
}

std::string SimUsage() {
    return "usage: vantel-sim [--seed N] [--input FILE | --autopilot] [--frames MAX] [--quit-at "
           "N]\n"
           "                  [--trace FILE|-] [--capture DIR] [--capture-every K]\n"
           "                  [--capture-frames A,B,...] [--record FILE] [--digest]\n"
           "                  [--random-keys SEED] [--games N] [--stats]\n";
}

GameParts GamePartsFor(std::uint32_t seed) {
    return GameParts{
        [seed] { return std::make_unique<UltraStage>(seed); },
        [] { return std::make_unique<ZozodadovTypeA>(); },
    };
}

std::variant<SimOptions, SimUsageError> ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    auto error = [](std::string message) { return SimUsageError{std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--autopilot") {
            options.autopilot = true;
            continue;
        }
        if (flag == "--digest") {
            options.digest = true;
            continue;
        }
        if (flag == "--stats") {
            options.stats = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            if (flag.rfind("--", 0) == 0 && flag != "--") {
                const bool known = flag == "--seed" || flag == "--input" || flag == "--frames" ||
                                   flag == "--quit-at" || flag == "--trace" ||
                                   flag == "--capture" || flag == "--capture-every" ||
                                   flag == "--capture-frames" || flag == "--record" ||
                                   flag == "--random-keys" || flag == "--games";
                if (known) return error(flag + " needs a value");
            }
            return error("unknown argument \"" + flag + "\"");
        }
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
        } else {
            return error("unknown argument \"" + flag + "\"");
        }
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
    return options;
}

int RunSim(const SimOptions& options, std::ostream& errors, std::ostream& out) {
    InputScript script;
    if (options.inputPath) {
        // A directory opens like a file here and reads as empty: it would pass for a script
        // that holds no key.
        std::error_code error;
        const bool directory = std::filesystem::is_directory(*options.inputPath, error);
        std::ifstream file(*options.inputPath, std::ios::binary);
        if (!file || directory) {
            errors << "vantel-sim: cannot read the input script \"" << *options.inputPath << "\"\n";
            return 2;
        }
        auto parsed = InputScript::Parse(file);
        if (auto* bad = std::get_if<InputScript::Error>(&parsed)) {
            errors << "vantel-sim: " << *options.inputPath << ": line " << bad->line << ": "
                   << bad->message << "\n";
            return 2;
        }
        script = std::get<InputScript>(std::move(parsed));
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
    std::int64_t framesRun = 0;
    std::map<std::string, int> ends;
    for (int game = 1; game <= options.games; ++game) {
        const auto offset = static_cast<std::uint32_t>(game - 1);
        const std::uint32_t seed = options.seed + offset;
        // Frames of the run left for this game; the run ends when none are.
        std::optional<std::int64_t> framesLeft;
        if (options.maxFrames) framesLeft = *options.maxFrames - framesRun;
        if (framesLeft && *framesLeft <= 0 && game > 1) break;

        platform::HeadlessBackend backend;
        Autopilot autopilot;
        std::optional<RandomKeys> randomKeys;
        if (options.randomKeys) randomKeys.emplace(*options.randomKeys + offset);
        backend.setKeySource([&](int frame) {
            KeyState keys;
            if (options.autopilot && gameWorld) {
                keys = autopilot.Decide(*gameWorld);
            } else if (randomKeys) {
                keys = randomKeys->Next();
            } else {
                keys = script.KeysAt(frame);
            }
            if (options.recordPath) pressed.Append(1, keys);
            return HeldKeysFor(keys);
        });

        // Whichever of --frames and --quit-at comes first ends the run; --frames wins a tie.
        std::int64_t quitAfter = -1;
        if (options.quitAt) quitAfter = *options.quitAt;
        if (framesLeft && (quitAfter < 0 || *framesLeft <= quitAfter)) quitAfter = *framesLeft;
        backend.quitAfterFrame(static_cast<int>(quitAfter));

        auto observer = [&](const FrameReport& frame) {
            if (trace || options.digest) emit(TraceFrameLine(*gameWorld, frame));
            if (!options.captureDir || captureFailed) return;
            const bool every = options.captureEvery > 0 && frame.frame % options.captureEvery == 0;
            const bool all = options.captureEvery == 0 && options.captureFrames.empty();
            if (all || every || options.captureFrames.contains(frame.frame)) {
                const std::string path = CapturePath(*options.captureDir, frame.frame);
                if (!platform::writePngFile(platform::canvas().snapshot(), path)) {
                    errors << "vantel-sim: cannot write \"" << path << "\"\n";
                    captureFailed = true;
                }
            }
        };

        const GameOutcome outcome = RunGame(backend, GamePartsFor(seed), observer);
        gameWorld.reset();  // the world goes now, after the platform's shutdown, as at exit
        framesRun += outcome.frames;

        const bool limited =
            outcome.end == GameEnd::Quit && framesLeft && outcome.frames == *framesLeft;
        const std::string end = limited ? "limit" : EndName(outcome.end);
        emit(TraceEndLine(end, outcome.frames, seed));
        ++ends[end];
        if (options.stats) {
            const Memory memory = MemoryNow();
            out << "game " << game << " seed " << seed << " end " << end << " frames "
                << outcome.frames << " rss_kib " << memory.residentKib << " peak_rss_kib "
                << memory.peakKib << '\n';
        }
        if (limited || outcome.end == GameEnd::NoPlatform) break;
    }

    if (options.stats) {
        const Memory memory = MemoryNow();
        out << "run games " << (ends["won"] + ends["lost"] + ends["quit"] + ends["limit"])
            << " won " << ends["won"] << " lost " << ends["lost"] << " quit " << ends["quit"]
            << " limit " << ends["limit"] << " frames " << framesRun << " rss_kib "
            << memory.residentKib << " peak_rss_kib " << memory.peakKib << '\n';
    }
    if (options.digest) out << "digest " << digest.Hex() << '\n';
    if (trace) {
        trace->flush();
        if (!*trace) {
            errors << "vantel-sim: writing the trace failed\n";
            return 2;
        }
    }
    if (options.recordPath) {
        std::ofstream record(*options.recordPath, std::ios::binary | std::ios::trunc);
        record << "# keys of a vantel-sim run, seed " << options.seed << "\n" << pressed.ToText();
        if (!record) {
            errors << "vantel-sim: cannot write \"" << *options.recordPath << "\"\n";
            return 2;
        }
    }
    return captureFailed ? 2 : 0;
}
