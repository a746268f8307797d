/*
 * Reads command-line arguments against a table of option rows and builds the synopsis and the help
 * from those same rows. ReadArguments finds the row for each argument, works out its value or
 * values and hands them to the caller's `take` with the row's index, so storing and judging a
 * value is left to the callback. It stops at the first fault, and what `take` stored before that
 * stays stored. It does not look at alternatives given together: AlternativesTogether checks that
 * separately, from the flags of the rows given.
 */
#include "app/command_line.h"

#include <charconv>

namespace {

// The pointer returned points into `table` itself, which lets ReadArguments work out the row's
// index from it. Without the test for an empty alias, an empty argument would match the first row
// that has none.
const OptionShape* FindOption(std::span<const OptionShape> table, std::string_view name) {
    for (const OptionShape& option : table) {
        if (option.name == name || (!option.alias.empty() && option.alias == name)) {
            return &option;
        }
    }
    return nullptr;
}

// With `words.missing` empty the text falls back on the row, as in "--record wants a file name".
CommandLineError Missing(const OptionShape& option, const CommandLineWords& words) {
    std::string message(option.name);
    if (words.missing.empty()) {
        message.append(" wants ").append(option.wants);
    } else {
        message.append(" ").append(words.missing);
    }
    return {CommandLineError::Kind::Missing, std::move(message)};
}

}  // namespace

std::optional<CommandLineError> ReadArguments(
    std::span<const OptionShape> table, const std::vector<std::string>& args,
    const CommandLineWords& words,
    const std::function<std::optional<std::string>(std::size_t row, const std::string& value)>&
        take) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string> value;
        // Only arguments starting with "--" are split, at the first "=": "--record=a=b" gives the
        // name "--record" and the value "a=b". "-h=x" is looked up whole.
        if (const auto equals = name.find('=');
            name.starts_with("--") && equals != std::string_view::npos) {
            value = args[i].substr(equals + 1);
            name = name.substr(0, equals);
        }
        const OptionShape* option = FindOption(table, name);
        if (option == nullptr) {
            return CommandLineError{CommandLineError::Kind::Unknown,
                                    std::string(words.unknown) + " \"" + args[i] + "\""};
        }
        const auto row = static_cast<std::size_t>(option - table.data());
        // A switch keeps this single empty string, so that `take` is still called once for it.
        std::vector<std::string> values{""};
        if (option->value.empty()) {
            if (value) {
                return CommandLineError{CommandLineError::Kind::NoValueWanted,
                                        std::string(option->name) + " takes no value"};
            }
        } else {
            if (!value) {
                if (i + 1 >= args.size()) return Missing(*option, words);
                // The next argument is taken whatever it looks like: "--record --replay" records
                // to a file named "--replay".
                value = args[++i];
            }
            // Catches both "--record=" and an empty argument after "--record". For an option
            // taking a list, only the first value is tested here.
            if (value->empty() && option->emptyIsMissing) return Missing(*option, words);
            values = {*value};
            // The list goes on after either form: for a list option "--x", both "--x a b --y" and
            // "--x=a b --y" give a and b, and leave "--y" for the outer loop.
            if (option->value.ends_with("...")) {
                while (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                    values.push_back(args[++i]);
                }
            }
        }
        // Values go in one at a time and in order. The message quotes what `take` returned, which
        // may be one item of the value and not all of it.
        for (const std::string& each : values) {
            if (const auto refused = take(row, each)) {
                return CommandLineError{CommandLineError::Kind::Refused,
                                        std::string(option->name)
                                            .append(" wants ")
                                            .append(option->wants)
                                            .append(", not \"" + *refused + "\"")};
            }
        }
    }
    return std::nullopt;
}

// Needs a flag in `given` for each row of the table. The message names the whole run of
// alternatives, including those not given.
std::optional<std::string> AlternativesTogether(std::span<const OptionShape> table,
                                                const std::vector<bool>& given) {
    // A run is a row and the rows straight after it marked `orPrevious`. If rows 1 and 2 are
    // marked and row 3 is not, the first run is rows 0 to 2 and the next starts at 3.
    for (std::size_t first = 0; first < table.size();) {
        std::size_t end = first + 1;
        while (end < table.size() && table[end].orPrevious) ++end;
        int count = 0;
        std::string names;
        for (std::size_t i = first; i < end; ++i) {
            count += int{given[i]};
            names.append(i == first ? "" : i + 1 == end ? " and " : ", ").append(table[i].name);
        }
        if (count > 1) return names + " cannot be used together";
        first = end;
    }
    return std::nullopt;
}

std::string Synopsis(std::span<const OptionShape> table, std::string_view lead, std::size_t width) {
    // "[--name VALUE]" for each option, alternatives sharing one: "[--a A | --b | --c C]".
    std::vector<std::string> brackets;
    for (const OptionShape& option : table) {
        std::string item(option.name);
        if (!option.value.empty()) item.append(" ").append(option.value);
        if (option.orPrevious && !brackets.empty()) {
            // Takes off the closing "]" to reopen the bracket: "[--a A]" becomes "[--a A | --b]".
            brackets.back().pop_back();
            brackets.back().append(" | ").append(item).append("]");
        } else {
            brackets.push_back(std::string("[").append(item).append("]"));
        }
    }
    std::vector<std::string> lines(1);
    for (const std::string& bracket : brackets) {
        // The 1 is the space between brackets. At width 20, a line of 10 still takes a bracket of
        // 9 but not one of 10. An empty line takes a bracket of any length, so one that is too
        // long stands alone.
        if (!lines.back().empty() && lines.back().size() + 1 + bracket.size() > width) {
            lines.emplace_back();
        }
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += bracket;
    }
    // As wide as the lead and the space after it, so later lines start under the first bracket.
    const std::string indent(lead.size() + 1, ' ');
    std::string synopsis(lead);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        synopsis.append(i == 0 ? " " : indent).append(lines[i]).append("\n");
    }
    return synopsis;
}

std::string OptionsHelp(std::span<const OptionShape> table, std::size_t column) {
    std::string help;
    for (const OptionShape& option : table) {
        // Appended piece by piece: "  " + std::string trips a false -Wrestrict in GCC 12.
        const std::size_t lineStart = help.size();
        help.append("  ").append(option.name);
        if (!option.value.empty()) help.append(" ").append(option.value);
        const std::size_t width = help.size() - lineStart;
        // At exactly `column` characters there would be no gap before the help, so that case moves
        // to the next line too. With column 20, "  --record FILE" is 15 wide and gets 5 spaces.
        if (width >= column) help += '\n';
        help.append(width < column ? column - width : column, ' ');
        for (const char c : option.help) {
            help += c;
            if (c == '\n') help += std::string(column, ' ');
        }
        help += '\n';
    }
    return help;
}

std::optional<std::int64_t> ParseCount(const std::string& text, std::int64_t min,
                                       std::int64_t max) {
    std::int64_t value = 0;
    // from_chars skips no spaces and takes no "+", and reports an error for empty text and for
    // numbers beyond 64 bits. It stops quietly at the first non-digit, so the test of `end` is
    // what refuses "12x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}
