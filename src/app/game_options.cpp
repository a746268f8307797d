/*
 * Defines the game's command line: the option table, the parser that fills GameOptions from it,
 * and the help text. ParseGameOptions lets the shared parser judge each argument by itself, then
 * checks which options may stand together. Those combinations are not marked in the table, and the
 * usage line in GameHelp is written by hand, so a new option or a changed rule has to be carried
 * into both. The options list in the help follows the table, and the controls list follows
 * kGameActions.
 */
#include "app/game_options.h"

#include <algorithm>
#include <string_view>

#include "shell/game_actions.h"

namespace {

// One line for each action the help tells of: its keys, its game controller's controls and
// what it does, in columns as wide as the longest.
std::string ControlsHelp() {
    struct Line {
        std::string keys, pad;
        std::string_view help;
    };
    std::vector<Line> lines;
    std::size_t keysWidth = 0, padWidth = 0;
    for (const GameAction& action : kGameActions) {
        // Skipped before the widths are measured, so an action without help does not widen the
        // columns.
        if (action.help.empty()) continue;
        lines.push_back(
            {platform::labels(action.keys, ", "), platform::labels(action.pad, ", "), action.help});
        keysWidth = std::max(keysWidth, lines.back().keys.size());
        padWidth = std::max(padWidth, lines.back().pad.size());
    }
    std::string text;
    for (const Line& line : lines) {
        // Each width is the largest size seen, so the unsigned subtraction cannot wrap and at
        // least two spaces follow each entry. With a longest entry of 6, one of 4 is followed by 4
        // spaces.
        text += "  " + line.keys + std::string(keysWidth + 2 - line.keys.size(), ' ') + line.pad +
                std::string(padWidth + 2 - line.pad.size(), ' ') + std::string(line.help) + "\n";
    }
    return text;
}

using option_take::Switch;
using option_take::Text;

// The order here is the order in the help. Each row needs a `take`, which is called without a null
// check, and a row without `value` is a switch that refuses "=VALUE". Giving --record or --replay
// twice keeps the last name.
constexpr OptionRow<GameOptions> kOptions[] = {
    {.name = "--record",
     .value = "FILE",
     .emptyIsMissing = true,
     .take = Text<&GameOptions::recordPath>,
     .wants = "a file name",
     .help = "save this game's replay as FILE instead"},
    {.name = "--no-record", .take = Switch<&GameOptions::noRecord>, .help = "save no replay"},
    {.name = "--replay",
     .value = "FILE",
     .emptyIsMissing = true,
     .take = Text<&GameOptions::replayPath>,
     .wants = "a file name",
     .help = "watch a replay; the keyboard does not steer, and the game is\n"
             "checked against the replay as it plays (exit 3 if it differs)"},
    {.name = "--help",
     .alias = "-h",
     .take = Switch<&GameOptions::help>,
     .help = "show this text and exit"},
    {.name = "--version",
     .take = Switch<&GameOptions::version>,
     .help = "show the version and exit"},
};

// With `missing` empty, an option without its value is refused with its row's `wants`.
// ParseGameOptions repeats the `unknown` wording for arguments beside --help or --version, so the
// two should change together.
constexpr CommandLineWords kWords = {.unknown = "unexpected argument", .missing = ""};

// Where the help says what each option does.
constexpr std::size_t kHelpColumn = 20;

}  // namespace

// The span refers to a constant array that lasts as long as the program, so callers may keep it.
std::span<const OptionRow<GameOptions>> GameOptionTable() {
    return kOptions;
}

std::variant<GameOptions, GameUsageError> ParseGameOptions(const std::vector<std::string>& args) {
    const auto refuse = [](std::string message) { return GameUsageError{std::move(message)}; };
    auto parsed = ParseCommandLine(GameOptionTable(), args, kWords);
    // Faults in single arguments come before any rule about combinations. Only the message is
    // passed on, not the kind of fault.
    if (auto* error = std::get_if<CommandLineError>(&parsed)) return refuse(error->message);
    const GameOptions& options = std::get<CommandLine<GameOptions>>(parsed).options;
    // --help and --version stand alone: whatever comes beside the first of them is unexpected.
    if ((options.help || options.version) && args.size() > 1) {
        // "--help --version" reports "--version", and "--no-record --help" reports "--no-record".
        // Comparing whole arguments is enough, since "--help=x" was refused during reading. The
        // size test above guarantees that args[1] exists.
        const bool first = args[0] == "--help" || args[0] == "-h" || args[0] == "--version";
        return refuse("unexpected argument \"" + args[first ? 1 : 0] + "\"");
    }
    if (options.recordPath && options.noRecord) {
        return refuse("--record and --no-record: choose one");
    }
    // Reached only when at most one of the two recording options is set, so one message covers
    // both.
    if (options.replayPath && (options.recordPath || options.noRecord)) {
        return refuse("--replay watches a replay and records nothing");
    }
    return options;
}

// An empty `replaysFolder` means there is none, and the text then points to --record. The text
// ends by announcing a list of image folders that is not added here, so the caller has to append
// it.
std::string GameHelp(const std::string& replaysFolder) {
    std::string text =
        "Usage: vantel [--record FILE | --no-record] | --replay FILE | --help | --version\n"
        "\n"
        "Vantel is a small horizontal shooting game: one ship against one boss that fights in\n"
        "three phases. You have the ship in play and five in stock: when the last is lost the\n"
        "window closes; beat the boss and it closes after the screen fades.\n"
        "\n"
        "Controls (keyboard, game controller):\n" +
        ControlsHelp() +
        "  Alt+Enter or F11: fullscreen on and off\n"
        "\n"
        "Every game leaves a replay (.vrp) when it ends, won, lost or closed: a few KiB that\n"
        "anyone can watch and check on Linux, on Windows or in the browser.\n";
    text += replaysFolder.empty() ? "There is no replays folder here: use --record FILE.\n"
                                  : "They are saved in " + replaysFolder + "\n";
    text += "\nOptions:\n";
    // The longest names with their values are 15 characters wide, so at column 20 each option's
    // help starts on its own line.
    text += OptionsHelp(ShapesOf(GameOptionTable()), kHelpColumn);
    text +=
        "\n"
        "Watching a replay:\n"
        "  1, 2, 4, 8        play at that many times the game's pace\n"
        "  0                 play as fast as it goes\n"
        "\n"
        "The images are read from data/img in the first of these folders that has them:\n";
    return text;
}
