// Where a finished game's replay is kept, and the line that tells the player how it went.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <variant>

#include "replay/replay_file.h"

// "2026-12-14_11-34-21_won.vrp", at the local time the game ended.
std::string ReplayFileName(const std::tm& endedAt, GameEnd end);

// Saves the replay in `folder` (made if missing) under ReplayFileName, with "-2", "-3", ...
// before ".vrp" when that name is taken: no file is ever replaced. The path written, or what
// went wrong.
std::variant<std::filesystem::path, std::string> SaveReplayInFolder(
    const std::filesystem::path& folder, const Replay& replay, const std::tm& endedAt);

// Saves the replay as `path`, replacing a file of that name whole. What went wrong, if it did.
std::optional<std::string> SaveReplayAs(const std::filesystem::path& path, const Replay& replay);

// "lost after 1558 frames (25.4 s)": how long at the game's pace.
std::string GameEndSummary(GameEnd end, std::int64_t frames);
