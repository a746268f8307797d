// vantel-sim run in-process: its trace, its end lines, key scripts, recordings and captures.
#include "sim/simulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "sim/sim_options.h"

namespace {

namespace fs = std::filesystem;

class SimulatorTest : public ::testing::Test {
protected:
    // Gives each test its own directory, so traces, scripts and captures of one test never meet
    // those of another.
    void SetUp() override {
        // The name joins the run's random seed and the test's own name, so tests of this suite
        // that run side by side in separate processes do not share files.
        dir = fs::temp_directory_path() /
              ("vantel-sim-test-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left under the same name by an earlier run would upset tests that rely on a file
        // being absent, such as the missing script and the uncaptured frame. A missing directory
        // is no error here.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A usage error is recorded as a test failure, and default options are returned so that the
    // caller can go on to its own checks.
    SimOptions Options(const std::vector<std::string>& args) {
        auto parsed = ParseSimOptions(args);
        if (const auto* bad = std::get_if<SimUsageError>(&parsed)) {
            ADD_FAILURE() << bad->message;
            return SimOptions{};
        }
        return std::get<SimOptions>(parsed);
    }

    // Runs with a trace file and returns its lines.
    std::vector<std::string> TraceOf(std::vector<std::string> args, int expectedExit = 0) {
        // Each call in a test writes to this same path, so the lines are read into memory before a
        // later call reuses it.
        const fs::path trace = dir / "trace.jsonl";
        args.push_back("--trace");
        args.push_back(trace.string());
        std::ostringstream errors;
        std::ostringstream out;
        // An unexpected exit code does not stop the helper: the lines are still returned, and the
        // run's own error text goes into the failure message.
        EXPECT_EQ(RunSim(Options(args), errors, out), expectedExit) << errors.str();
        std::ifstream in(trace);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        // Binary mode keeps the newlines exactly as given. The unnamed stream is destroyed at the
        // end of this statement, which flushes and closes the file before its path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    fs::path dir;
};

TEST_F(SimulatorTest, QuitAtThreeTracesThreeFramesThenTheEnd) {
    const auto lines = TraceOf({"--quit-at", "3"});
    // One line for each of the three frames plus the end line; the loop below indexes up to
    // lines[2] and needs this to hold.
    ASSERT_EQ(lines.size(), 4u);
    for (int f = 1; f <= 3; ++f) {
        EXPECT_EQ(
            lines[f - 1].rfind("{\"f\":" + std::to_string(f) + ",\"keys\":\"\",\"player\":{", 0),
            0u)
            << lines[f - 1];
    }
    EXPECT_EQ(lines[3], "{\"end\":\"quit\",\"frames\":3,\"seed\":1}");
}

// Quitting at 0 comes before any frame is traced, yet the end line is still written and carries
// the chosen seed.
TEST_F(SimulatorTest, QuitAtZeroTracesOnlyTheEnd) {
    const auto lines = TraceOf({"--quit-at", "0", "--seed", "42"});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "{\"end\":\"quit\",\"frames\":0,\"seed\":42}");
}

TEST_F(SimulatorTest, FramesLimitWinsATieWithQuitAt) {
    // The end line names the limit when both options fall on frame 2; otherwise the smaller number
    // decides, whichever option it belongs to.
    EXPECT_EQ(TraceOf({"--frames", "2", "--quit-at", "2"}).back(),
              "{\"end\":\"limit\",\"frames\":2,\"seed\":1}");
    EXPECT_EQ(TraceOf({"--frames", "5", "--quit-at", "2"}).back(),
              "{\"end\":\"quit\",\"frames\":2,\"seed\":1}");
    EXPECT_EQ(TraceOf({"--frames", "2", "--quit-at", "5"}).back(),
              "{\"end\":\"limit\",\"frames\":2,\"seed\":1}");
}

TEST_F(SimulatorTest, FirstFrameShowsTheShipRunningInAndTheStageCounting) {
    const auto lines = TraceOf({"--frames", "1"});
    ASSERT_EQ(lines.size(), 2u);
    // The whole line is compared, so a renamed, added or reordered field fails here as well as a
    // changed value.
    EXPECT_EQ(lines[0],
              "{\"f\":1,\"keys\":\"\",\"player\":{\"x\":-94,\"y\":208,\"state\":2,\"lives\":5,"
              "\"inv\":0,\"cool\":0,\"expl\":0},\"stage\":{\"count\":1,\"finished\":false},"
              "\"finish\":-1,\"boss\":null,\"helpers\":[],\"shots\":[],\"bullets\":[]}");
}

TEST_F(SimulatorTest, InputScriptKeysAppearInTheTrace) {
    // Each script line is a number of frames and the keys held for them: frame 1 idle, frames 2
    // and 3 with Right and Z. Frame 4 lies past the script's end and must trace as no keys.
    const std::string script = Write("keys.txt", "1 -\n2 Right+Z\n");
    const auto lines = TraceOf({"--input", script, "--frames", "4"});
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("\"keys\":\"\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"keys\":\"RZ\""), std::string::npos);
    EXPECT_NE(lines[2].find("\"keys\":\"RZ\""), std::string::npos);
    EXPECT_NE(lines[3].find("\"keys\":\"\""), std::string::npos);
}

TEST_F(SimulatorTest, MalformedScriptIsExitTwoNamingTheLine) {
    // The first line is well formed, so the reported number shows that lines are counted from 1
    // and that the fault is placed on the line with the unknown key.
    const std::string script = Write("bad.txt", "10 Z\n3 Jump\n");
    std::ostringstream errors;
    EXPECT_EQ(RunSim(Options({"--input", script}), errors, errors), 2);
    EXPECT_NE(errors.str().find("line 2"), std::string::npos) << errors.str();
}

TEST_F(SimulatorTest, MissingScriptIsExitTwo) {
    std::ostringstream errors;
    EXPECT_EQ(RunSim(Options({"--input", (dir / "nope.txt").string()}), errors, errors), 2);
    EXPECT_NE(errors.str().find("cannot read"), std::string::npos);
}

TEST_F(SimulatorTest, RecordedKeysReplayToTheSameTrace) {
    // The script covers 70 + 20 + 15 = 105 frames, which leaves the last 15 of the 120 without
    // scripted keys; the recording has to reproduce those too.
    const std::string script = Write("keys.txt", "70 -\n20 Up+Z\n15 Right+Shift+Z\n");
    const std::string record = (dir / "record.txt").string();
    const auto first = TraceOf({"--input", script, "--frames", "120", "--record", record});
    const auto replay = TraceOf({"--input", record, "--frames", "120"});
    EXPECT_EQ(first, replay);
    // Guards against two traces that agree only because both are short: 120 frames and one end
    // line.
    EXPECT_EQ(first.size(), 121u);
}

TEST_F(SimulatorTest, CapturesTheChosenFramesAsPng) {
    const auto lines =
        TraceOf({"--frames", "3", "--capture", dir.string(), "--capture-frames", "1,3"});
    EXPECT_TRUE(fs::exists(dir / "frame-000001.png"));
    // Frame 2 is played but not listed, so its absence shows that the list selects single frames
    // and is not read as a range.
    EXPECT_FALSE(fs::exists(dir / "frame-000002.png"));
    EXPECT_TRUE(fs::exists(dir / "frame-000003.png"));
}

}  // namespace
