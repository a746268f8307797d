/*
 * Names replay files after the time and result of a game, writes them to a folder or to a given
 * path, and words the summary of a finished game.
 */
#include "app/replay_saving.h"

#include <array>
#include <system_error>

#include "platform/user_files.h"

std::string ReplayFileName(const std::tm& endedAt, GameEnd end) {
    // The stamp takes 19 characters and a terminator, so 32 are enough.
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y-%m-%d_%H-%M-%S", &endedAt);
    return std::string(stamp.data()) + "_" + ReplayEndName(end) + ".vrp";
}

std::variant<std::filesystem::path, std::string> SaveReplayInFolder(
    const std::filesystem::path& folder, const Replay& replay, const std::tm& endedAt) {
    const std::string name = ReplayFileName(endedAt, replay.end);
    // Drops the four characters of ".vrp" so that a number can go before them.
    const std::string stem = name.substr(0, name.size() - 4);
    std::filesystem::path path = folder / name;
    std::error_code error;
    // Two games ending in the same second, or a clock set back: the next free name.
    for (int n = 2; std::filesystem::exists(path, error); ++n) {
        // The plain name and "-2" to "-1000" are tried, 1000 names in all, before giving up.
        if (n > 1000) return "no free name for " + name + " in " + folder.string();
        path = folder / (stem + "-" + std::to_string(n) + ".vrp");
    }
    if (const auto problem = platform::writeFileWhole(path, EncodeReplay(replay))) return *problem;
    return path;
}

std::optional<std::string> SaveReplayAs(const std::filesystem::path& path, const Replay& replay) {
    return platform::writeFileWhole(path, EncodeReplay(replay));
}

std::string GameEndSummary(GameEnd end, std::int64_t frames) {
    // Three frames take 49 ms: 16, 16 and 17 (FrameBudgetMs).
    const std::int64_t tenths = (frames * 49 + 150) / 300;
    // For 1558 frames, 1558 * 49 + 150 is 76492, and divided by 300 that is 254 tenths, printed as
    // "25.4". Adding 150, half the divisor, rounds to the nearest tenth.
    return std::string(ReplayEndName(end)) + " after " + std::to_string(frames) + " frames (" +
           std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s)";
}
