// vantel-sim's options: the one table that makes the parser, the help and the synopsis.
#include "sim/sim_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Checks the command line from both sides: what the parser accepts or refuses, and what the help,
// the usage and the README say about it. ParseSimOptions returns either options or a usage error,
// so the tests first ask which one they hold and then look inside. The later tests walk
// SimOptionTable and compare its rows with the parser's results and the printed text. Two helpers
// read option names and descriptions back out of that text.
struct BadArguments {
    std::vector<std::string> args;
    const char* mentions;
};

class SimArgumentTest : public ::testing::TestWithParam<BadArguments> {};

// Runs once for each row of the table below. The pointer is null when the parser accepted the
// arguments, so the assertion must come before the message is read.
TEST_P(SimArgumentTest, RefusedWithAMessage) {
    const auto parsed = ParseSimOptions(GetParam().args);
    const auto* bad = std::get_if<SimUsageError>(&parsed);
    ASSERT_NE(bad, nullptr);
    EXPECT_NE(bad->message.find(GetParam().mentions), std::string::npos) << bad->message;
}

// Many rows sit just outside a limit: 4294967296 is one more than 32 unsigned bits hold, and
// 18446744073709551617 would wrap round to 1 in 64 bits. Rows that test a capture value also pass
// --capture, so that its absence is not what gets refused. The name with a NUL byte is built with
// an explicit length of 7, since a plain literal would end at the NUL and read as --seed.
INSTANTIATE_TEST_SUITE_P(
    Table, SimArgumentTest,
    ::testing::Values(
        BadArguments{{"--bogus"}, "unknown argument"}, BadArguments{{"--seed"}, "needs a value"},
        BadArguments{{"--seed", "-1"}, "--seed"}, BadArguments{{"--seed", "4294967296"}, "--seed"},
        BadArguments{{"--frames", "-5"}, "--frames"},
        BadArguments{{"--frames", "99999999999"}, "--frames"},
        BadArguments{{"--quit-at", "x"}, "--quit-at"},
        BadArguments{{"--capture-every", "0", "--capture", "d"}, "--capture-every"},
        BadArguments{{"--capture-frames", "1,,2", "--capture", "d"}, "--capture-frames"},
        BadArguments{{"--capture-frames", "3"}, "need --capture"},
        BadArguments{{"--autopilot", "--input", "f"}, "cannot be used together"},
        BadArguments{{"-seed", "3"}, "unknown argument \"-seed\""},
        BadArguments{{"--frames", "1e9"}, "--frames"}, BadArguments{{"--frames", "+5"}, "--frames"},
        BadArguments{{"--frames", " 5"}, "--frames"},
        BadArguments{{"--frames", "18446744073709551617"}, "--frames"},
        BadArguments{{"--quit-at", "-1"}, "--quit-at"},
        BadArguments{{"--quit-at", "2147483648"}, "--quit-at"},
        BadArguments{{"--capture-frames", "0", "--capture", "d"}, "--capture-frames"},
        BadArguments{{"--capture-frames", "-2", "--capture", "d"}, "--capture-frames"},
        BadArguments{{"--random-keys", "x"}, "--random-keys"},
        BadArguments{{"--random-keys"}, "needs a value"}, BadArguments{{"--games", "0"}, "--games"},
        BadArguments{{"--games", "-3"}, "--games"},
        BadArguments{{"--random-keys", "1", "--autopilot"}, "cannot be used together"},
        BadArguments{{"--random-keys", "1", "--input", "f"}, "cannot be used together"},
        BadArguments{{"--games", "2", "--quit-at", "5"}, "not with --games"},
        BadArguments{{"--games", "2", "--record", "f"}, "not with --games"},
        BadArguments{{"--games", "2", "--capture", "d"}, "not with --games"},
        BadArguments{{std::string("--seed\0", 7), "1"}, "unknown argument"},
        BadArguments{{"\xff\xfe"}, "unknown argument"},
        BadArguments{{"--trace", "-", "--record", "-"}, "both write to standard output"},
        BadArguments{{"--trace", "-", "--digest"},
                     "--digest prints on standard output, which "
                     "--trace - takes"},
        BadArguments{{"--digest", "--record", "-"}, "which --record - takes"},
        BadArguments{{"--capture", "-"}, "not - (standard output)"},
        BadArguments{{"--quiet", "x"}, "unknown argument \"x\""},
        BadArguments{{"--replay", "a.vrp", "--seed", "2"}, "not with --seed"},
        BadArguments{{"--replay", "a.vrp", "--autopilot"}, "the replay's own seed and keys"},
        BadArguments{{"--replay", "a.vrp", "--quit-at", "9"}, "to where its game ended"},
        BadArguments{{"--verify", "a.vrp", "--stats"}, "--verify checks replays"},
        BadArguments{{"--verify"}, "needs a value"}));

