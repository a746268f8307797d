// The replay file: what it keeps comes back the same, and every kind of bad file is refused
// with one clear line.
#include "replay/replay_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "math/crc32.h"
#include "shell/game_actions.h"

namespace {

// The runs add up to 3 + 300 + 1 + 96 = 400 frames. Tests below count on that number, on the five
// bytes of the game version and on the two hashes, so a change here means changing their offsets
// and messages too.
Replay SampleReplay() {
    Replay replay;
    replay.gameVersion = "1.2.3";
    replay.seed = 0xDEADBEEFu;
    replay.end = GameEnd::Lost;
    replay.recordedAt = 1'797'000'000;
    replay.platform = "linux";
    KeyState all;
    // Sets each key that the table of actions names, through its pointer to member.
    for (const GameAction& action : kGameActions) all.*action.field = true;
    replay.keys.Append(3, KeyState{});
    replay.keys.Append(300, all);  // longer than one key entry holds
    replay.keys.Append(1, KeyState{.left = true, .shift = true});
    replay.keys.Append(96, KeyState{.keyZ = true});
    replay.frames = replay.keys.frameCount();
    // 400 frames are hashed at frame 300 and at the last, frame 400, hence two hashes.
    // DecodeReplay refuses another number.
    replay.hashes = {0x0123456789ABCDEFull, 0xFEDCBA9876543210ull};
    return replay;
}

// A replay that reads gives a text that no expected problem matches, so a bad file wrongly
// accepted shows up as a plain mismatch of strings.
std::string ProblemOf(const std::vector<std::uint8_t>& bytes) {
    const auto result = DecodeReplay(bytes);
    if (const auto* problem = std::get_if<ReplayProblem>(&result)) return problem->message;
    return "(read as a replay)";
}

// Writes the checksum again after a test changed the bytes, so that what is checked next is
// what the change broke, not the checksum.
std::vector<std::uint8_t> Resealed(std::vector<std::uint8_t> bytes) {
    // The last four bytes are the checksum itself, stored lowest byte first, and are left out of
    // the sum. `bytes` must hold at least four, or the subtraction wraps round.
    const std::uint32_t crc = math::crc32(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return bytes;
}

// Offsets of the fixed fields at the front, for a game version of `versionLength` bytes.
constexpr std::size_t kFormatAt = 4, kRulesAt = 6, kVersionAt = 8;
std::size_t EndAt(std::size_t versionLength) {
    // One length byte, the text, then the four bytes of the seed. For "1.2.3" this is 8 + 1 + 5 +
    // 4 = 18, and the frame count starts at the next byte, 19.
    return kVersionAt + 1 + versionLength + 4;
}

TEST(ReplayFileTest, ReadsBackWhatItWrote) {
    const Replay replay = SampleReplay();
    const auto result = DecodeReplay(EncodeReplay(replay));
    ASSERT_TRUE(std::holds_alternative<Replay>(result)) << ProblemOf(EncodeReplay(replay));
    EXPECT_EQ(std::get<Replay>(result), replay);
}

TEST(ReplayFileTest, TextsUpToTheirLimitComeBack) {
    Replay replay = SampleReplay();
    replay.gameVersion = std::string(Replay::kMaxTextLength, 'v');
    replay.platform = "";
    // If the file were refused, std::get would throw and so fail the test.
    EXPECT_EQ(std::get<Replay>(DecodeReplay(EncodeReplay(replay))), replay);
}

TEST(ReplayFileTest, LittleEndianFieldsInTheirPlaces) {
    // Rules other than the format's version, so that the two cannot change places unseen.
    Replay replay = SampleReplay();
    // Lowest byte first, 0x0302 is stored as 2, 3, while the format's version 1 is stored as 1, 0.
    replay.rulesVersion = 0x0302;
    const auto bytes = EncodeReplay(replay);
    const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + 14);
    EXPECT_EQ(head, (std::vector<std::uint8_t>{'V', 'R', 'P', 0x1A, 1, 0, 2, 3, 5, '1', '.', '2',
                                               '.', '3'}));
    // The seed, then the end (2: lost).
    EXPECT_EQ(bytes[14], 0xEF);
    // The seed 0xDEADBEEF fills bytes 14 to 17, from 0xEF up to 0xDE.
    EXPECT_EQ(bytes[17], 0xDE);
    EXPECT_EQ(bytes[EndAt(5)], 2);
}

TEST(ReplayFileTest, ChecksumIsTheUsualCrc32) {
    // The well-known check input for CRC-32. Writing and reading back would agree with any
    // checksum, so this test is what pins down which one it is.
    const char* check = "123456789";
    EXPECT_EQ(math::crc32(reinterpret_cast<const std::uint8_t*>(check), std::strlen(check)),
              0xCBF43926u);
}

TEST(ReplayFileTest, HashedFramesEveryIntervalAndTheLast) {
    // The last frame is hashed even when it falls between intervals, as 301 does, but just once
    // when it falls on one, as 300 does.
    EXPECT_EQ(Replay::HashedFrames(1), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(Replay::HashedFrames(300), (std::vector<std::int64_t>{300}));
    EXPECT_EQ(Replay::HashedFrames(301), (std::vector<std::int64_t>{300, 301}));
    EXPECT_EQ(Replay::HashedFrames(900), (std::vector<std::int64_t>{300, 600, 900}));
}

TEST(ReplayFileTest, RefusesEachKindOfBadFile) {
    const auto good = EncodeReplay(SampleReplay());
    // Leaves the old checksum in place. The cases for another format and other rules use it as it
    // is, so they also expect those two to be judged before the checksum.
    auto with = [&](std::size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    auto resealedWith = [&](std::size_t at, std::uint8_t value) {
        return Resealed(with(at, value));
    };
    auto stray = good;
    // One byte put in just before the checksum, so the fields read as before and one byte is left
    // over.
    stray.insert(stray.end() - 4, 0);
    auto longVersion = good;
    longVersion[kVersionAt] = 70;
    // Added after the five bytes of "1.2.3", the 65 letters make up the 70 that the length byte
    // now claims. The later fields still line up, and the length is the one thing wrong.
    longVersion.insert(longVersion.begin() + kVersionAt + 6, 65, 'a');
    auto frames = good;
    // 400 is 0x0190, and with its lowest byte set to 7 it is 0x0107, or 263. Two hashes are also
    // too many for 263 frames, so the keys are expected to be checked first.
    frames[EndAt(5) + 1] = 7;  // the frame count, lowest byte: 400 becomes 263
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string says;
    };
    // Of the 20 bytes in the first cut, four count as the checksum, which leaves 16 and ends
    // inside the seed at 14 to 17. The oversized file does not start with the right bytes either,
    // so its size has to be judged first.
    const Case cases[] = {
        {"empty", {}, "not a Vantel replay"},
        {"a PNG", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, "not a Vantel replay"},
        {"another format", with(kFormatAt, 2), "replay format 2, and this vantel reads format 1"},
        {"other rules", with(kRulesAt, 9),
         "made under rules 9 (vantel 1.2.3), and this vantel plays rules 1: the game would go "
         "another way"},
        {"cut in its head", std::vector<std::uint8_t>(good.begin(), good.begin() + 20),
         "truncated: it ends inside its seed"},
        {"cut in its keys", std::vector<std::uint8_t>(good.begin(), good.begin() + 50),
         "truncated: it ends inside its keys"},
        {"one bit changed", with(good.size() - 20, good[good.size() - 20] ^ 0x10),
         "damaged: its checksum does not match its contents"},
        {"bytes added", Resealed(stray), "damaged: bytes left over after its fields (1)"},
        {"an unknown end", resealedWith(EndAt(5), 9), "damaged: it ends in an unknown way (9)"},
        {"keys that do not last its frames", Resealed(frames),
         "damaged: its keys last 400 frames, not its 263"},
        {"a version that is not text", resealedWith(kVersionAt + 1, 7),
         "damaged: its game version is not plain text"},
        {"a version too long", Resealed(longVersion),
         "damaged: its game version is longer than 64 bytes"},
        {"too large", std::vector<std::uint8_t>(Replay::kMaxBytes + 1, 'V'),
         "too large: 1048577 bytes, more than the 1048576 a replay may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProblemOf(c.bytes), c.says);
    }
}

// Every cut of a good file is refused, none read past its end (the sanitizers watch).
TEST(ReplayFileTest, EveryCutIsRefused) {
    const auto good = EncodeReplay(SampleReplay());
    for (std::size_t size = 0; size < good.size(); ++size) {
        // Each cut is copied into a vector of its own, so a read past its end leaves the
        // allocation instead of landing in the rest of `good`.
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
        EXPECT_TRUE(std::holds_alternative<ReplayProblem>(DecodeReplay(cut))) << size << " bytes";
    }
}

TEST(ReplayFileTest, HashesMustMatchTheFrames) {
    Replay replay = SampleReplay();
    // EncodeReplay writes the third hash as given; it is reading that compares the count with the
    // frames.
    replay.hashes.push_back(1);
    EXPECT_EQ(ProblemOf(EncodeReplay(replay)), "damaged: 3 hashes for 400 frames, not 2");
}

TEST(ReplayFileTest, NoFrameIsNoReplay) {
    // With no keys appended, the frame count stays 0, below the least that DecodeReplay accepts.
    Replay replay;
    replay.hashes = {1};
    EXPECT_EQ(ProblemOf(EncodeReplay(replay)), "damaged: 0 frames, and a replay has 1 to 10000000");
}

}  // namespace
