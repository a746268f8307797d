// Notices that the window was destroyed by someone else: a tool or a desktop that destroys
// windows instead of asking them to close. Xlib takes the errors that follow (the next
// present draws into a window that is gone) as fatal and exits the program with code 1.
#pragma once

struct SDL_Window;

namespace platform {

class X11WindowWatch {
public:
    X11WindowWatch() = default;
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;
    ~X11WindowWatch() { stop(); }

    // Starts watching an X11 window; does nothing for a window of another video driver.
    void start(SDL_Window* window);
    // Waits for the X server's answers to all that was sent, then stops watching. Call it
    // after the window is destroyed and before SDL shuts down.
    void stop();
    // True once an error said the window no longer exists.
    bool windowLost() const;
};

}  // namespace platform
