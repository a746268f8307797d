// A replay (".vrp"): the seed and the keys of every frame of one game, how it ended, and hashes
// of the game's state along the way, so that anyone can watch it again and check that the game
// goes the same way on their machine. docs/replays.md describes the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "replay/input_script.h"
#include "shell/run_game.h"

// Changes only when the game's frames change (a rule, a number, the drawing): a replay made
// under other rules would go another way, so it is refused instead of half played.
inline constexpr std::uint16_t kRulesVersion = 1;

struct Replay {
    static constexpr std::uint16_t kFormatVersion = 1;
    // A hash is kept after every this many frames, and one after the last frame.
    static constexpr int kHashInterval = 300;
    // Bounds that no game comes near, so that a wrong file cannot ask for days of play or fill
    // the memory: 10 million frames is 45 hours.
    static constexpr std::int64_t kMaxFrames = 10'000'000;
    static constexpr std::size_t kMaxBytes = 1u << 20;
    static constexpr std::size_t kMaxTextLength = 64;

    std::uint16_t rulesVersion = kRulesVersion;
    std::string gameVersion;  // the vantel that recorded it, for people
    std::uint32_t seed = 0;
    GameEnd end = GameEnd::Quit;  // Won, Lost or Quit (the window was closed)
    std::int64_t frames = 0;
    std::int64_t recordedAt = 0;  // seconds since 1970-01-01 UTC, for people
    std::string platform;         // "linux", "windows" or "web", for people
    InputScript keys;             // frame 1 to `frames`
    // After frames kHashInterval, 2 * kHashInterval, ... below `frames`, then after `frames`.
    std::vector<std::uint64_t> hashes;

    // The frames whose state has a hash, in the order of `hashes`.
    static std::vector<std::int64_t> HashedFrames(std::int64_t frames);

    friend bool operator==(const Replay&, const Replay&) = default;
};

// Why a file is not a replay this vantel can play, for one line to the user.
struct ReplayProblem {
    std::string message;
};

std::vector<std::uint8_t> EncodeReplay(const Replay& replay);
std::variant<Replay, ReplayProblem> DecodeReplay(const std::vector<std::uint8_t>& bytes);
// The replay in the file at `path`; a file that cannot be read, or is larger than any replay,
// is a problem too.
std::variant<Replay, ReplayProblem> ReadReplayFile(const std::string& path);

// "won", "lost" or "closed".
const char* ReplayEndName(GameEnd end);
