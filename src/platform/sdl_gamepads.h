// The game controllers plugged in, read through SDL's game controller support.
#pragma once

#include <map>

#include "platform/pad_reading.h"

struct _SDL_GameController;
union SDL_Event;

namespace platform {

// Opens each controller as it is plugged in and closes it when it goes, and keeps what
// each one holds as of the last refresh. SDL must have its game controller part running
// (start() sees to that) and its events must be pumped by the caller.
class SdlGamepads {
public:
    SdlGamepads() = default;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;
    ~SdlGamepads();

    // Starts SDL's game controller part. False when it cannot run: the game then simply has
    // no controllers. Controllers already plugged in arrive as events like any other.
    bool start();
    // Closes every controller and stops the part start() started.
    void stop();
    // Opens an added controller, closes a removed one; other events are ignored.
    void handleEvent(const SDL_Event& event);
    // Takes a fresh reading of every open controller.
    void refresh();

    // The controls any open controller held at the last refresh.
    PadSet held() const;
    int count() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        PadReading reading;
    };
    void open(int deviceIndex);
    void close(int instanceId);

    std::map<int, Pad> pads_;  // by SDL joystick instance id
    bool started_ = false;
};

}  // namespace platform
