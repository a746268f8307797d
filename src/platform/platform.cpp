/*
 * Passes the game's platform calls on to one current backend, held as a plain pointer that startUp
 * sets and shutDown clears. With none open, calls do nothing or return an empty value, and
 * processMessages returns false, which ends a loop that runs on it.
 */
#include "platform/platform.h"

#include <string>

#include "platform/backend.h"

namespace platform {

namespace {

// The backend that startUp opened, if any.
Backend* openBackend = nullptr;

}  // namespace

bool startUp(Backend& backend) {
    if (openBackend != nullptr) shutDown();
    if (!backend.open()) return false;
    // Not owned: the backend must outlive its use here, up to shutDown.
    openBackend = &backend;
    return true;
}

void shutDown() {
    if (openBackend != nullptr) openBackend->close();
    openBackend = nullptr;
}

bool processMessages() {
    return openBackend != nullptr && openBackend->processMessages();
}

void present(PictureView picture) {
    if (openBackend != nullptr) openBackend->present(picture);
}

void setWindowTitle(const std::string& title) {
    if (openBackend != nullptr) openBackend->setTitle(title);
}

KeySet pressedKeys() {
    return openBackend != nullptr ? openBackend->pressed() : KeySet{};
}

std::optional<FingerPoint> finger() {
    return openBackend != nullptr ? openBackend->finger() : std::nullopt;
}

HeldInputs heldInputs() {
    return openBackend != nullptr ? openBackend->held() : HeldInputs{};
}

int nowMs() {
    return openBackend != nullptr ? openBackend->nowMs() : 0;
}

int waitUntil(int deadlineMs) {
    return openBackend != nullptr ? openBackend->waitUntil(deadlineMs) : 0;
}

int Backend::waitUntil(int deadlineMs) {
    // The wrapped difference works across the clock's wrap: at 2147483640, a deadline 20 ms on
    // reads -2147483636, and the difference is still -20.
    int now = nowMs();
    while (elapsedMs(now, deadlineMs) < 0) now = nowMs();
    return now;
}

const char* platformName() {
#if defined(__EMSCRIPTEN__)
    return "web";
#elif defined(_WIN32)
    return "windows";
#else
    return "linux";
#endif
}

}  // namespace platform
