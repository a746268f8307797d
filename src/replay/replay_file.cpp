/*
 * Turns a replay into bytes and back. EncodeReplay puts the fields through Writer in a fixed order
 * and closes them with a CRC-32 of all before it; DecodeReplay takes them through Reader in the
 * same order, so a change to one needs the same change in the other. Decoding stops at the first
 * thing wrong and returns it as a message: first size, mark and versions, then the fields, the
 * checksum, and last whether the values agree with each other.
 */
#include "replay/replay_file.h"

#include <array>
#include <optional>
#include <string_view>

#include "math/crc32.h"
#include "platform/user_files.h"
#include "shell/game_actions.h"

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'V', 'R', 'P', 0x1A};
// A key entry is 16 bits: the nine keys in their KeyState order in bits 0 to 8, and the frames
// it lasts, less one, in bits 9 to 15; a longer stretch takes several entries.
constexpr int kKeyBits = 9;
static_assert(kKeyBits == kKeyCount, "a key entry has a bit for each key");
// The seven upper bits hold 0 to 127, so one entry lasts 1 to 128 frames.
constexpr std::int64_t kMaxEntryFrames = 128;

// The file's own codes for the end, which DecodeReplay's switch turns back. NoPlatform shares 3
// with Quit and so reads back as Quit.
constexpr std::uint8_t EndCode(GameEnd end) {
    switch (end) {
        case GameEnd::Won:
            return 1;
        case GameEnd::Lost:
            return 2;
        case GameEnd::Quit:
        case GameEnd::NoPlatform:
            break;
    }
    return 3;
}

class Writer {
public:
    void Bytes(const std::uint8_t* data, std::size_t size) {
        out_.insert(out_.end(), data, data + size);
    }
    // Low byte first whatever the machine: 300 in two bytes is 0x2C, 0x01. Bits above `size` bytes
    // are dropped without notice.
    void Unsigned(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // A length byte, then the text, cut at kMaxTextLength so that the length fits its byte and
    // Reader::Text accepts it.
    void Text(std::string_view text) {
        const std::size_t size = std::min(text.size(), Replay::kMaxTextLength);
        Unsigned(size, 1);
        Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), size);
    }
    std::vector<std::uint8_t>& bytes() { return out_; }

private:
    std::vector<std::uint8_t> out_;
};

// Reads fields front to back; the first field that runs past the end is named in the problem.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes, std::size_t end)
        : bytes_(bytes), end_(end) {}

    // All or nothing: when too few bytes are left, the position stays and the problem names the
    // field.
    std::optional<std::uint64_t> Unsigned(int size, const char* field) {
        if (!Need(static_cast<std::size_t>(size), field)) return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i) value |= std::uint64_t{bytes_[at_++]} << (8 * i);
        return value;
    }
    std::optional<std::string> Text(const char* field) {
        const auto size = Unsigned(1, field);
        if (!size || !Need(*size, field)) return std::nullopt;
        if (*size > Replay::kMaxTextLength) {
            problem_ = std::string("damaged: its ") + field + " is longer than " +
                       std::to_string(Replay::kMaxTextLength) + " bytes";
            return std::nullopt;
        }
        std::string text(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                         bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + *size));
        at_ += *size;
        // Shown to the user as it stands: printable ASCII only.
        for (const char c : text) {
            // Where char is signed, bytes from 0x80 up are negative and fail the first test; where
            // it is unsigned, the second.
            if (c < 0x20 || c > 0x7E) {
                problem_ = std::string("damaged: its ") + field + " is not plain text";
                return std::nullopt;
            }
        }
        return text;
    }
    std::size_t position() const { return at_; }
    const std::string& problem() const { return problem_; }

private:
    bool Need(std::size_t size, const char* field) {
        // at_ moves only after this check, so it never passes end_ and the subtraction cannot
        // wrap.
        if (end_ - at_ >= size) return true;
        problem_ = std::string("truncated: it ends inside its ") + field;
        return false;
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t end_;
    std::size_t at_ = 0;
    std::string problem_;
};

}  // namespace

// For 700 frames: 300, 600, 700. For 600: 300, 600, as the strict bound in the loop leaves the
// last frame to the line after it, so it is listed once. No frames give an empty list.
std::vector<std::int64_t> Replay::HashedFrames(std::int64_t frames) {
    std::vector<std::int64_t> hashed;
    for (std::int64_t f = kHashInterval; f < frames; f += kHashInterval) hashed.push_back(f);
    if (frames > 0) hashed.push_back(frames);
    return hashed;
}

