#include "platform/headless_backend.h"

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
    if (quitAfter_ >= 0 && framesStarted_ >= quitAfter_) return false;
    ++framesStarted_;
    return true;
}

int HeadlessBackend::nowMs() {
    const int now = clock_;
    advanceClock(1);
    return now;
}

void HeadlessBackend::present(const Canvas&) {
    ++framesPresented_;
}

}  // namespace platform
