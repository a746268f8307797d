// vantel-pacing's command line, read from a table as the game's and vantel-sim's are.
#pragma once

#include <string>
#include <variant>
#include <vector>

struct PacingOptions {
    int frames = 600;  // periods measured after the warm-up

    friend bool operator==(const PacingOptions&, const PacingOptions&) = default;
};

// A bad command line: a value refused, in one line, or "" when only the usage answers (an
// unknown argument, a missing value).
struct PacingUsageError {
    std::string message;
};

std::variant<PacingOptions, PacingUsageError> ParsePacingOptions(
    const std::vector<std::string>& args);

// "usage: vantel-pacing [--frames N]\n".
std::string PacingUsage();
