// Regression replays: recorded keys and seeds whose whole traces must not change. After an
// intended change of behaviour, scripts/update-replays rewrites the digests.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "last_line.h"
#include "sim/simulator.h"

namespace {

// Plays each recording named in a manifest and checks it in two ways: the digest of the run, then
// the final line of its trace. Manifest turns the text file into Replay records, and both tests
// build their options from a record's seed and name. The digest shows that something changed,
// while the last line shows whether the ending, the frame count or the seed did.
struct Replay {
    std::string name;
    std::uint32_t seed = 0;
    std::string end;
    int frames = 0;
    std::string digest;
};

std::vector<Replay> Manifest() {
    std::vector<Replay> replays;
    // The path is relative, so the tests must start in the repository root. A file that cannot be
    // opened gives an empty list, not an error.
    std::ifstream in("tests/replays/digests.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Replay replay;
        // The fields are split at white space and must stand in this order, so a recording's name
        // cannot contain a space.
        fields >> replay.name >> replay.seed >> replay.end >> replay.frames >> replay.digest;
        replays.push_back(replay);
    }
    return replays;
}

TEST(ReplayTest, EveryRecordingReplaysToItsDigest) {
    const auto replays = Manifest();
    // Without this bound an empty manifest would pass, as the loop would have nothing to play.
    ASSERT_GE(replays.size(), 4u) << "tests/replays/digests.txt is missing or short";
    for (const Replay& replay : replays) {
        SimOptions options;
        options.seed = replay.seed;
        options.inputPath = "tests/replays/" + replay.name + ".keys";
        options.digest = true;
        std::ostringstream errors;
        std::ostringstream out;
        ASSERT_EQ(RunSim(options, errors, out), 0) << replay.name << ": " << errors.str();
        EXPECT_EQ(out.str(), "digest " + replay.digest + "\n")
            << replay.name << " plays differently now; if that is intended, run "
            << "scripts/update-replays and review the changed digests";
    }
}

TEST(ReplayTest, RecordingsEndAsTheManifestSays) {
    for (const Replay& replay : Manifest()) {
        SimOptions options;
        options.seed = replay.seed;
        options.inputPath = "tests/replays/" + replay.name + ".keys";
        // A dash sends the trace to the stream passed to RunSim, where LastLine can read it.
        options.tracePath = std::string("-");
        std::ostringstream errors;
        std::ostringstream trace;
        ASSERT_EQ(RunSim(options, errors, trace), 0) << errors.str();
        EXPECT_EQ(LastLine(trace.str()), "{\"end\":\"" + replay.end +
                                             "\",\"frames\":" + std::to_string(replay.frames) +
                                             ",\"seed\":" + std::to_string(replay.seed) + "}")
            << replay.name;
    }
}

}  // namespace
