// The desktop game's command line: what it accepts and the one line it gives for the rest.
#include "app/game_options.h"

#include <gtest/gtest.h>

namespace {

TEST(GameOptionsTest, ReadsEachOption) {
    struct Case {
        std::vector<std::string> args;
        GameOptions want;
    };
    // Each case names at most one option and is compared as a whole GameOptions, so it also shows
    // that the other fields keep their defaults. A lone "-" is taken as a path, and a space inside
    // a value is kept.
    const Case cases[] = {
        {{}, GameOptions{}},
        {{"--help"}, GameOptions{.help = true}},
        {{"-h"}, GameOptions{.help = true}},
        {{"--version"}, GameOptions{.version = true}},
        {{"--record", "a.vrp"}, GameOptions{.recordPath = "a.vrp"}},
        {{"--record=a b.vrp"}, GameOptions{.recordPath = "a b.vrp"}},
        {{"--no-record"}, GameOptions{.noRecord = true}},
        {{"--replay", "-"}, GameOptions{.replayPath = "-"}},
        {{"--replay=x.vrp"}, GameOptions{.replayPath = "x.vrp"}},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseGameOptions(c.args);
        // Stops before the std::get below, which would throw on a usage error. The message in the
        // failure text is read only when there is an error to read.
        ASSERT_TRUE(std::holds_alternative<GameOptions>(parsed))
            << std::get<GameUsageError>(parsed).message;
        EXPECT_EQ(std::get<GameOptions>(parsed), c.want);
    }
}

TEST(GameOptionsTest, RefusesWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // --help and --version stand alone: with another word beside them, that word is the one
    // refused, whether it comes after ("--help extra") or before ("--no-record --help"). Options
    // that are each valid can still clash. --replay gives the same line against either recording
    // option, while --record with --no-record has a line of its own.
    const Case cases[] = {
        {{"--bogus"}, "unexpected argument \"--bogus\""},
        {{"game.sav"}, "unexpected argument \"game.sav\""},
        {{"--help", "extra"}, "unexpected argument \"extra\""},
        {{"--version", "--help"}, "unexpected argument \"--help\""},
        {{"--no-record", "--help"}, "unexpected argument \"--no-record\""},
        {{"--record"}, "--record wants a file name"},
        {{"--record="}, "--record wants a file name"},
        {{"--replay"}, "--replay wants a file name"},
        {{"--replay="}, "--replay wants a file name"},
        {{"--replay", ""}, "--replay wants a file name"},
        {{"--bogus=x"}, "unexpected argument \"--bogus=x\""},
        {{"--help=1"}, "--help takes no value"},
        {{"--no-record=yes"}, "--no-record takes no value"},
        {{"--record", "a.vrp", "--no-record"}, "--record and --no-record: choose one"},
        {{"--replay", "a.vrp", "--no-record"}, "--replay watches a replay and records nothing"},
        {{"--replay", "a.vrp", "--record", "b.vrp"},
         "--replay watches a replay and records nothing"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseGameOptions(c.args);
        // A case that parses after all stops here, before std::get could throw for want of an
        // error.
        ASSERT_TRUE(std::holds_alternative<GameUsageError>(parsed)) << c.says;
        EXPECT_EQ(std::get<GameUsageError>(parsed).message, c.says);
    }
}

TEST(GameOptionsTest, HelpNamesTheReplaysFolderAndTheSpeedKeys) {
    const std::string help = GameHelp("/home/p/.local/share/vantel/replays");
    // The line break in the searched text pins the end of the path, so a folder with something
    // added after it would not match.
    EXPECT_NE(help.find("saved in /home/p/.local/share/vantel/replays\n"), std::string::npos);
    // Each phrase is looked for by itself, so the text round them can be reworded without touching
    // this test.
    for (const char* words :
         {"--record FILE", "--no-record", "--replay FILE", "1, 2, 4, 8", "as fast as it goes"}) {
        EXPECT_NE(help.find(words), std::string::npos) << words;
    }
    EXPECT_NE(GameHelp("").find("There is no replays folder here"), std::string::npos);
}

// The options' part of the help comes from the parser's table, in the help's columns, and the
// usage line names every option of it.
TEST(GameOptionsTest, HelpListsTheTablesOptions) {
    const std::string help = GameHelp("");
    // One unbroken run from the heading to the blank line after the last row, so an option added,
    // dropped, moved or reworded in the table fails here until this text follows. Descriptions
    // start at column 20, and continued lines are indented to match.
    EXPECT_NE(help.find("\nOptions:\n"
                        "  --record FILE     save this game's replay as FILE instead\n"
                        "  --no-record       save no replay\n"
                        "  --replay FILE     watch a replay; the keyboard does not steer, and the "
                        "game is\n"
                        "                    checked against the replay as it plays (exit 3 if it "
                        "differs)\n"
                        "  --help            show this text and exit\n"
                        "  --version         show the version and exit\n\n"),
              std::string::npos)
        << help;
    // The usage is the first line of the help. Searching only that part matters, because the
    // option list further down holds the same names and would hide a gap in the usage line.
    const std::string usage = help.substr(0, help.find('\n'));
    // Walks the parser's own table, so a new option is checked here without being added to the
    // test.
    for (const auto& option : GameOptionTable()) {
        std::string named(option.name);
        // An option with a value must appear with it, as in "--record FILE"; one without is looked
        // for by its name alone.
        if (!option.value.empty()) named.append(" ").append(option.value);
        EXPECT_NE(usage.find(named), std::string::npos) << named;
    }
}

}  // namespace
