// Saving a finished game's replay: named by when and how it ended, never over another file,
// and nothing half written when it cannot be.
#include "app/replay_saving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/user_files.h"
#include "support/temp_dir.h"

namespace {

// Lists the folder's direct entries, files and folders alike. They are sorted because a directory
// iterator promises no order. A folder that does not exist makes the iterator throw, which fails
// the test.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

Replay ShortReplay(GameEnd end) {
    Replay replay;
    replay.seed = 5;
    replay.end = end;
    // The run of keys is as long as the frame count set below; change the two together, so that
    // the replay agrees with itself.
    replay.keys.Append(10, KeyState{.keyZ = true});
    replay.frames = 10;
    replay.hashes = {42};
    return replay;
}

std::tm Noon() {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 11 is December. The minute and second
    // have one digit each, which makes the names below show the padding: 12-03-09.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 14;
    t.tm_hour = 12;
    t.tm_min = 3;
    t.tm_sec = 9;
    return t;
}

TEST(ReplaySavingTest, NamedByDateTimeAndOutcome) {
    EXPECT_EQ(ReplayFileName(Noon(), GameEnd::Won), "2026-12-14_12-03-09_won.vrp");
    // A game that was quit is called "closed" in names and summaries.
    EXPECT_EQ(ReplayFileName(Noon(), GameEnd::Quit), "2026-12-14_12-03-09_closed.vrp");
}

TEST(ReplaySavingTest, SummarySaysHowLongAtTheGamesPace) {
    // The pace is a little over 61 frames a second, not 60: at 60, 1558 frames would read 26.0 s.
    EXPECT_EQ(GameEndSummary(GameEnd::Lost, 1558), "lost after 1558 frames (25.4 s)");
    EXPECT_EQ(GameEndSummary(GameEnd::Won, 3), "won after 3 frames (0.0 s)");
    EXPECT_EQ(GameEndSummary(GameEnd::Quit, 3511), "closed after 3511 frames (57.3 s)");
}

TEST(ReplaySavingTest, ANameThatIsTakenGetsANumberAndNothingIsReplaced) {
    TempDir folder;
    // The test does not make this folder itself; the first save has to find it or make it.
    const std::filesystem::path replays = folder.file("made/replays");
    const auto first = SaveReplayInFolder(replays, ShortReplay(GameEnd::Lost), Noon());
    const auto second = SaveReplayInFolder(replays, ShortReplay(GameEnd::Won), Noon());
    // All three saves share one time, but the outcome is part of the name, so only this one
    // clashes, with the first, and becomes "-2".
    const auto third = SaveReplayInFolder(replays, ShortReplay(GameEnd::Lost), Noon());
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(third));
    EXPECT_EQ(std::get<std::filesystem::path>(first).filename(), "2026-12-14_12-03-09_lost.vrp");
    EXPECT_EQ(std::get<std::filesystem::path>(second).filename(), "2026-12-14_12-03-09_won.vrp");
    EXPECT_EQ(std::get<std::filesystem::path>(third).filename(), "2026-12-14_12-03-09_lost-2.vrp");
    for (const auto& saved : {first, second, third}) {
        const auto file = platform::readFileUpTo(std::get<std::filesystem::path>(saved), 4096);
        // Decoding each file shows that the second "lost" game left the first one readable.
        EXPECT_TRUE(std::holds_alternative<Replay>(DecodeReplay(file.bytes)));
    }
    // Exactly three entries, so no partly written file was left beside the replays.
    EXPECT_EQ(NamesIn(replays).size(), 3u);
}

TEST(ReplaySavingTest, AFolderThatCannotBeMadeLeavesNothing) {
    TempDir folder;
    // A plain file stands where the parent folder would have to be, so making a folder beneath it
    // must fail.
    const std::filesystem::path blocker = folder.WriteText("a file", "not a folder");
    const auto saved = SaveReplayInFolder(blocker / "replays", ShortReplay(GameEnd::Won), Noon());
    ASSERT_TRUE(std::holds_alternative<std::string>(saved));
    EXPECT_NE(std::get<std::string>(saved).find("cannot make the folder"), std::string::npos)
        << std::get<std::string>(saved);
    // The blocker is still the only entry, so the failed save left nothing behind.
    EXPECT_EQ(NamesIn(folder.file("")), std::vector<std::string>{"a file"});
}

}  // namespace
