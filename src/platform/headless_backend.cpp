/*
 * Stands in for a window: input set by hand is latched once per round of messages, and time moves
 * only when the clock is read, waited on or set.
 */
#include "platform/headless_backend.h"

#include "platform/platform.h"

namespace platform {

bool HeadlessBackend::open() {
    open_ = true;
    ++openCount_;
    framesStarted_ = 0;
    framesPresented_ = 0;
    holding_ = held_ = HeldInputs{};
    return true;
}

void HeadlessBackend::close() {
    if (open_) ++closeCount_;
    open_ = false;
    holding_ = held_ = HeldInputs{};
}

bool HeadlessBackend::processMessages() {
    held_ = holding_;
    pressed_ = tapped_;
    tapped_ = KeySet{};
    // With quitAfter_ at 2, two calls return true and the third returns false, uncounted.
    if (quitAfter_ >= 0 && framesStarted_ >= quitAfter_) return false;
    ++framesStarted_;
    return true;
}

int HeadlessBackend::nowMs() {
    const int now = clock_;
    advanceClock(1);
    return now;
}

int HeadlessBackend::waitUntil(int deadlineMs) {
    if (elapsedMs(deadlineMs, clock_) > 0) clock_ = deadlineMs;
    return nowMs();
}

void HeadlessBackend::present(PictureView) {
    ++framesPresented_;
}

}  // namespace platform
