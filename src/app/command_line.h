// One way to read a command line, for the game and its tools: a table of options, a row each,
// from which the parser, the synopsis and the help are all made, so that none of them can list
// an option the others do not know. An option's value comes as the next argument or after
// "=": --record FILE and --record=FILE are the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the parser, the synopsis and the help read of a row of a table.
struct OptionShape {
    std::string_view name;
    std::string_view alias;  // a second name ("-h"), found by the parser, shown nowhere
    // The name of its value in the synopsis and help; "" for a switch. Ending in "...", the
    // option takes every argument after it up to the next one starting with "--".
    std::string_view value;
    bool orPrevious;      // an alternative to the row above: one bracket in the synopsis
    bool emptyIsMissing;  // an empty value is refused as a missing one
    std::string_view wants;
    std::string_view help;
};

// One row of a table of options that fill an `Options`.
template <class Options>
struct OptionRow {
    // Takes the option's value ("" for a switch) into the options; returns nothing when it is
    // good, else the part of it that is refused (the value itself, or one item of a list).
    using Take = std::optional<std::string> (*)(Options& options, const std::string& value);

    // Every field has a default, so that rows name only the fields they use.
    std::string_view name = {};
    std::string_view alias = {};
    std::string_view value = {};
    bool orPrevious = false;
    bool emptyIsMissing = false;
    Take take = nullptr;
    // What a good value is: "NAME wants WANTS, not "REFUSED"" (or "NAME wants WANTS" for a
    // missing value, where the program says so).
    std::string_view wants = {};
    std::string_view help = {};  // wrapped by hand to the help's column

    constexpr OptionShape shape() const {
        return {name, alias, value, orPrevious, emptyIsMissing, wants, help};
    }
};

// The words a program refuses with where the table has none.
struct CommandLineWords {
    // An argument that names no option: "UNKNOWN "ARG"".
    std::string_view unknown;
    // An option without its value: "NAME MISSING"; "" says "NAME wants WANTS" instead.
    std::string_view missing;
};

// What is wrong with a command line, for one line to the user.
struct CommandLineError {
    enum class Kind { Unknown, Missing, NoValueWanted, Refused };
    Kind kind;
    std::string message;
};

// The options read, and which rows of the table the command line gave.
template <class Options>
struct CommandLine {
    Options options;
    std::vector<bool> given;
};

// Reads `args` against `table` from the first argument on, handing each option's value(s) to
// `take` (the row's index and the value); stops at the first fault.
std::optional<CommandLineError> ReadArguments(
    std::span<const OptionShape> table, const std::vector<std::string>& args,
    const CommandLineWords& words,
    const std::function<std::optional<std::string>(std::size_t row, const std::string& value)>&
        take);

template <class Options>
std::vector<OptionShape> ShapesOf(std::span<const OptionRow<Options>> table) {
    std::vector<OptionShape> shapes;
    for (const OptionRow<Options>& row : table) shapes.push_back(row.shape());
    return shapes;
}

template <class Options>
std::variant<CommandLine<Options>, CommandLineError> ParseCommandLine(
    std::span<const OptionRow<Options>> table, const std::vector<std::string>& args,
    const CommandLineWords& words) {
    CommandLine<Options> line{Options{}, std::vector<bool>(table.size())};
    const auto fault =
        ReadArguments(ShapesOf(table), args, words, [&](std::size_t row, const std::string& value) {
            line.given[row] = true;
            return table[row].take(line.options, value);
        });
    if (fault) return *fault;
    return line;
}

// "A, B and C cannot be used together" for the first run of alternatives given twice or more.
std::optional<std::string> AlternativesTogether(std::span<const OptionShape> table,
                                                const std::vector<bool>& given);

// `lead` and "[--name VALUE]" for each option, alternatives sharing one bracket, on lines of
// at most `width` characters after the lead (one bracket to a line at least).
std::string Synopsis(std::span<const OptionShape> table, std::string_view lead, std::size_t width);

// "  --name VALUE" and what the option does from `column` on, a line each; from the next line
// when the name and value reach that column.
std::string OptionsHelp(std::span<const OptionShape> table, std::size_t column);

// `text` as a whole number from `min` to `max` in plain decimal digits (a leading "-"
// allowed), or nothing.
std::optional<std::int64_t> ParseCount(const std::string& text, std::int64_t min, std::int64_t max);

// The ways an option takes its value into a field of the options, for the tables.
namespace option_take {

// The options struct a field belongs to, and what a number field keeps, optional or not.
template <class Member>
struct MemberOf;
template <class Options, class Field>
struct MemberOf<Field Options::*> {
    using options = Options;
    using stored = Field;
};
template <class Options, class Number>
struct MemberOf<std::optional<Number> Options::*> {
    using options = Options;
    using stored = Number;
};
template <auto field>
using OptionsOf = typename MemberOf<decltype(field)>::options;

template <auto field>
std::optional<std::string> Switch(OptionsOf<field>& options, const std::string&) {
    options.*field = true;
    return std::nullopt;
}

template <auto field>
std::optional<std::string> Text(OptionsOf<field>& options, const std::string& value) {
    options.*field = value;
    return std::nullopt;
}

// A whole number from `min` to `max`, into a number field or an optional one.
template <auto field, std::int64_t min, std::int64_t max>
std::optional<std::string> Number(OptionsOf<field>& options, const std::string& value) {
    const auto number = ParseCount(value, min, max);
    if (!number) return value;
    options.*field = static_cast<typename MemberOf<decltype(field)>::stored>(*number);
    return std::nullopt;
}

}  // namespace option_take