// The options a text names: every "--" followed by lower-case letters and dashes.
std::set<std::string> OptionsNamedIn(const std::string& text) {
    // From "[--input FILE|- | --autopilot" this collects --input and --autopilot. The single dash
    // is passed over because the search wants two.
    std::set<std::string> names;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        std::size_t end = at + 2;
        // The cast is needed because islower is undefined for a negative char, which a byte above
        // 127 can be.
        while (end < text.size() &&
               (std::islower(static_cast<unsigned char>(text[end])) != 0 || text[end] == '-')) {
            ++end;
        }
        // A bare "--" with no letter after it is not a name.
        if (end > at + 2) names.insert(text.substr(at, end - at));
    }
    return names;
}

// "  --name [VALUE]  what it does", the description on the same line or indented on the next.
bool DescribedOnItsOwnLine(const std::string& help, const std::string& name) {
    // The space or newline after the name keeps --capture from matching the line of
    // --capture-every.
    const std::size_t start = help.find("\n  " + name + ' ');
    const std::size_t alone = help.find("\n  " + name + '\n');
    // A failed search gives npos, the largest value, so the smaller of the two is whichever was
    // found, and npos is left only if neither was.
    std::size_t at = std::min(start, alone);
    if (at == std::string::npos) return false;
    // The 3 covers the newline and two spaces before the name, so this lands on the character just
    // after it.
    at += 3 + name.size();
    // An optional value, one word.
    if (help[at] == ' ' && help[at + 1] != ' ') at = help.find_first_of(" \n", at + 1);
    if (at == std::string::npos) return false;
    const std::size_t text = help.find_first_not_of(" \n", at);
    // If no text follows, this subtraction means nothing, but the check for npos below returns
    // before the gap is used.
    const std::size_t gap = text - at;
    const bool newline = help.find('\n', at) < text;
    // On the same line at least two spaces must part the description from the option. On the next
    // line the gap counts the newline as well, so 21 means an indent of 20 columns or more.
    if (text == std::string::npos || (newline ? gap < 21 : gap < 2)) return false;
    const std::size_t word = help.find(' ', text);
    // The description must start in lower case and go on to a second word after a single space, so
    // a lone word does not count as one.
    return std::islower(static_cast<unsigned char>(help[text])) != 0 && word != std::string::npos &&
           word + 1 < help.size() && help[word + 1] != ' ';
}

// The help lists every option of its synopsis on a line of its own with what it does, and
// each of them is one the parser takes.
TEST(SimHelpTest, DescribesEveryOption) {
    const std::string help = SimHelp();
    ASSERT_EQ(help.rfind(SimUsage(), 0), 0u) << "the help starts with the synopsis";
    const std::set<std::string> synopsis = OptionsNamedIn(SimUsage());
    // The names are spelled out here so that an option dropped from the synopsis is noticed. The
    // loop further down takes its names from the synopsis and would simply skip it.
    for (const char* expected :
         {"--seed", "--input", "--autopilot", "--random-keys", "--frames", "--quit-at", "--games",
          "--trace", "--digest", "--capture", "--capture-every", "--capture-frames", "--record",
          "--stats", "--quiet", "--replay", "--verify", "--help"}) {
        EXPECT_TRUE(synopsis.contains(expected)) << expected;
    }
    // Tries the helper on a line with no description. The position moves past the value N to the
    // final newline, no text is found after it, and the answer is false.
    EXPECT_FALSE(DescribedOnItsOwnLine("\n  --seed N\n", "--seed"));
    for (const std::string& name : synopsis) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(DescribedOnItsOwnLine(help, name));
        // The "1" serves as a value for the options that take one. A flag such as --quiet refuses
        // it as unknown argument "1", which is fine here: only a complaint about the option's own
        // name fails the test.
        const auto parsed = ParseSimOptions({name, "1"});
        if (const auto* bad = std::get_if<SimUsageError>(&parsed)) {
            EXPECT_EQ(bad->message.find("unknown argument \"" + name), std::string::npos)
                << bad->message;
        }
    }
}

