// Whole games cut at their edges: a quit on the last frame before a win or a loss, on the
// frame the stage finishes and in the fade; a clock that wraps during the game; a game run
// where its images are missing. None may crash, leak or play differently.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_parts.h"
#include "last_line.h"
#include "platform/data_path.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "shell/game_world.h"
#include "shell/run_game.h"
#include "sim/autopilot.h"
#include "sim/simulator.h"
#include "sim/trace_output.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The trace of one vantel-sim run, in memory.
std::vector<std::string> Trace(std::vector<std::string> args) {
    args.insert(args.end(), {"--trace", "-"});
    auto parsed = ParseSimOptions(args);
    const auto* options = std::get_if<SimOptions>(&parsed);
    if (options == nullptr) {
        ADD_FAILURE() << std::get<SimUsageError>(parsed).message;
        return {};
    }
    std::ostringstream errors, out;
    EXPECT_EQ(RunSim(*options, errors, out), 0) << errors.str();
    return Lines(out.str());
}

// The value of an int field `"name":N` in a trace line, or INT_MIN when it is not there.
int Field(const std::string& line, const std::string& name) {
    const auto at = line.find("\"" + name + "\":");
    return at == std::string::npos ? INT_MIN : std::stoi(line.substr(at + name.size() + 3));
}

std::string EndLine(const std::string& end, int frames, int seed) {
    return "{\"end\":\"" + end + "\",\"frames\":" + std::to_string(frames) +
           ",\"seed\":" + std::to_string(seed) + "}";
}

// One whole game is played first; the quits are placed on the frames it shows.
class GameEdgesTest : public ::testing::Test {};

TEST_F(GameEdgesTest, QuitsAroundTheEndOfAWonGame) {
    const auto game = Trace({"--autopilot", "--seed", "3"});
    ASSERT_GE(game.size(), 302u);
    ASSERT_EQ(Field(game.back(), "seed"), 3);
    const int last = Field(game.back(), "frames");
    ASSERT_EQ(game.back(), EndLine("won", last, 3));
    const int finished = last - 301;  // the frame whose finishTimer is 0
    ASSERT_EQ(Field(game[static_cast<std::size_t>(finished - 1)], "finish"), 0);

    struct Cut {
        const char* when;
        int quitAt;
        std::string end;
        int frames;
        int finish;  // finishTimer in the last frame line
    };
    const Cut cuts[] = {
        {"the frame the stage finishes", finished, "quit", finished, 0},
        {"the fade's first dark frame", finished + 237, "quit", finished + 237, 237},
        {"the last frame shown", last - 1, "quit", last - 1, 300},
        {"a request after the last frame", last, "won", last, 301},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.when);
        const auto trace =
            Trace({"--autopilot", "--seed", "3", "--quit-at", std::to_string(cut.quitAt)});
        ASSERT_EQ(trace.size(), static_cast<std::size_t>(cut.frames) + 1);
        EXPECT_EQ(trace.back(), EndLine(cut.end, cut.frames, 3));
        EXPECT_EQ(Field(trace[trace.size() - 2], "finish"), cut.finish);
        // Up to the cut the game is the same game.
        EXPECT_EQ(trace[trace.size() - 2], game[trace.size() - 2]);
    }
}

TEST_F(GameEdgesTest, QuitsAroundTheEndOfALostGame) {
    const auto game = Trace({"--seed", "7"});  // nobody plays: the boss wins
    ASSERT_FALSE(game.empty());
    const int last = Field(game.back(), "frames");
    ASSERT_EQ(game.back(), EndLine("lost", last, 7));
    EXPECT_EQ(Trace({"--seed", "7", "--quit-at", std::to_string(last - 1)}).back(),
              EndLine("quit", last - 1, 7));
    EXPECT_EQ(Trace({"--seed", "7", "--quit-at", std::to_string(last)}).back(),
              EndLine("lost", last, 7));
}

// The clock is read through a 32-bit wrapping difference: a game that starts just before the
// clock's int overflow, or just before it wraps to 0, paces and plays exactly as one from 0.
TEST_F(GameEdgesTest, ClockWrappingDuringAGameChangesNothing) {
    struct Run {
        GameOutcome outcome;
        std::string trace;
        std::vector<int> budgets;
    };
    auto play = [](int clockStart) {
        Run run;
        platform::HeadlessBackend backend;
        backend.setClock(clockStart);
        int previous = clockStart;
        run.outcome =
            RunGame(backend, MakeGameParts(5u), AutopilotKeys(), [&](const FrameReport& frame) {
                run.trace += TraceFrameLine(*gameWorld, frame);
                run.budgets.push_back(platform::elapsedMs(backend.peekMs(), previous));
                previous = backend.peekMs();
            });
        gameWorld.reset();
        return run;
    };
    const Run fromZero = play(0);
    ASSERT_EQ(fromZero.outcome.end, GameEnd::Won);
    // About 57 s of game: both starts wrap within the first 10 s.
    for (const int start : {INT_MAX - 9000, -9000}) {
        SCOPED_TRACE(start);
        const Run wrapped = play(start);
        EXPECT_EQ(wrapped.outcome.end, GameEnd::Won);
        EXPECT_EQ(wrapped.outcome.frames, fromZero.outcome.frames);
        EXPECT_TRUE(wrapped.trace == fromZero.trace);
        EXPECT_EQ(wrapped.budgets, fromZero.budgets);
    }
}

// Started where there is no data/img, the game runs with images that draw nothing and plays
// the same game.
class MissingImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = fs::current_path();
        empty = fs::temp_directory_path() / ("vantel-no-data-" + std::to_string(::getpid()));
        fs::create_directories(empty);
        fs::current_path(empty);
    }
    void TearDown() override {
        fs::current_path(home);
        fs::remove_all(empty);
    }

    fs::path home, empty;
};

TEST_F(MissingImagesTest, GamePlaysTheSameWithoutItsImages) {
    if (platform::resolveDataPath("data/img/Unit.png") != "data/img/Unit.png") {
        GTEST_SKIP() << "an installed copy of the images sits beside the test executable";
    }
    ASSERT_FALSE(fs::exists("data/img"));
    std::vector<int> labels;
    platform::HeadlessBackend backend;
    backend.quitAfterFrame(200);
    const GameOutcome outcome = RunGame(backend, MakeGameParts(7u), {}, [&](const FrameReport&) {
        labels.push_back(gameWorld->scoreLabel.Get());
    });
    gameWorld.reset();
    EXPECT_EQ(outcome.end, GameEnd::Quit);
    EXPECT_EQ(outcome.frames, 200);
    ASSERT_EQ(labels.size(), 200u);
    EXPECT_EQ(labels.front(), render::kNoImage);

    // The whole idle game, compared with the same game played from the repository root.
    const auto without = Trace({"--seed", "7"});
    fs::current_path(home);
    const auto with = Trace({"--seed", "7"});
    EXPECT_TRUE(without == with);
    EXPECT_EQ(LastLine(without.back()).rfind("{\"end\":\"lost\"", 0), 0u);
}

}  // namespace
