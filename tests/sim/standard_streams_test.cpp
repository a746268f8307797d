// What vantel-sim takes from standard input and gives to standard output and standard error: a
// key script from "-", one output alone on standard output, the closing summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/simulator.h"
#include "support/temp_dir.h"

namespace {

// The code starts at -1, so a run that never took place cannot pass for one that ended with 0 or
// 2.
struct Streams {
    int code = -1;
    std::string out;
    std::string errors;
};

// Runs a command line with `input` as standard input.
Streams Sim(const std::vector<std::string>& args, const std::string& input = "") {
    auto parsed = ParseSimOptions(args);
    // A rejected command line fails the test here, and the untouched result returned below also
    // fails the caller's check of the exit code.
    if (const auto* bad = std::get_if<SimUsageError>(&parsed)) {
        ADD_FAILURE() << bad->message;
        return {};
    }
    std::istringstream in(input);
    std::ostringstream out, errors;
    Streams streams;
    // This form of RunSim takes the input stream as well; the string streams stand in for the
    // process's three standard streams, so a test can tell exactly which one a text went to.
    streams.code = RunSim(std::get<SimOptions>(parsed), in, errors, out);
    streams.out = out.str();
    streams.errors = errors.str();
    return streams;
}

// A final newline does not produce an extra empty line, and empty text gives no lines, so the
// counts in the tests are counts of written lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Looks only at the start of each line, so the closing summary, which begins with the program's
// name, is not mistaken for statistics even though it may mention games.
bool HasStatsLine(const std::string& text) {
    for (const std::string& line : Lines(text)) {
        if (line.rfind("game ", 0) == 0 || line.rfind("run games ", 0) == 0) return true;
    }
    return false;
}

TEST(StandardStreamsTest, KeyScriptFromStandardInputPlaysAsFromAFile) {
    TempDir dir;
    const std::string script = "2 -\n3 Up+Z\n";
    const Streams piped = Sim({"--input", "-", "--frames", "8", "--trace", "-"}, script);
    const Streams filed =
        Sim({"--input", dir.WriteText("keys.txt", script), "--frames", "8", "--trace", "-"});
    ASSERT_EQ(piped.code, 0) << piped.errors;
    EXPECT_EQ(piped.out, filed.out);
    const auto lines = Lines(piped.out);
    // Eight frames and the end line. The script idles for frames 1 and 2 and holds Up and Z for
    // frames 3 to 5, so lines[1] is the last idle frame and lines[2] the first with keys.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_NE(lines[1].find("\"keys\":\"\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("\"keys\":\"UZ\""), std::string::npos) << lines[2];
}

TEST(StandardStreamsTest, BadScriptOnStandardInputIsNamedAsSuch) {
    const Streams run = Sim({"--input", "-", "--trace", "-"}, "3 Z\n4 Jump\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.errors.find("vantel-sim: standard input: line 2: unknown key \"Jump\""),
              std::string::npos)
        << run.errors;
    // The script is rejected before anything is traced: not even an end line may reach standard
    // output.
    EXPECT_TRUE(run.out.empty());
}

// Keys in on standard input and out on standard output: one stream each way, nothing mixed.
TEST(StandardStreamsTest, KeysFromStandardInputRecordToStandardOutput) {
    const Streams run = Sim({"--input", "-", "--record", "-", "--frames", "10"}, "4 Z\n");
    ASSERT_EQ(run.code, 0) << run.errors;
    // The four scripted frames are followed by the six idle ones that fill up the ten, written as
    // a single run. Comparing the whole text also proves that the summary stays off this stream.
    EXPECT_EQ(run.out, "# keys of a vantel-sim run, seed 1\n4 Z\n6 -\n");
}

