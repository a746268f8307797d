// Key scripts: reading them, their errors, and writing them back.
#include "replay/input_script.h"

#include <gtest/gtest.h>

namespace {

// Takes the script out of the variant that Parse returns. An error is recorded as a failure with
// its line and message, and an empty script comes back, so the calling test runs on and its later
// expectations may fail as well.
InputScript Parsed(const std::string& text) {
    auto result = InputScript::Parse(text);
    if (auto* error = std::get_if<InputScript::Error>(&result)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return InputScript{};
    }
    return std::get<InputScript>(std::move(result));
}

TEST(InputScriptTest, RunsOfFramesHoldTheirKeysThenNothing) {
    // Frames count from 1: the run of 2 covers frames 1 and 2, the run of 3 covers 3 to 5, and the
    // last covers 6. Comments and blank lines take up no frames, and frames 0 and 7, outside the
    // script, hold no keys.
    const InputScript script = Parsed("# warm up\n2 -\n\n3 right+Z  # fire\n1 UP+Shift+escape\n");
    EXPECT_EQ(script.frameCount(), 6);
    EXPECT_EQ(KeyLetters(script.KeysAt(1)), "");
    EXPECT_EQ(KeyLetters(script.KeysAt(2)), "");
    EXPECT_EQ(KeyLetters(script.KeysAt(3)), "RZ");
    EXPECT_EQ(KeyLetters(script.KeysAt(5)), "RZ");
    EXPECT_EQ(KeyLetters(script.KeysAt(6)), "USE");
    EXPECT_EQ(KeyLetters(script.KeysAt(7)), "");
    EXPECT_EQ(KeyLetters(script.KeysAt(0)), "");
}

TEST(InputScriptTest, EveryKeyNameInAnyCase) {
    const InputScript script = Parsed("1 up+RIGHT+Down+left+z+X+c+sHiFt+Escape\n");
    EXPECT_EQ(KeyLetters(script.KeysAt(1)), "URDLZXCSE");
}

// `line` counts from 1. `mentions` is just a fragment that the message must contain, so the
// wording around it may change.
struct BadLine {
    const char* text;
    int line;
    const char* mentions;
};

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrorTest, NamesTheLineAndTheProblem) {
    // The variant needs a name of its own, since `error` points into it.
    const auto result = InputScript::Parse(std::string(GetParam().text));
    const auto* error = std::get_if<InputScript::Error>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->line, GetParam().line);
    EXPECT_NE(error->message.find(GetParam().mentions), std::string::npos) << error->message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrorTest,
    ::testing::Values(BadLine{"1 -\nten Z\n", 2, "not a number"}, BadLine{"0 Z\n", 1, "at least 1"},
                      BadLine{"-4 Z\n", 1, "at least 1"}, BadLine{"5\n", 1, "COUNT KEYS"},
                      BadLine{"5 Z Right\n", 1, "after the keys"},
                      BadLine{"5 Jump\n", 1, "unknown key \"Jump\""},
                      BadLine{"5 Z+\n", 1, "unknown key"}, BadLine{"5 Z++X\n", 1, "unknown key"},
                      BadLine{"99999999999999999999 Z\n", 1, "not a number"},
                      BadLine{"600000000 Z\n600000000 Z\n", 2, "longer than"},
                      BadLine{"\x01\xff\xfe Z\n", 1, "not a number"}));

// A UTF-8 byte-order mark that an editor put before the first line is not part of it; one
// further on is not a mark but bytes in a line.
TEST(InputScriptTest, ByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // Kept apart from the texts it precedes: within one literal, the digits of "10 Z" would be
    // read as part of the escape \xbf.
    const std::string mark = "\xef\xbb\xbf";
    struct Case {
        const char* name;
        std::string text;
        std::int64_t frames;
        const char* firstKeys;
    };
    // The mark must not hide what follows it, be it a count, a comment or the end of the text. The
    // first case lasts 10 + 5 = 15 frames.
    const Case cases[] = {
        {"a run", mark + "10 Z\n5 -\n", 15, "Z"},
        {"CRLF line ends", mark + "2 Up+Z\r\n", 2, "UZ"},
        {"a comment first", mark + "# keys\n3 Left\n", 3, "L"},
        {"nothing else", mark, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InputScript script = Parsed(c.text);
        EXPECT_EQ(script.frameCount(), c.frames);
        EXPECT_EQ(KeyLetters(script.KeysAt(1)), c.firstKeys);
    }

    const auto later = InputScript::Parse("1 -\n" + mark + "2 Z\n");
    const auto* error = std::get_if<InputScript::Error>(&later);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->line, 2);
    EXPECT_NE(error->message.find("not a number"), std::string::npos) << error->message;
}

TEST(InputScriptTest, EmptyScriptHoldsNothing) {
    // Empty text is a valid script of no frames, not an error.
    const InputScript script = Parsed("");
    EXPECT_EQ(script.frameCount(), 0);
    EXPECT_EQ(KeyLetters(script.KeysAt(1)), "");
}

TEST(InputScriptTest, WrittenTextReadsBackToTheSameKeys) {
    InputScript script;
    KeyState fire;
    fire.keyZ = true;
    KeyState dodge = fire;
    dodge.up = true;
    dodge.shift = true;
    script.Append(3, fire);
    script.Append(2, fire);  // merges with the run before
    script.Append(4, KeyState{});
    script.Append(1, dodge);
    // The first two runs hold the same keys, so 3 + 2 frames become one line, "5 Z". A run without
    // keys is written as a dash.
    EXPECT_EQ(script.ToText(), "5 Z\n4 -\n1 Up+Z+Shift\n");

    const InputScript back = Parsed(script.ToText());
    ASSERT_EQ(back.frameCount(), 10);
    // Goes one frame past the 10 that were written, so the end of the script is compared too.
    for (int f = 1; f <= 11; ++f) {
        EXPECT_EQ(KeyLetters(back.KeysAt(f)), KeyLetters(script.KeysAt(f))) << "frame " << f;
    }
}

}  // namespace
