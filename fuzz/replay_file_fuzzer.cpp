// Arbitrary bytes as a replay file: the reader refuses them with one line or reads a replay
// that hangs together, never crashes, and what it reads writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>
#include <vector>

#include "replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto decoded = DecodeReplay(bytes);
    if (const auto* problem = std::get_if<ReplayProblem>(&decoded)) {
        // One printable line: the message may be shown as it stands.
        if (problem->message.empty()) std::abort();
        for (const char c : problem->message) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
        }
        return 0;
    }
    const Replay& replay = std::get<Replay>(decoded);
    if (replay.frames < 1 || replay.frames > Replay::kMaxFrames) std::abort();
    if (replay.keys.frameCount() != replay.frames) std::abort();
    if (replay.hashes.size() != Replay::HashedFrames(replay.frames).size()) std::abort();
    // Not always the same bytes: entries of the same keys that a file splits anywhere come
    // back merged.
    const auto again = DecodeReplay(EncodeReplay(replay));
    const auto* copy = std::get_if<Replay>(&again);
    if (copy == nullptr || !(*copy == replay)) std::abort();
    return 0;
}
