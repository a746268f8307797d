// The real machine: an SDL2 window, its keyboard and a millisecond clock.
#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/sdl_gamepads.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_KeyboardEvent;

namespace platform {

// The SDL scancode (as an int) of the physical key behind one of our scan codes, or 0
// (SDL_SCANCODE_UNKNOWN) for a code the game does not use.
int sdlScancodeFor(int keyCode);

// Shows the canvas in a resizable window, scaled with its aspect kept and letterboxed in
// black (Alt+Enter or F11 toggles desktop fullscreen). Drawn through the window surface, not
// a renderer, which would pull in a GL stack. Keys come from the keyboard, by physical
// position, and from any game controller plugged in; none reads as held while the window
// does not have the keyboard focus.
class SdlBackend final : public Backend {
public:
    SdlBackend() = default;
    ~SdlBackend() override;

    // Fails, with one line on stderr, when there is no display to open a window on.
    bool open() override;
    void close() override;
    bool processMessages() override;
    bool isKeyHeld(int keyCode) const override;
    int nowMs() override;
    void present(const Canvas& canvas) override;

    // Connected game controllers.
    int gamepadCount() const { return gamepads_.count(); }
    bool isFullscreen() const;

private:
    void handleKeyDown(const SDL_KeyboardEvent& key);

    SDL_Window* window_ = nullptr;
    // The canvas's pixels seen as an SDL surface, made again if the canvas moves.
    SDL_Surface* source_ = nullptr;
    const void* sourcePixels_ = nullptr;
    std::uint64_t clockStart_ = 0;
    std::uint64_t clockFrequency_ = 1;
    SdlGamepads gamepads_;
    bool quit_ = false;
    bool focused_ = true;
};

}  // namespace platform
