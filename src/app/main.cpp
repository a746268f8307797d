// Vantel: one ship, one boss, three phases.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game_options.h"
#include "app/game_parts.h"
#include "app/replay_saving.h"
#include "app/replay_viewer.h"
#include "platform/console.h"
#include "platform/data_path.h"
#include "platform/platform.h"
#include "platform/sdl_backend.h"
#include "platform/user_files.h"
#include "render/image.h"
#include "replay/replay_recorder.h"
#include "shell/game_world.h"
#include "shell/run_game.h"

namespace {

// A bad command line or a file that is not a replay, as the usual tools report them.
constexpr int kUsageExit = 2;
// A replay whose game goes another way here.
constexpr int kDiffersExit = 3;

void PrintHelp() {
    // The text goes through "%s" because a folder name may contain a percent sign, which printf
    // would otherwise read as a format.
    std::printf("%s", GameHelp(platform::replaysFolder().string()).c_str());
    std::error_code error;
    for (const std::filesystem::path& root : platform::dataRoots()) {
        // An empty root means the working directory, so its real path is printed instead. With the
        // error_code overload, a failed lookup gives an empty path and does not throw, and the
        // list goes on.
        const std::string folder =
            root.empty() ? std::filesystem::current_path(error).string() + " (working directory)"
                         : root.string();
        std::printf("  %s\n", folder.c_str());
    }
}

// The ship as the window's icon, where the window system shows one.
std::optional<platform::WindowIcon> ShipIcon() {
    std::optional<render::Image> ship =
        render::readPngFile(platform::resolveDataPath("data/img/Unit.png"));
    // The icon is optional: without the picture the backend gets nullopt and the game goes on.
    if (!ship) return std::nullopt;
    // The move takes only the pixels; width and height are plain numbers and can still be read
    // after it.
    return platform::WindowIcon{std::move(ship->pixels), ship->width, ship->height};
}

// Returns the exit code of a viewing: 2 for a file that does not decode, -1 when no window opened,
// 0 for a verified replay or one closed early, 3 for one that differs.
int Watch(const std::string& path) {
    const auto decoded = ReadReplayFile(path);
    if (const auto* problem = std::get_if<ReplayProblem>(&decoded)) {
        std::fprintf(stderr, "vantel: %s: %s\n", path.c_str(), problem->message.c_str());
        return kUsageExit;
    }
    // The reference points into `decoded`, which must therefore live until the last use of
    // `replay` below.
    const Replay& replay = *std::get_if<Replay>(&decoded);
    platform::SdlBackend backend(ShipIcon());
    const WatchResult result = WatchReplay(backend, replay);
    // These two cases come before the verdict is read: WatchReplay judges neither a run that never
    // started nor one the player closed, so their verdict says nothing about the replay.
    if (result.noWindow) return -1;
    if (result.closed) {
        std::fprintf(stderr, "vantel: stopped watching at frame %lld of %lld\n",
                     static_cast<long long>(result.frames), static_cast<long long>(replay.frames));
        return 0;
    }
    std::fprintf(result.verdict.verified ? stdout : stderr, "%s%s\n",
                 result.verdict.verified ? "" : "vantel: ", result.verdict.message.c_str());
    return result.verdict.verified ? 0 : kDiffersExit;
}

// The replay goes where the player said, or into the replays folder; the line says where, or
// why it could not.
std::string SaveReplay(const GameOptions& options, const Replay& replay) {
    // A named file is replaced if it exists, while the folder branch below picks a free name. Both
    // return a fragment starting with "; ", since Play appends it to its summary line.
    if (options.recordPath) {
        if (const auto problem = SaveReplayAs(*options.recordPath, replay)) {
            return "; the replay was not saved: " + *problem;
        }
        return "; replay: " + *options.recordPath;
    }
    const std::filesystem::path folder = platform::replaysFolder();
    if (folder.empty()) return "; the replay was not saved: no replays folder (see --help)";
    const std::time_t now = std::time(nullptr);
    const auto saved = SaveReplayInFolder(folder, replay, *std::localtime(&now));
    if (const auto* problem = std::get_if<std::string>(&saved)) {
        return "; the replay was not saved: " + *problem;
    }
    return "; replay: " + std::get_if<std::filesystem::path>(&saved)->string();
}

// One seed goes to both the recorder and the stage, because a replay is played again by building
// the stage from its stored seed.
int Play(const GameOptions& options) {
    const std::uint32_t seed = NewGameSeed();
    ReplayRecorder recorder(seed, GameVersion(), platform::platformName());
    platform::SdlBackend backend(ShipIcon());
    // The observer holds `recorder` by reference and runs inside this call. Finish below still
    // reads gameWorld, so the world has to outlast RunGame.
    const GameOutcome outcome =
        RunGame(backend, MakeGameParts(seed), {},
                [&](const FrameReport& frame) { recorder.Observe(*gameWorld, frame); });
    // A game without a single frame leaves early, with no summary and no replay file.
    if (outcome.end == GameEnd::NoPlatform || outcome.frames == 0) return ExitCode(outcome);
    std::string line = "vantel: " + GameEndSummary(outcome.end, outcome.frames);
    // noRecord only skips the saving; the recorder has watched every frame either way.
    if (!options.noRecord) {
        line += SaveReplay(options, recorder.Finish(*gameWorld, outcome.end, std::time(nullptr)));
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return ExitCode(outcome);
}

}  // namespace

int main(int argc, char** argv) {
    platform::useStartingConsole();
    const auto parsed = ParseGameOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<GameUsageError>(&parsed)) {
        std::fprintf(stderr, "vantel: %s\nTry 'vantel --help'.\n", error->message.c_str());
        return kUsageExit;
    }
    const GameOptions& options = *std::get_if<GameOptions>(&parsed);
    // The order settles which option wins when several are set: help, then version, then the
    // replay, and a new game when there is none of them.
    if (options.help) {
        PrintHelp();
        return 0;
    }
    if (options.version) {
        std::printf("vantel %s\n", GameVersion());
        return 0;
    }
    if (options.replayPath) return Watch(*options.replayPath);
    return Play(options);
}
