// The player's own files: where they are kept, and writing one whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The folder the player's replays are kept in: $XDG_DATA_HOME/vantel/replays (by default
// ~/.local/share/vantel/replays) on Linux, %APPDATA%\Vantel\replays on Windows. Empty where
// there is none (the page keeps its replays in the browser) or the environment names none.
std::filesystem::path replaysFolder();
// The same rule for Linux, from the environment's values (null: not set), for tests.
std::filesystem::path replaysFolderFor(const char* xdgDataHome, const char* home);

// Writes `bytes` to `path` whole or not at all: into a new file beside it, flushed to the disk,
// then renamed over it, so that a full disk or a crash never leaves half a file under its name.
// The folder is made when missing. Says what went wrong, or nothing when it is written.
std::optional<std::string> writeFileWhole(const std::filesystem::path& path,
                                          const std::vector<std::uint8_t>& bytes);

// Reads a whole file of at most `limit` bytes, or says what went wrong: a larger file is
// refused before it fills the memory.
struct FileContents {
    std::vector<std::uint8_t> bytes;
    std::string problem;  // empty when read
};
FileContents readFileUpTo(const std::filesystem::path& path, std::size_t limit);

}  // namespace platform
