// The real machine: an SDL2 window, its keyboard and a millisecond clock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend.h"
#include "platform/changed_rows.h"
#include "platform/picture.h"
#include "platform/sdl_gamepads.h"
#include "platform/x11_window_watch.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_KeyboardEvent;

namespace platform {

// The SDL scancode (as an int) of a physical key, or 0 (SDL_SCANCODE_UNKNOWN) for a value
// outside the enum.
int sdlScancodeFor(PhysicalKey key);

// A picture for the window's icon: width x height pixels, 0xAARRGGBB, row after row.
struct WindowIcon {
    std::vector<Pixel> pixels;
    int width = 0;
    int height = 0;
};

// Shows the picture in a resizable window, scaled with its aspect kept and letterboxed in
// black (Alt+Enter or F11 toggles desktop fullscreen). Drawn through the window surface, not
// a renderer, which would pull in a GL stack. Keys come from the keyboard, by physical
// position, and from any game controller plugged in; none reads as held while the window
// does not have the keyboard focus.
class SdlBackend final : public Backend {
public:
    explicit SdlBackend(std::optional<WindowIcon> icon = std::nullopt);
    ~SdlBackend() override;

    // Opens the window at the largest whole-number scale that fits the desktop. Fails, with
    // one line on stderr naming the display tried, when there is none to open it on.
    bool open() override;
    void close() override;
    bool processMessages() override;
    HeldInputs held() const override { return window_ != nullptr ? held_ : HeldInputs{}; }
    KeySet pressed() const override { return window_ != nullptr ? pressed_ : KeySet{}; }
    int nowMs() override;
    void present(PictureView picture) override;
    void setTitle(const std::string& title) override;

    // Connected game controllers.
    int gamepadCount() const { return gamepads_.count(); }
    bool isFullscreen() const;
    // Null while closed.
    SDL_Window* window() const { return window_; }
    // How many of the window's rows the last present sent to the display: all of them when it
    // sent the whole picture, none when nothing had changed.
    int rowsLastSent() const { return rowsLastSent_; }

private:
    void handleKeyDown(const SDL_KeyboardEvent& key);
    // What the keyboard and the controllers hold now.
    HeldInputs readHeld() const;
    // Sends the display only the rows that differ from the frame it was last sent; false
    // when it cannot know that frame and the whole picture must go.
    bool presentChangedRows(PictureView picture, SDL_Surface* target, const SDL_Rect& area);

    std::optional<WindowIcon> icon_;
    SDL_Window* window_ = nullptr;
    // The picture's pixels seen as an SDL surface, made again if the picture moves.
    SDL_Surface* source_ = nullptr;
    const void* sourcePixels_ = nullptr;
    // The window surface whose every pixel the display is known to show; null after an expose
    // or a size change, a failed update or a letterboxed present.
    const SDL_Surface* shownSurface_ = nullptr;
    // Kept between presents so that sending the changed rows allocates nothing.
    std::vector<RowRun> changedRows_;
    std::vector<SDL_Rect> changedRects_;
    std::uint64_t clockStart_ = 0;
    std::uint64_t clockFrequency_ = 1;
    SdlGamepads gamepads_;
    X11WindowWatch windowWatch_;
    bool quit_ = false;
    // As the last processMessages found them.
    HeldInputs held_;
    KeySet pressed_;
    bool focused_ = true;
    int rowsLastSent_ = 0;
};

}  // namespace platform
