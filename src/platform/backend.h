// The machine behind the platform functions: a window and keyboard, or a scripted stand-in.
#pragma once

#include <optional>
#include <string>

#include "platform/physical_input.h"
#include "platform/picture.h"

namespace platform {

// Where a finger touches the game, in the picture's own pixels (0..640, 0..480); it may lie
// outside them while the finger slides off the picture.
struct FingerPoint {
    float x = 0.0f;
    float y = 0.0f;
    // Which touch this is: a new number each time a finger goes down, so that a lift and a new
    // touch between two frames still reads as a new touch.
    int touch = 0;
    friend bool operator==(const FingerPoint&, const FingerPoint&) = default;
};

// One implementation per way of running the game: SdlBackend (a window on the desktop),
// WebBackend (the page) and HeadlessBackend (tests and tools). All calls come from the game's
// one thread.
class Backend {
public:
    Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    virtual ~Backend() = default;

    // False when the backend cannot run (no display); it must then hold nothing open.
    virtual bool open() = 0;
    virtual void close() = 0;
    // False when the program is asked to quit (window closed, SIGINT, script said so).
    virtual bool processMessages() = 0;
    // What is physically held as the last processMessages found it; nothing while closed.
    virtual HeldInputs held() const = 0;
    // The keys that went down during the last processMessages: a tap quicker than a frame
    // counts, though the key is no longer held.
    virtual KeySet pressed() const = 0;
    virtual int nowMs() = 0;
    // Waits until the clock reads deadlineMs or later and says when the wait ended (at once,
    // with the time, when that has passed). By default it busy-polls the clock: the game's loop
    // never sleeps, so a frame is handed over the moment its budget has passed.
    virtual int waitUntil(int deadlineMs);
    virtual void present(PictureView picture) = 0;
    // A backend without a window title has nothing to do.
    virtual void setTitle(const std::string& /*title*/) {}
    // The first finger on the game while it stays down; none on a backend without touch.
    virtual std::optional<FingerPoint> finger() const { return std::nullopt; }
};

}  // namespace platform
