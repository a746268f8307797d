#include "platform/x11_window_watch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if defined(VANTEL_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#define VANTEL_WATCH_X11 1
#endif

namespace platform {

#ifdef VANTEL_WATCH_X11

namespace {

// Xlib keeps one error handler per process, a plain function, so what it needs is global.
// One game window at a time.
::Display* watchedDisplay = nullptr;
::Window watchedWindow = 0;
bool lost = false;
XErrorHandler previousHandler = nullptr;

int onXError(::Display* display, XErrorEvent* error) {
    if (display == watchedDisplay && watchedWindow != 0 && error->resourceid == watchedWindow) {
        lost = true;
        return 0;
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void X11WindowWatch::start(SDL_Window* window) {
    stop();
    lost = false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    watchedDisplay = info.info.x11.display;
    watchedWindow = info.info.x11.window;
    previousHandler = XSetErrorHandler(&onXError);
}

void X11WindowWatch::stop() {
    if (watchedDisplay == nullptr) return;
    // Errors about the window's last requests arrive while the handler still knows it.
    XSync(watchedDisplay, False);
    const XErrorHandler current = XSetErrorHandler(previousHandler);
    // Someone else's handler came after ours: it stays.
    if (current != &onXError) XSetErrorHandler(current);
    watchedDisplay = nullptr;
    watchedWindow = 0;
    previousHandler = nullptr;
}

bool X11WindowWatch::windowLost() const {
    return lost;
}

#else

void X11WindowWatch::start(SDL_Window*) {}
void X11WindowWatch::stop() {}
bool X11WindowWatch::windowLost() const {
    return false;
}

#endif

}  // namespace platform