// Either name, among other options, even ones that do not go together.
TEST(SimHelpTest, AskedForWithEitherName) {
    // The last row pairs --trace - with --digest, which the parser refuses elsewhere. Asking for
    // help has to win over that clash.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--seed", "3", "--help"}, {"--trace", "-", "--digest", "-h"}}) {
        const auto parsed = ParseSimOptions(args);
        ASSERT_TRUE(std::holds_alternative<SimOptions>(parsed)) << args.front();
        EXPECT_TRUE(std::get<SimOptions>(parsed).help) << args.front();
    }
    EXPECT_FALSE(std::get<SimOptions>(ParseSimOptions({"--seed", "3"})).help);
}

// The options table drives the parser: each row's option lands in its own field.
struct TakenOption {
    // A full argument list, since some options need company: --capture-every is given together
    // with --capture.
    std::vector<std::string> args;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    bool (*taken)(const SimOptions&);
};

TEST(SimOptionTableTest, EveryRowIsParsedIntoItsField) {
    // Keyed by option name, so that each row of the parser's table can look up its own case. A new
    // option needs an entry here as well.
    const std::map<std::string, TakenOption> cases = {
        {"--seed",
         {{"--seed", "4294967295"}, [](const SimOptions& o) { return o.seed == 4294967295u; }}},
        {"--input",
         {{"--input", "k.txt"}, [](const SimOptions& o) { return o.inputPath == "k.txt"; }}},
        {"--autopilot", {{"--autopilot"}, [](const SimOptions& o) { return o.autopilot; }}},
        {"--random-keys",
         {{"--random-keys", "0"}, [](const SimOptions& o) { return o.randomKeys == 0u; }}},
        {"--frames", {{"--frames", "0"}, [](const SimOptions& o) { return o.maxFrames == 0; }}},
        {"--quit-at",
         {{"--quit-at", "1000000000"}, [](const SimOptions& o) { return o.quitAt == 1000000000; }}},
        {"--games", {{"--games", "3"}, [](const SimOptions& o) { return o.games == 3; }}},
        {"--trace", {{"--trace", "-"}, [](const SimOptions& o) { return o.tracePath == "-"; }}},
        {"--digest", {{"--digest"}, [](const SimOptions& o) { return o.digest; }}},
        {"--capture",
         {{"--capture", "d"}, [](const SimOptions& o) { return o.captureDir == "d"; }}},
        {"--capture-every",
         {{"--capture", "d", "--capture-every", "4"},
          [](const SimOptions& o) { return o.captureEvery == 4; }}},
        {"--capture-frames",
         {{"--capture", "d", "--capture-frames", "5,2", "--capture-frames", "9"},
          [](const SimOptions& o) {
              // Repeating the option adds to the set: "5,2" and then "9" give 2, 5 and 9.
              return o.captureFrames == std::set<int>{2, 5, 9};
          }}},
        {"--record",
         {{"--record", "r.keys"}, [](const SimOptions& o) { return o.recordPath == "r.keys"; }}},
        {"--stats", {{"--stats"}, [](const SimOptions& o) { return o.stats; }}},
        {"--quiet", {{"--quiet"}, [](const SimOptions& o) { return o.quiet; }}},
        {"--replay",
         {{"--replay", "a.vrp"}, [](const SimOptions& o) { return o.replayPath == "a.vrp"; }}},
        {"--verify",
         {{"--verify", "a.vrp", "b.vrp"},
          [](const SimOptions& o) {
              // The second path has no option before it, so --verify must also take the arguments
              // that follow its first value.
              return o.verifyPaths == std::vector<std::string>{"a.vrp", "b.vrp"};
          }}},
        {"--help", {{"--help"}, [](const SimOptions& o) { return o.help; }}},
    };
    // Equal sizes together with the lookup below catch a gap on either side: an option with no
    // case, or a case whose option is gone.
    ASSERT_EQ(SimOptionTable().size(), cases.size());
    for (const SimOption& option : SimOptionTable()) {
        const std::string name(option.name);
        SCOPED_TRACE(name);
        const auto found = cases.find(name);
        ASSERT_NE(found, cases.end()) << "an option the test does not know";
        const auto parsed = ParseSimOptions(found->second.args);
        const auto* options = std::get_if<SimOptions>(&parsed);
        ASSERT_NE(options, nullptr) << std::get<SimUsageError>(parsed).message;
        EXPECT_TRUE(found->second.taken(*options));
        // The example must also differ from the defaults, or the check above would hold even if
        // the parser ignored the option. This is why --frames 0 and --random-keys 0 are useful
        // examples: a zero that was given must not look like an option left out.
        EXPECT_FALSE(*options == SimOptions{});
    }
}

