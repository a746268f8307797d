// A backend with no window: keys set by hand, a virtual clock, frames counted instead of shown.
#pragma once

#include <optional>
#include <string>

#include "platform/backend.h"

namespace platform {

// Games on it take their keys from a key source of the frame loop; the keys held here stand
// for a keyboard, for tests of the platform's own key reading.
class HeadlessBackend final : public Backend {
public:
    HeadlessBackend() = default;

    // The keys and pad controls the platform reports held from the next messages on, until
    // changed (closing releases them).
    void hold(const HeldInputs& held) { holding_ = held; }
    void holdKeys(KeySet keys) { holding_.keys = keys; }
    // The key goes down and up again before the next frame's messages: pressed() reports it
    // for that frame, held() never.
    void tapKey(PhysicalKey key) { tapped_.add(key); }
    // A finger down at that point from now until changed; none lifts it.
    void touch(std::optional<FingerPoint> at) { finger_ = at; }
    // Messages ask to quit before frame `frame` + 1 runs (0: before the first frame).
    // Negative: never.
    void quitAfterFrame(int frame) { quitAfter_ = frame; }

    bool open() override;
    void close() override;
    bool processMessages() override;
    HeldInputs held() const override { return open_ ? held_ : HeldInputs{}; }
    KeySet pressed() const override { return open_ ? pressed_ : KeySet{}; }
    // Each read advances the virtual clock by one millisecond, so a busy wait on it ends
    // after exactly as many reads as its budget needs.
    int nowMs() override;
    // Returns at once: the clock jumps to the deadline (never back), read once as a busy wait's
    // last read would be.
    int waitUntil(int deadlineMs) override;
    void present(PictureView picture) override;
    void setTitle(const std::string& title) override { title_ = title; }
    std::optional<FingerPoint> finger() const override { return open_ ? finger_ : std::nullopt; }
    const std::string& title() const { return title_; }

    // The clock without advancing it.
    int peekMs() const { return clock_; }
    // Moves the clock on, as if work had taken that long.
    void advanceClock(int ms) {
        clock_ = static_cast<int>(static_cast<unsigned>(clock_) + static_cast<unsigned>(ms));
    }
    void setClock(int ms) { clock_ = ms; }

    bool isOpen() const { return open_; }
    int openCount() const { return openCount_; }
    int closeCount() const { return closeCount_; }
    // Frames whose messages were processed (and were allowed to run).
    int framesStarted() const { return framesStarted_; }
    int framesPresented() const { return framesPresented_; }

private:
    HeldInputs holding_;  // set by hand, reported from the next messages
    HeldInputs held_;     // as of the last messages
    std::optional<FingerPoint> finger_;
    int quitAfter_ = -1;
    int clock_ = 0;
    bool open_ = false;
    KeySet tapped_;   // since the last messages
    KeySet pressed_;  // in the last messages
    std::string title_;
    int openCount_ = 0;
    int closeCount_ = 0;
    int framesStarted_ = 0;
    int framesPresented_ = 0;
};

}  // namespace platform
