// The desktop game's command line: what it accepts and the one line it gives for the rest.
#include "app/game_options.h"

#include <gtest/gtest.h>

namespace {

TEST(GameOptionsTest, ReadsEachOption) {
    struct Case {
        std::vector<std::string> args;
        GameOptions want;
    };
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
    const Case cases[] = {
        {{"--bogus"}, "unexpected argument \"--bogus\""},
        {{"game.sav"}, "unexpected argument \"game.sav\""},
        {{"--help", "extra"}, "unexpected argument \"extra\""},
        {{"--version", "--help"}, "unexpected argument \"--help\""},
        {{"--no-record", "--help"}, "unexpected argument \"--no-record\""},
        {{"--record"}, "--record wants a file name"},
        {{"--record="}, "--record wants a file name"},
        {{"--replay"}, "--replay wants a file name"},
        {{"--no-record=yes"}, "--no-record takes no value"},
        {{"--record", "a.vrp", "--no-record"}, "--record and --no-record: choose one"},
        {{"--replay", "a.vrp", "--no-record"}, "--replay watches a replay and records nothing"},
        {{"--replay", "a.vrp", "--record", "b.vrp"},
         "--replay watches a replay and records nothing"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseGameOptions(c.args);
        ASSERT_TRUE(std::holds_alternative<GameUsageError>(parsed)) << c.says;
        EXPECT_EQ(std::get<GameUsageError>(parsed).message, c.says);
    }
}

TEST(GameOptionsTest, HelpNamesTheReplaysFolderAndTheSpeedKeys) {
    const std::string help = GameHelp("/home/p/.local/share/vantel/replays");
    EXPECT_NE(help.find("saved in /home/p/.local/share/vantel/replays\n"), std::string::npos);
    for (const char* words :
         {"--record FILE", "--no-record", "--replay FILE", "1, 2, 4, 8", "as fast as it goes"}) {
        EXPECT_NE(help.find(words), std::string::npos) << words;
    }
    EXPECT_NE(GameHelp("").find("There is no replays folder here"), std::string::npos);
}

}  // namespace