const char* ReplayEndName(GameEnd end) {
    switch (end) {
        case GameEnd::Won:
            return "won";
        case GameEnd::Lost:
            return "lost";
        case GameEnd::Quit:
        case GameEnd::NoPlatform:
            break;
    }
    return "closed";
}

std::vector<std::uint8_t> EncodeReplay(const Replay& replay) {
    Writer out;
    out.Bytes(kMagic.data(), kMagic.size());
    out.Unsigned(Replay::kFormatVersion, 2);
    out.Unsigned(replay.rulesVersion, 2);
    out.Text(replay.gameVersion);
    out.Unsigned(replay.seed, 4);
    out.Unsigned(EndCode(replay.end), 1);
    out.Unsigned(static_cast<std::uint64_t>(replay.frames), 4);
    out.Unsigned(static_cast<std::uint64_t>(replay.recordedAt), 8);
    out.Text(replay.platform);
    // Collected before writing, because their number goes ahead of them.
    std::vector<std::uint16_t> entries;
    replay.keys.ForEachRun([&](std::int64_t count, const KeyState& keys) {
        // A run of 300 frames becomes entries of 128, 128 and 44 frames, stored as 127, 127 and
        // 43; count then falls to -84 and the loop ends.
        for (; count > 0; count -= kMaxEntryFrames) {
            const std::int64_t frames = std::min(count, kMaxEntryFrames);
            entries.push_back(
                static_cast<std::uint16_t>(KeyBits(keys) | ((frames - 1) << kKeyBits)));
        }
    });
    out.Unsigned(entries.size(), 4);
    for (const std::uint16_t entry : entries) out.Unsigned(entry, 2);
    out.Unsigned(replay.hashes.size(), 4);
    for (const std::uint64_t hash : replay.hashes) out.Unsigned(hash, 8);
    // The checksum is worked out before Unsigned appends it, so it covers every byte up to itself,
    // the mark included.
    out.Unsigned(math::crc32(out.bytes().data(), out.bytes().size()), 4);
    return std::move(out.bytes());
}