// A value may follow its option after "=", as the game's do: the same options either way.
TEST(SimOptionTableTest, AValueMayFollowAnEqualsSign) {
    // Only the first equals sign divides name from value, so --record=a=b.keys records to
    // a=b.keys. An equals sign with nothing after it gives an empty value, which differs from
    // giving none.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{"--seed=7"}, {"--seed", "7"}},
        {{"--random-keys=0", "--frames=9"}, {"--random-keys", "0", "--frames", "9"}},
        {{"--capture=d", "--capture-frames=5,2", "--capture-every=3"},
         {"--capture", "d", "--capture-frames", "5,2", "--capture-every", "3"}},
        {{"--trace=-", "--record=a=b.keys"}, {"--trace", "-", "--record", "a=b.keys"}},
        {{"--verify=a.vrp", "b.vrp"}, {"--verify", "a.vrp", "b.vrp"}},
        {{"--input="}, {"--input", ""}},
    };
    for (const auto& [joined, apart] : cases) {
        SCOPED_TRACE(joined.front());
        const auto fromJoined = ParseSimOptions(joined);
        const auto fromApart = ParseSimOptions(apart);
        ASSERT_TRUE(std::holds_alternative<SimOptions>(fromJoined))
            << std::get<SimUsageError>(fromJoined).message;
        ASSERT_TRUE(std::holds_alternative<SimOptions>(fromApart));
        EXPECT_EQ(std::get<SimOptions>(fromJoined), std::get<SimOptions>(fromApart));
        // Two parses that both ignored their arguments would be equal, so the result must also
        // differ from the defaults.
        EXPECT_FALSE(std::get<SimOptions>(fromJoined) == SimOptions{});
    }
}

// The options table drives the help and the synopsis: each row there, alternatives sharing one
// bracket.
TEST(SimOptionTableTest, EveryRowIsInTheHelpAndTheSynopsis) {
    const std::string help = SimHelp();
    const std::string usage = SimUsage();
    const auto table = SimOptionTable();
    // Walked by index because closing a row's bracket depends on whether the next row is an
    // alternative to it.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SimOption& option = table[i];
        std::string named(option.name);
        // Flags have an empty value and are looked up by name alone, without a trailing space.
        if (!option.value.empty()) named.append(" ").append(option.value);
        SCOPED_TRACE(named);
        // "  --name VALUE" and the first line of what it does, after spaces or on the next line.
        const std::size_t at =
            std::min(help.find("\n  " + named + " "), help.find("\n  " + named + "\n"));
        ASSERT_NE(at, std::string::npos);
        // A description may run over several lines, and the help can indent the later ones, so
        // only the first is compared. With no newline the search gives npos and substr takes the
        // whole text.
        const std::string_view firstLine = option.help.substr(0, option.help.find('\n'));
        // The first character after the name that is neither space nor newline must be where the
        // description begins, so nothing else can stand between them.
        EXPECT_EQ(help.find_first_not_of(" \n", at + 3 + named.size()), help.find(firstLine, at));
        // "[--name VALUE]", or "[--a | --b | --c]" for alternatives.
        const bool alternativeFollows = i + 1 < table.size() && table[i + 1].orPrevious;
        // A row opens the bracket unless it is an alternative, and closes it unless one follows.
        // The three key sources give "[--input FILE|- | ", then " | --autopilot | ", then " |
        // --random-keys SEED]".
        const std::string bracketed =
            (option.orPrevious ? " | " : "[") + named + (alternativeFollows ? " | " : "]");
        EXPECT_NE(usage.find(bracketed), std::string::npos) << bracketed;
    }
    // The pieces above are searched for separately and could lie apart, so one whole bracket is
    // checked as well.
    EXPECT_NE(usage.find("[--input FILE|- | --autopilot | --random-keys SEED]"), std::string::npos);
}

