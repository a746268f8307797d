// The one command-line reader of the game and its tools: both forms of a value, the words each
// program refuses with, and the synopsis and help made from the same table.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// What a parse fills in. A field nobody named keeps its default, so an empty optional means that
// the option was not given, which is different from one given with an empty value.
struct Options {
    bool quiet = false;
    bool help = false;
    std::optional<int> count = {};
    std::optional<std::string> file = {};
    std::vector<std::string> names = {};

    // Compares every field, so a case also fails when an option writes into a field it should have
    // left alone.
    friend bool operator==(const Options&, const Options&) = default;
};

// Takes one value at a time, so a list calls it once for each name. It returns nullopt to accept
// the value, or the text to refuse, which the parser then quotes: "--names wants a good name, not
// "bad"".
std::optional<std::string> Names(Options& options, const std::string& value) {
    if (value == "bad") return value;
    options.names.push_back(value);
    return std::nullopt;
}

// Row order is part of the tests: the flag lists below are indexed by it (quiet 0, count 1, file
// 2, names 3, help 4). orPrevious ties --count to --quiet as alternatives, and emptyIsMissing
// makes "--file=" count as no value at all, where "--count=" would go on to the number check.
constexpr OptionRow<Options> kTable[] = {
    {.name = "--quiet", .take = option_take::Switch<&Options::quiet>, .help = "says less"},
    {.name = "--count",
     .value = "N",
     .orPrevious = true,
     .take = option_take::Number<&Options::count, 1, 99>,
     .wants = "a count from 1 to 99",
     .help = "counts to N;\nno further"},
    {.name = "--file",
     .value = "FILE",
     .emptyIsMissing = true,
     .take = option_take::Text<&Options::file>,
     .wants = "a file name",
     .help = "reads FILE"},
    {.name = "--names",
     .value = "NAME...",
     .take = Names,
     .wants = "a good name",
     .help = "names them all"},
    {.name = "--help", .alias = "-h", .take = option_take::Switch<&Options::help>},
};

constexpr CommandLineWords kNeedsAValue = {.unknown = "unknown argument",
                                           .missing = "needs a value"};
// With this set, a missing value is reported in the row's own wants text, "--file wants a file
// name", where the set above gives "--file needs a value".
constexpr CommandLineWords kSaysWhatItWants = {.unknown = "unexpected argument", .missing = ""};

std::variant<CommandLine<Options>, CommandLineError> Parse(
    const std::vector<std::string>& args, const CommandLineWords& words = kNeedsAValue) {
    // The span is written out because template deduction does not look through an array's
    // conversion to a span.
    return ParseCommandLine(std::span<const OptionRow<Options>>(kTable), args, words);
}

TEST(CommandLineTest, AValueComesNextOrAfterEquals) {
    struct Case {
        std::vector<std::string> args;
        Options want;
    };
    // A value is split off at the first equals sign only, so "a=b.txt" stays whole. The word after
    // --file is taken even when it is an option's name. A list of names, by contrast, ends at a
    // word the table knows, such as --quiet, but takes "-c", which no row has.
    const Case cases[] = {
        {{}, {}},
        {{"--count", "7"}, {.count = 7}},
        {{"--count=7"}, {.count = 7}},
        {{"--file=a=b.txt"}, {.file = "a=b.txt"}},
        {{"--file", "--quiet"}, {.file = "--quiet"}},
        {{"--names=a", "b", "--quiet"}, {.quiet = true, .names = {"a", "b"}}},
        {{"--names", "a", "--names=", "-c"}, {.names = {"a", "", "-c"}}},
        {{"-h", "--quiet"}, {.quiet = true, .help = true}},
    };
    for (const Case& c : cases) {
        const auto parsed = Parse(c.args);
        const auto* line = std::get_if<CommandLine<Options>>(&parsed);
        // The message is read only when the check fails, so std::get never meets the wrong
        // alternative here.
        ASSERT_NE(line, nullptr) << std::get<CommandLineError>(parsed).message;
        // The first case has no words, and front() on an empty vector is undefined, hence the
        // guard.
        EXPECT_EQ(line->options, c.want) << (c.args.empty() ? "" : c.args.front());
    }
}

TEST(CommandLineTest, GivenMarksTheRowsNamed) {
    const auto parsed = Parse({"--file", "f", "-h"});
    // One flag per table row, in table order: --file is row 2, and the alias -h marks row 4, that
    // of --help.
    EXPECT_EQ(std::get<CommandLine<Options>>(parsed).given,
              (std::vector<bool>{false, false, true, false, true}));
}

