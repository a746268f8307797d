// Recording real games and checking them again: a game verifies as it was played, and a game
// that goes another way is caught at the first kept hash that differs.
#include "replay/replay_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>

#include "app/game_parts.h"
#include "app/replay_runs.h"
#include "platform/headless_backend.h"
#include "replay/replay_run.h"
#include "support/recorded_game.h"

namespace {

InputScript KeysFrom(const std::string& path) {
    std::ifstream in(path);
    auto parsed = InputScript::Parse(in);
    if (auto* script = std::get_if<InputScript>(&parsed)) return std::move(*script);
    ADD_FAILURE() << path << " did not read";
    return {};
}

using testing_support::RecordHeadless;

// The replay as it reads back from its file's bytes: what a saved game opens as.
Replay Reopened(const Replay& replay) {
    auto decoded = DecodeReplay(EncodeReplay(replay));
    if (auto* reopened = std::get_if<Replay>(&decoded)) return std::move(*reopened);
    ADD_FAILURE() << "does not open: " << std::get<ReplayProblem>(decoded).message;
    return {};
}

class ReplayCheckTest : public ::testing::Test {
protected:
    // One won game, one lost and one closed on a kept hash's frame, recorded once for every
    // test here.
    static void SetUpTestSuite() {
        won = new Replay(RecordHeadless(1, KeysFrom("tests/replays/autopilot-seed1.keys")));
        lost = new Replay(RecordHeadless(7, InputScript{}));
        closed = new Replay(RecordHeadless(1, KeysFrom("tests/replays/autopilot-seed1.keys"),
                                           2 * Replay::kHashInterval));
    }
    static void TearDownTestSuite() {
        delete won;
        delete lost;
        delete closed;
    }
    static inline Replay* won = nullptr;
    static inline Replay* lost = nullptr;
    static inline Replay* closed = nullptr;
};

TEST_F(ReplayCheckTest, RecordsHowTheGameEnded) {
    EXPECT_EQ(won->end, GameEnd::Won);
    EXPECT_EQ(won->frames, 3511);
    EXPECT_EQ(won->hashes.size(), 12u);
    EXPECT_EQ(lost->end, GameEnd::Lost);
    EXPECT_EQ(lost->frames, 1558);
}

TEST_F(ReplayCheckTest, AWholeGameFitsInFourKibibytes) {
    EXPECT_LE(EncodeReplay(*won).size(), 4096u);
}

TEST_F(ReplayCheckTest, RecordedGamesVerify) {
    for (const Replay* replay : {won, lost}) {
        const auto verdict = VerifyReplay(*replay);
        EXPECT_TRUE(verdict.verified) << verdict.message;
    }
    EXPECT_EQ(VerifyReplay(*won).message, "verified: won after 3511 frames");
    EXPECT_EQ(VerifyReplay(*lost).message, "verified: lost after 1558 frames");
}

// Saved and opened again. A game closed on a kept hash's frame keeps that frame's hash once:
// kept twice, the file would read as damaged.
TEST_F(ReplayCheckTest, AClosedGameSavesAndVerifiesAsClosed) {
    struct Case {
        Replay recorded;
        std::int64_t frames;
        std::size_t hashes;
    };
    const Case cases[] = {
        {*closed, 600, 2},
        {RecordHeadless(1, KeysFrom("tests/replays/autopilot-seed1.keys"), 700), 700, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        EXPECT_EQ(c.recorded.hashes.size(), c.hashes);
        const Replay replay = Reopened(c.recorded);
        EXPECT_EQ(replay.end, GameEnd::Quit);
        EXPECT_EQ(replay.frames, c.frames);
        EXPECT_EQ(VerifyReplay(replay).message,
                  "verified: closed after " + std::to_string(c.frames) + " frames");
    }
}

TEST_F(ReplayCheckTest, AGameThatGoesAnotherWayIsCaught) {
    struct Case {
        const char* what;
        Replay replay;
        std::string says;
    };
    Replay otherSeed = *won;
    otherSeed.seed = 2;
    Replay changedFirst = *won;
    changedFirst.hashes[0] ^= 1;
    Replay changedHash = *won;
    changedHash.hashes[1] ^= 1;
    Replay otherEnd = *lost;
    otherEnd.end = GameEnd::Won;
    // A closed game relabelled, its file whole again: the game is still going where the
    // replay says it ended.
    Replay closedAsWon = *closed;
    closedAsWon.end = GameEnd::Won;
    Replay closedAsLost = *closed;
    closedAsLost.end = GameEnd::Lost;
    Replay shorter = *lost;  // as if the game had gone on longer when it was recorded
    shorter.frames = 1200;
    shorter.hashes = {lost->hashes[0], lost->hashes[1], lost->hashes[2], 0};
    const Case cases[] = {
        // The seed first shows in the boss's second phase.
        {"another seed", otherSeed,
         "differs at frame 1500: the game went another way after frame 1200 (recorded: won "
         "after 3511 frames)"},
        {"the first kept hash changed", changedFirst,
         "differs at frame 300: the game went another way (recorded: won after 3511 frames)"},
        {"a kept hash changed", changedHash,
         "differs at frame 600: the game went another way after frame 300 (recorded: won after "
         "3511 frames)"},
        {"another end", otherEnd,
         "differs: the game was lost after 1558 frames (recorded: won after 1558 frames)"},
        {"a closed game relabelled as won", Reopened(closedAsWon),
         "differs: the game was still going after 600 frames (recorded: won after 600 frames)"},
        {"a closed game relabelled as lost", Reopened(closedAsLost),
         "differs: the game was still going after 600 frames (recorded: lost after 600 frames)"},
        {"the last hash changed", shorter,
         "differs at frame 1200: the game went another way after frame 900 (recorded: lost "
         "after 1200 frames)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto verdict = VerifyReplay(c.replay);
        EXPECT_FALSE(verdict.verified);
        EXPECT_EQ(verdict.message, c.says);
    }
}

// Replays kept as data, recorded once and checked on every platform the suite runs on: a
// change that alters the game's frames shows here first (and then needs kRulesVersion moved on
// and these recorded again with scripts/update-replays).
TEST(GoldenReplayTest, EachVerifiesAsTheKindOfGameItIs) {
    struct Case {
        const char* file;
        GameEnd end;
        std::int64_t frames;
    };
    const Case cases[] = {
        {"tests/replays/early-loss.vrp", GameEnd::Lost, 1558},
        {"tests/replays/won-seed1.vrp", GameEnd::Won, 3511},
        {"tests/replays/closed-halfway.vrp", GameEnd::Quit, 1755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(c.file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        const auto decoded = DecodeReplay(bytes);
        ASSERT_TRUE(std::holds_alternative<Replay>(decoded))
            << std::get<ReplayProblem>(decoded).message;
        const Replay& replay = std::get<Replay>(decoded);
        EXPECT_EQ(replay.end, c.end);
        EXPECT_EQ(replay.frames, c.frames);
        const auto verdict = VerifyReplay(replay);
        EXPECT_TRUE(verdict.verified) << verdict.message;
    }
}

// A replay that differs at its first kept hash stops there when checked, and plays on to its
// last frame when a trace wants what followed; both judge it the same.
TEST_F(ReplayCheckTest, AReplayRunStopsAtTheFirstDifferenceOrPlaysOnToItsLastFrame) {
    Replay changed = *lost;
    changed.hashes[0] ^= 1;
    struct Case {
        ReplayRun::Stop stop;
        int frames;
    };
    for (const Case& c :
         {Case{ReplayRun::Stop::AtDifference, 300}, Case{ReplayRun::Stop::AtLastFrame, 1558}}) {
        platform::HeadlessBackend backend;
        int observed = 0;
        ReplayRun run(
            changed, [&](const FrameReport&) { ++observed; }, c.stop);
        const GameOutcome outcome = run.Play(backend, MakeGameParts(changed.seed));
        EXPECT_EQ(outcome.frames, c.frames);
        EXPECT_EQ(observed, c.frames);
        EXPECT_FALSE(run.running());
        EXPECT_EQ(run.check().firstDifference(), 300);
        EXPECT_EQ(run.Judge().message,
                  "differs at frame 300: the game went another way (recorded: lost after 1558 "
                  "frames)");
    }
}

}  // namespace