// The messages that refuse a value, word for word as the README and users see them.
TEST(SimOptionTableTest, RefusedValuesSayWhatTheOptionWants) {
    // The whole message is compared, so a change of wording in the parser has to be made here too.
    // For a list, only the bad element is quoted: "3,0x1,4" is refused for "0x1". The joined forms
    // must give the same text as the separate ones, and an empty value is quoted as "" where a
    // missing one says that a value is needed.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--seed", "-1"}, "--seed wants a number from 0 to 4294967295, not \"-1\""},
        {{"--random-keys", "4294967296"},
         "--random-keys wants a seed from 0 to 4294967295, not \"4294967296\""},
        {{"--frames", "1000000001"},
         "--frames wants a count from 0 to 1000000000, not \"1000000001\""},
        {{"--quit-at", "x"}, "--quit-at wants a frame from 0 to 1000000000, not \"x\""},
        {{"--games", "0"}, "--games wants a count from 1 to 1000000000, not \"0\""},
        {{"--capture-every", ""}, "--capture-every wants a count of at least 1, not \"\""},
        {{"--capture-frames", "3,0x1,4"},
         "--capture-frames wants frame numbers from 1, not \"0x1\""},
        {{"--frames", "7", "--seed"}, "--seed needs a value"},
        {{"--seed=-1"}, "--seed wants a number from 0 to 4294967295, not \"-1\""},
        {{"--frames="}, "--frames wants a count from 0 to 1000000000, not \"\""},
        {{"--quiet=x"}, "--quiet takes no value"},
        {{"--bogus=1"}, "unknown argument \"--bogus=1\""},
        {{"--random-keys", "1", "--input", "-"},
         "--input, --autopilot and --random-keys cannot be used together"},
    };
    for (const auto& [args, message] : cases) {
        const auto parsed = ParseSimOptions(args);
        const auto* bad = std::get_if<SimUsageError>(&parsed);
        ASSERT_NE(bad, nullptr) << message;
        EXPECT_EQ(bad->message, message);
    }
}

// The README's synopsis is the usage's, from the same table, and the usage fits 80 columns.
TEST(SimSynopsisTest, TheReadmeShowsTheUsagesSynopsis) {
    // Opened by a relative path, so the test must run from the repository root. Binary mode keeps
    // the bytes as they are for the exact comparison below.
    std::ifstream file("README.md", std::ios::binary);
    ASSERT_TRUE(file) << "README.md, from the repository root";
    std::stringstream readme;
    readme << file.rdbuf();
    const std::string text = readme.str();
    const std::string lead = "build/vantel-sim";
    // The opening fence and the bracket after the program's name pick out the synopsis, not
    // another example that runs the same program.
    const std::size_t start = text.find("```\n" + lead + " [");
    ASSERT_NE(start, std::string::npos) << "no synopsis block in README.md";
    // Skips the three backticks and the newline of the fence.
    const std::size_t body = start + 4;
    // The block stops just before the closing fence and so keeps its last newline, which the
    // generated synopsis must have too.
    const std::string block = text.substr(body, text.find("```", body) - body);
    EXPECT_EQ(block, SimSynopsis(lead)) << "README.md's synopsis block should read:\n"
                                        << SimSynopsis(lead);

    std::istringstream usage(SimUsage());
    int lines = 0;
    for (std::string line; std::getline(usage, line); ++lines) {
        EXPECT_LE(line.size(), 80u) << line;
    }
    // More than one line shows that the usage is really wrapped, and that the width check looked
    // at some text.
    EXPECT_GT(lines, 1);
}

}  // namespace