TEST(CommandLineTest, TheFirstFaultIsRefusedInTheProgramsWords) {
    using Kind = CommandLineError::Kind;
    struct Case {
        std::vector<std::string> args;
        // Refers to one of the two word sets above, which live as long as the program.
        const CommandLineWords& words;
        Kind kind;
        std::string says;
    };
    // An unknown word is quoted whole, with its "=1". The alias -h matches only as a whole word,
    // so "-h=1" is unknown, while "--quiet=yes" finds its row and is refused for the value. The
    // last two cases hold the same kinds of fault in opposite orders, and the earlier one is
    // reported each time.
    const Case cases[] = {
        {{"--bogus=1"}, kNeedsAValue, Kind::Unknown, "unknown argument \"--bogus=1\""},
        {{"file.txt"}, kSaysWhatItWants, Kind::Unknown, "unexpected argument \"file.txt\""},
        {{"-h=1"}, kNeedsAValue, Kind::Unknown, "unknown argument \"-h=1\""},
        {{"--count"}, kNeedsAValue, Kind::Missing, "--count needs a value"},
        {{"--file"}, kSaysWhatItWants, Kind::Missing, "--file wants a file name"},
        {{"--file="}, kSaysWhatItWants, Kind::Missing, "--file wants a file name"},
        {{"--file", ""}, kNeedsAValue, Kind::Missing, "--file needs a value"},
        {{"--quiet=yes"}, kNeedsAValue, Kind::NoValueWanted, "--quiet takes no value"},
        {{"--count=0"},
         kNeedsAValue,
         Kind::Refused,
         "--count wants a count from 1 to 99, not \"0\""},
        {{"--count", ""},
         kNeedsAValue,
         Kind::Refused,
         "--count wants a count from 1 to 99, not \"\""},
        {{"--names", "a", "bad"},
         kNeedsAValue,
         Kind::Refused,
         "--names wants a good name, not \"bad\""},
        // Read in order: the bad count before the unknown argument after it.
        {{"--count", "x", "--bogus"},
         kNeedsAValue,
         Kind::Refused,
         "--count wants a count from 1 to 99, not \"x\""},
        {{"--bogus", "--count", "x"}, kNeedsAValue, Kind::Unknown, "unknown argument \"--bogus\""},
    };
    for (const Case& c : cases) {
        const auto parsed = Parse(c.args, c.words);
        const auto* error = std::get_if<CommandLineError>(&parsed);
        // Must stop the test here, since the next lines read through the pointer.
        ASSERT_NE(error, nullptr) << c.says;
        EXPECT_EQ(error->message, c.says);
        EXPECT_EQ(error->kind, c.kind) << c.says;
    }
}

TEST(CommandLineTest, AlternativesGivenTogetherAreNamedAll) {
    const auto shapes = ShapesOf(std::span<const OptionRow<Options>>(kTable));
    // Rows 0 and 1 are the pair that orPrevious joins.
    EXPECT_EQ(AlternativesTogether(shapes, {true, true, false, false, false}),
              "--quiet and --count cannot be used together");
    // Everything but --count: --quiet has no rival here, and the other rows are alternatives to
    // nothing.
    EXPECT_EQ(AlternativesTogether(shapes, {true, false, true, true, true}), std::nullopt);
}

TEST(CommandLineTest, SynopsisAndHelpComeFromTheTable) {
    const auto shapes = ShapesOf(std::span<const OptionRow<Options>>(kTable));
    // The whole line is 71 characters, so it fits in 80 without a break.
    EXPECT_EQ(Synopsis(shapes, "usage: t", 80),
              "usage: t [--quiet | --count N] [--file FILE] [--names NAME...] [--help]\n");
    // At 30 columns the first line stops at 23, since " [--file FILE]" would bring it to 37. The
    // names would take the second line from 15 to 33, so they start a third, where --help still
    // fits at 28. A pair of alternatives stays together in its brackets.
    EXPECT_EQ(Synopsis(shapes, "t", 30),
              "t [--quiet | --count N]\n"
              "  [--file FILE]\n"
              "  [--names NAME...] [--help]\n");
    // Help text starts at column 14. "  --file FILE" is 13 wide and leaves one space, but "
    // --names NAME..." is 17, so its text drops to the next line. A line break inside a help text
    // is indented to the same column. Only the first four rows are asked for, as --help has no
    // text in this table.
    EXPECT_EQ(OptionsHelp(std::span(shapes).first(4), 14),
              "  --quiet     says less\n"
              "  --count N   counts to N;\n"
              "              no further\n"
              "  --file FILE reads FILE\n"
              "  --names NAME...\n"
              "              names them all\n");
}

}  // namespace
