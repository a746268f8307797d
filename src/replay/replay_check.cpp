/*
 * Compares a running game with its recording. Keys feeds the recorded keys to the game, Observe
 * compares the world's hash at each frame that has one and notes the first mismatch, and Judge
 * turns that and the way the run ended into a verdict. Frames must be observed in order from 1,
 * because nextHash_ only moves on when its own frame comes by.
 */
#include "replay/replay_check.h"

#include "replay/world_state.h"

ReplayCheck::ReplayCheck(const Replay& replay)
    : replay_(replay), hashedFrames_(Replay::HashedFrames(replay.frames)) {}

KeySource ReplayCheck::Keys() const {
    return [&replay = replay_](const GameWorld&, int frame) { return replay.keys.KeysAt(frame); };
}

void ReplayCheck::Observe(const GameWorld& world, const FrameReport& frame) {
    if (firstDifference_ || nextHash_ >= hashedFrames_.size()) return;
    if (frame.frame != hashedFrames_[nextHash_]) return;
    if (WorldStateHash(world) != replay_.hashes[nextHash_]) firstDifference_ = frame.frame;
    ++nextHash_;
}

ReplayCheck::Verdict ReplayCheck::Judge(std::optional<GameEnd> end, std::int64_t frames) const {
    const std::string recorded = std::string(ReplayEndName(replay_.end)) + " after " +
                                 std::to_string(replay_.frames) + " frames";
    if (firstDifference_) {
        const std::int64_t since = *firstDifference_ - Replay::kHashInterval;
        return {false, "differs at frame " + std::to_string(*firstDifference_) +
                           ": the game went another way" +
                           (since > 0 ? " after frame " + std::to_string(since) : std::string()) +
                           " (recorded: " + recorded + ")"};
    }
    // A closed game is still going after its last frame; a won or lost one ends on it.
    const GameEnd played = end.value_or(GameEnd::Quit);
    // The hash count matters too: a 700-frame replay has hashes at 300, 600 and 700, and a run
    // that compared fewer than three is not verified.
    if (played != replay_.end || frames != replay_.frames || nextHash_ != hashedFrames_.size()) {
        const std::string how = end ? std::string("was ") + ReplayEndName(*end) : "was still going";
        return {false, "differs: the game " + how + " after " + std::to_string(frames) +
                           " frames (recorded: " + recorded + ")"};
    }
    return {true, "verified: " + recorded};
}