std::variant<Replay, ReplayProblem> DecodeReplay(const std::vector<std::uint8_t>& bytes) {
    const auto refuse = [](std::string message) { return ReplayProblem{std::move(message)}; };
    if (bytes.size() > Replay::kMaxBytes) {
        return refuse("too large: " + std::to_string(bytes.size()) + " bytes, more than the " +
                      std::to_string(Replay::kMaxBytes) + " a replay may have");
    }
    // Passing this also means there are at least four bytes, which the size minus 4 further down
    // relies on.
    if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        return refuse("not a Vantel replay");
    }
    // The versions come first, so that a replay of another format or other rules is named as
    // such, not as damaged.
    Reader head(bytes, bytes.size());
    head.Unsigned(4, "mark");
    const auto format = head.Unsigned(2, "format version");
    if (!format) return refuse(head.problem());
    if (*format != Replay::kFormatVersion) {
        return refuse("replay format " + std::to_string(*format) +
                      ", and this vantel reads format " + std::to_string(Replay::kFormatVersion));
    }
    const auto rules = head.Unsigned(2, "rules version");
    // Read before the rules are compared, since the refusal names the version that made the
    // replay.
    const auto madeBy = rules ? head.Text("game version") : std::nullopt;
    if (!madeBy) return refuse(head.problem());
    if (*rules != kRulesVersion) {
        return refuse("made under rules " + std::to_string(*rules) + " (vantel " + *madeBy +
                      "), and this vantel plays rules " + std::to_string(kRulesVersion) +
                      ": the game would go another way");
    }

    // Ends before the four checksum bytes, so that no field can take them for its own data.
    Reader in(bytes, bytes.size() - 4);
    Replay replay;
    replay.rulesVersion = static_cast<std::uint16_t>(*rules);
    // The head again, now short of the checksum at the end.
    const bool headAgain = in.Unsigned(4, "mark") && in.Unsigned(2, "format version") &&
                           in.Unsigned(2, "rules version");
    // Each field is read only if the one before it was, so the problem stays that of the first
    // failure and testing entryCount covers them all.
    const auto gameVersion = headAgain ? in.Text("game version") : std::nullopt;
    const auto seed = gameVersion ? in.Unsigned(4, "seed") : std::nullopt;
    const auto end = seed ? in.Unsigned(1, "end") : std::nullopt;
    const auto frames = end ? in.Unsigned(4, "frame count") : std::nullopt;
    const auto recordedAt = frames ? in.Unsigned(8, "recording time") : std::nullopt;
    const auto platform = recordedAt ? in.Text("platform") : std::nullopt;
    const auto entryCount = platform ? in.Unsigned(4, "key count") : std::nullopt;
    if (!entryCount) return refuse(in.problem());
    replay.gameVersion = *gameVersion;
    replay.seed = static_cast<std::uint32_t>(*seed);
    replay.frames = static_cast<std::int64_t>(*frames);
    replay.recordedAt = static_cast<std::int64_t>(*recordedAt);
    replay.platform = *platform;
    // An entry takes two bytes, so a larger count cannot fit and is refused before the loop
    // starts. Smaller counts that still run over are caught by the read inside.
    if (*entryCount > bytes.size() / 2) return refuse("truncated: it ends inside its keys");
    for (std::uint64_t i = 0; i < *entryCount; ++i) {
        const auto entry = in.Unsigned(2, "keys");
        if (!entry) return refuse(in.problem());
        // Undoes the less one of the entry. Append merges equal neighbours, so 128, 128 and 44
        // frames of the same keys become one run of 300 again.
        replay.keys.Append(static_cast<std::int64_t>(*entry >> kKeyBits) + 1, KeysOfBits(*entry));
    }
    const auto hashCount = in.Unsigned(4, "hash count");
    if (!hashCount) return refuse(in.problem());
    if (*hashCount > bytes.size() / 8) return refuse("truncated: it ends inside its hashes");
    for (std::uint64_t i = 0; i < *hashCount; ++i) {
        const auto hash = in.Unsigned(8, "hashes");
        if (!hash) return refuse(in.problem());
        replay.hashes.push_back(*hash);
    }
    if (in.position() != bytes.size() - 4) {
        return refuse("damaged: bytes left over after its fields (" +
                      std::to_string(bytes.size() - 4 - in.position()) + ")");
    }
    // Checked after the fields, so that a file cut short is reported as truncated, not as damaged.
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) stored |= std::uint32_t{bytes[bytes.size() - 4 + i]} << (8 * i);
    if (stored != math::crc32(bytes.data(), bytes.size() - 4)) {
        return refuse("damaged: its checksum does not match its contents");
    }

    // Whole and unaltered since it was written; now what it says must hang together.
    switch (*end) {
        case 1:
            replay.end = GameEnd::Won;
            break;
        case 2:
            replay.end = GameEnd::Lost;
            break;
        case 3:
            replay.end = GameEnd::Quit;
            break;
        default:
            return refuse("damaged: it ends in an unknown way (" + std::to_string(*end) + ")");
    }
    // Tested before HashedFrames is called, which builds a list in proportion to the frame count:
    // at most 33,334 entries for kMaxFrames.
    if (replay.frames < 1 || replay.frames > Replay::kMaxFrames) {
        return refuse("damaged: " + std::to_string(replay.frames) +
                      " frames, and a replay has 1 to " + std::to_string(Replay::kMaxFrames));
    }
    if (replay.keys.frameCount() != replay.frames) {
        return refuse("damaged: its keys last " + std::to_string(replay.keys.frameCount()) +
                      " frames, not its " + std::to_string(replay.frames));
    }
    // ReplayCheck indexes hashes by position in HashedFrames, so a shorter list would be read past
    // its end.
    if (replay.hashes.size() != Replay::HashedFrames(replay.frames).size()) {
        return refuse("damaged: " + std::to_string(replay.hashes.size()) + " hashes for " +
                      std::to_string(replay.frames) + " frames, not " +
                      std::to_string(Replay::HashedFrames(replay.frames).size()));
    }
    return replay;
}

std::variant<Replay, ReplayProblem> ReadReplayFile(const std::string& path) {
    platform::FileContents file = platform::readFileUpTo(path, Replay::kMaxBytes);
    if (!file.problem.empty()) return ReplayProblem{std::move(file.problem)};
    return DecodeReplay(file.bytes);
}
