#include "replay/replay_recorder.h"

#include <utility>

#include "replay/world_state.h"

ReplayRecorder::ReplayRecorder(std::uint32_t seed, std::string gameVersion, std::string platform) {
    replay_.seed = seed;
    replay_.gameVersion = std::move(gameVersion);
    replay_.platform = std::move(platform);
}

void ReplayRecorder::Observe(const GameWorld& world, const FrameReport& frame) {
    replay_.keys.Append(1, frame.keys);
    // Only every few seconds: the walk over the world costs more than the rest of recording.
    if (frame.frame % Replay::kHashInterval == 0) replay_.hashes.push_back(WorldStateHash(world));
}

Replay ReplayRecorder::Finish(const GameWorld& world, GameEnd end, std::int64_t recordedAt) const {
    Replay replay = replay_;
    replay.end = end;
    replay.frames = replay.keys.frameCount();
    replay.recordedAt = recordedAt;
    // The last frame's hash closes the list; when the last frame is a hashed one, it was taken
    // already of the same state.
    if (replay.frames % Replay::kHashInterval == 0 && !replay.hashes.empty())
        replay.hashes.pop_back();
    replay.hashes.push_back(WorldStateHash(world));
    return replay;
}
