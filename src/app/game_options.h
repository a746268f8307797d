// The desktop game's command line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"

struct GameOptions {
    bool help = false;
    bool version = false;
    // Where this game's replay goes: the replays folder (neither set), a file the player
    // named, or nowhere.
    std::optional<std::string> recordPath = {};
    bool noRecord = false;
    // Watch this replay instead of playing.
    std::optional<std::string> replayPath = {};

    friend bool operator==(const GameOptions&, const GameOptions&) = default;
};

// What is wrong with a command line, for one line to the user.
struct GameUsageError {
    std::string message;
};

// Every option, in the order of the help.
std::span<const OptionRow<GameOptions>> GameOptionTable();

// Options take their value as the next argument or after "=": --record FILE, --record=FILE.
std::variant<GameOptions, GameUsageError> ParseGameOptions(const std::vector<std::string>& args);

// The --help text without its closing list of data folders; `replaysFolder` is where replays
// are saved ("" where there is none).
std::string GameHelp(const std::string& replaysFolder);
