// Long headless runs: seeded random keys, several games in one process, and their figures.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "shell/game_actions.h"
#include "sim/random_keys.h"
#include "sim/simulator.h"

namespace {

// Each test turns an argument list into options, runs the simulator inside the test process and
// judges it by the text it prints. RunSimWith makes the run and hands back its exit code and two
// streams in an Output, and Lines picks out the lines that a test counts or reads. Runs are
// compared by trace or digest, so equal text stands for equal play.
struct Output {
    int code = -1;
    std::string out;
    std::string errors;
};

// Arguments the parser refuses are recorded as a test failure and leave the code at -1, so a
// caller's check for 0 then stops that test too.
Output RunSimWith(const std::vector<std::string>& args) {
    auto parsed = ParseSimOptions(args);
    if (const auto* bad = std::get_if<SimUsageError>(&parsed)) {
        ADD_FAILURE() << bad->message;
        return {};
    }
    std::ostringstream out, errors;
    Output result;
    // The error stream goes before the output stream. Both have the same type, so swapping them
    // would still compile.
    result.code = RunSim(std::get<SimOptions>(parsed), errors, out);
    result.out = out.str();
    result.errors = errors.str();
    return result;
}

std::vector<std::string> Lines(const std::string& text, const std::string& prefix = "") {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // A search limited to position 0 tests for a prefix, and the empty default prefix matches
        // every line.
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
}

TEST(RandomKeysTest, SameSeedSameKeysAndEveryKeyComesUp) {
    RandomKeys a(9), b(9), c(10);
    int differ = 0;
    std::array<int, kKeyCount> held{};
    for (int frame = 0; frame < 5000; ++frame) {
        const KeyState ka = a.Next(), kb = b.Next(), kc = c.Next();
        for (std::size_t k = 0; k < kGameActions.size(); ++k) {
            bool KeyState::*const field = kGameActions[k].field;
            ASSERT_EQ(ka.*field, kb.*field) << "frame " << frame;
            // Each comparison adds 0 or 1. One difference in all the frames is enough to tell
            // seeds 9 and 10 apart.
            differ += ka.*field != kc.*field;
            held[k] += ka.*field;
        }
    }
    EXPECT_GT(differ, 0);
    for (int k = 0; k < kKeyCount; ++k) {
        EXPECT_GT(held[static_cast<std::size_t>(k)], 0) << "key " << k << " never held";
        EXPECT_LT(held[static_cast<std::size_t>(k)], 5000) << "key " << k << " always held";
    }
}

// Game i of a run is the game that seeds + i - 1 play on their own.
TEST(GamesTest, EachGameOfARunReplaysOnItsOwn) {
    // The three games use key seeds 4, 5 and 6 with game seeds 10, 11 and 12, the pairs the loop
    // below plays singly.
    const Output run =
        RunSimWith({"--random-keys", "4", "--seed", "10", "--games", "3", "--trace", "-"});
    ASSERT_EQ(run.code, 0) << run.errors;
    std::string alone;
    for (int i = 0; i < 3; ++i) {
        const Output one = RunSimWith({"--random-keys", std::to_string(4 + i), "--seed",
                                       std::to_string(10 + i), "--trace", "-"});
        ASSERT_EQ(one.code, 0) << one.errors;
        alone += one.out;
    }
    EXPECT_TRUE(run.out == alone);
    EXPECT_EQ(Lines(run.out, "{\"end\":").size(), 3u);
}

TEST(GamesTest, RandomKeysReplayFromTheirRecording) {
    const std::string record = ::testing::TempDir() + "vantel-random.keys";
    // The recording goes to a file, which leaves standard output free for the digest. This run
    // must finish before the replay opens that file.
    const Output first =
        RunSimWith({"--random-keys", "77", "--frames", "900", "--record", record, "--digest"});
    const Output replay = RunSimWith({"--input", record, "--frames", "900", "--digest"});
    ASSERT_EQ(first.code, 0) << first.errors;
    ASSERT_EQ(replay.code, 0) << replay.errors;
    EXPECT_EQ(first.out, replay.out);
    std::remove(record.c_str());
}

TEST(GamesTest, FramesBoundTheWholeRunAndStatsCountTheEnds) {
    const Output run = RunSimWith({"--autopilot", "--games", "5", "--frames", "5000", "--stats"});
    ASSERT_EQ(run.code, 0) << run.errors;
    const auto games = Lines(run.out, "game ");
    // The first game ends before frame 5000 and the second is cut off there, so only two of the
    // five games asked for are reported.
    ASSERT_EQ(games.size(), 2u) << run.out;
    EXPECT_EQ(games[0].rfind("game 1 seed 1 end won frames ", 0), 0u) << games[0];
    EXPECT_EQ(games[1].rfind("game 2 seed 2 end limit frames ", 0), 0u) << games[1];
    const auto summary = Lines(run.out, "run ");
    ASSERT_EQ(summary.size(), 1u) << run.out;
    EXPECT_EQ(summary[0].rfind("run games 2 won 1 lost 0 quit 0 limit 1 frames 5000 rss_kib ", 0),
              0u)
        << summary[0];
    // The figures are the process's own, read from the system.
    std::istringstream fields(summary[0].substr(summary[0].find("peak_rss_kib")));
    // The first read takes the label peak_rss_kib, which leaves the number after it for peak.
    std::string name;
    long peak = 0;
    fields >> name >> peak;
    EXPECT_GT(peak, 1000);
}

}  // namespace
