/*
 * Turns the argument list into either the options or a usage error, working from one table that
 * also produces the usage text, so an option added there reaches both the parser and the synopsis.
 */
#include "pacing/pacing_options.h"

#include "app/command_line.h"

namespace {

constexpr OptionRow<PacingOptions> kOptions[] = {
    {.name = "--frames",
     .value = "N",
     .take = option_take::Number<&PacingOptions::frames, 1, 1'000'000>,
     .wants = "a count from 1 to 1000000"},
};

constexpr CommandLineWords kWords = {.unknown = "unknown argument", .missing = "needs a value"};

}  // namespace

std::variant<PacingOptions, PacingUsageError> ParsePacingOptions(
    const std::vector<std::string>& args) {
    auto parsed =
        ParseCommandLine(std::span<const OptionRow<PacingOptions>>(kOptions), args, kWords);
    if (const auto* error = std::get_if<CommandLineError>(&parsed)) {
        // A refused count says what it wants; anything else gets the usage alone.
        if (error->kind == CommandLineError::Kind::Refused) return PacingUsageError{error->message};
        // The empty message makes main print the whole usage text in place of a one-line error.
        return PacingUsageError{};
    }
    return std::get<CommandLine<PacingOptions>>(parsed).options;
}

std::string PacingUsage() {
    return Synopsis(ShapesOf(std::span<const OptionRow<PacingOptions>>(kOptions)),
                    "usage: vantel-pacing", 80);
}
