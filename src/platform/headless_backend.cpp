#include "platform/headless_backend.h"

#include "platform/platform.h"

namespace platform {

bool HeadlessBackend::open() {
    open_ = true;
    ++openCount_;
    framesStarted_ = 0;
    framesPresented_ = 0;
    held_.reset();
    return true;
}

void HeadlessBackend::close() {
    if (open_) ++closeCount_;
    open_ = false;
    held_.reset();
}

bool HeadlessBackend::processMessages() {
    pressed_ = tapped_;
    tapped_.reset();
    if (quitAfter_ >= 0 && framesStarted_ >= quitAfter_) return false;
    ++framesStarted_;
    return true;
}

bool HeadlessBackend::isKeyHeld(int keyCode) const {
    if (keyCode < 0 || keyCode >= static_cast<int>(held_.size())) return false;
    return held_.test(static_cast<std::size_t>(keyCode));
}

bool HeadlessBackend::wasKeyPressed(int keyCode) const {
    if (keyCode < 0 || keyCode >= static_cast<int>(pressed_.size())) return false;
    return pressed_.test(static_cast<std::size_t>(keyCode));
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