TEST(StandardStreamsTest, StatsStepAsideForATraceOrKeysOnStandardOutput) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        bool statsOnOut;
    };
    // Statistics move to standard error only when the trace or the keys occupy standard output. A
    // trace sent to a file leaves them where they were, and so does a digest.
    const Case cases[] = {
        {{"--trace", "-"}, false},
        {{"--record", "-"}, false},
        {{"--trace", dir.file("trace.jsonl")}, true},
        {{"--digest"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::vector<std::string> args = {"--frames", "5", "--stats"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Streams run = Sim(args);
        ASSERT_EQ(run.code, 0) << run.errors;
        const std::string& stats = c.statsOnOut ? run.out : run.errors;
        // The match stops before the memory figure, which differs from run to run.
        EXPECT_NE(stats.find("game 1 seed 1 end limit frames 5 rss_kib "), std::string::npos)
            << stats;
        EXPECT_NE(stats.find("run games 1 won 0 lost 0 quit 0 limit 1 frames 5 "),
                  std::string::npos)
            << stats;
        // The statistics must have moved, not been copied: the other stream may not hold a line of
        // them.
        EXPECT_FALSE(HasStatsLine(c.statsOnOut ? run.errors : run.out));
    }
}

TEST(StandardStreamsTest, SummarySaysHowTheRunEndedAndWhatItWrote) {
    TempDir dir;
    const std::string trace = dir.file("trace.jsonl");
    const std::string keys = dir.file("keys.txt");
    const std::string shots = dir.file("shots");

    // Two idle games, each lost; their frames are read from the trace's end lines.
    const Streams games = Sim({"--seed", "7", "--games", "2", "--trace", trace});
    ASSERT_EQ(games.code, 0) << games.errors;
    const std::string lost = "{\"end\":\"lost\",\"frames\":";
    int frames = 0;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        // The number directly follows the prefix and stoi stops at the comma after it, so the rest
        // of the end line does no harm. The two games' frames are added up for the digest case
        // below.
        if (line.rfind(lost, 0) == 0) frames += std::stoi(line.substr(lost.size()));
    }
    // A sum of zero would mean that no end line matched, and the expected summary would then be
    // built from a wrong number.
    ASSERT_GT(frames, 2);

    struct Case {
        std::vector<std::string> args;
        std::string summary;
    };
    // The cases cover one frame against several, one game against several, and the list of written
    // outputs. In the last, --frames bounds the whole run and not each game: the 4000 frames are
    // used up in the second game, so the third is neither counted nor given a seed. The third case
    // overwrites the trace file, whose frames have been summed by now.
    const Case cases[] = {
        {{"--quit-at", "3"}, "vantel-sim: quit after 3 frames, seed 1"},
        {{"--seed", "4", "--frames", "1", "--trace", "-"},
         "vantel-sim: stopped by --frames after 1 frame, seed 4; wrote the trace to standard "
         "output"},
        {{"--frames", "3", "--trace", trace, "--capture", shots, "--capture-frames", "1,3",
          "--record", keys},
         "vantel-sim: stopped by --frames after 3 frames, seed 1; wrote the trace to " + trace +
             ", 2 PNG files to " + shots + ", the keys to " + keys},
        {{"--seed", "7", "--games", "2", "--digest"},
         "vantel-sim: 2 games, 2 lost, " + std::to_string(frames) + " frames, seeds 7 to 8"},
        {{"--autopilot", "--games", "3", "--frames", "4000"},
         "vantel-sim: 2 games, 1 won, 1 stopped by --frames, 4000 frames, seeds 1 to 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        const Streams run = Sim(c.args);
        ASSERT_EQ(run.code, 0) << run.errors;
        // Equality, not a search: a successful run prints the summary and nothing else on standard
        // error.
        EXPECT_EQ(run.errors, c.summary + "\n");

        // The same run again with --quiet may lose only the summary; what goes to standard output
        // has to stay identical.
        std::vector<std::string> quiet = c.args;
        quiet.push_back("--quiet");
        const Streams hushed = Sim(quiet);
        EXPECT_EQ(hushed.code, 0);
        EXPECT_EQ(hushed.errors, "");
        EXPECT_EQ(hushed.out, run.out);
    }
}

// A trace that cannot be written is an error, and the summary does not claim it.
TEST(StandardStreamsTest, SummaryLeavesOutAnOutputThatFailed) {
    // Writes to this Linux device fail with "no space left", which gives a failure that needs no
    // full disk. Systems without it skip the test.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const Streams run = Sim({"--frames", "3", "--trace", "/dev/full"});
    // All three frames are still played and summed up; the failure shows in the exit code and in
    // its own message.
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.errors,
              "vantel-sim: writing the trace failed\n"
              "vantel-sim: stopped by --frames after 3 frames, seed 1\n");
}

}  // namespace
