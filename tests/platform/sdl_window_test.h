// A fixture for the window backend's tests: the backend open on SDL's windowless "dummy" video
// driver, so that it runs without a display, and events pushed as the window would get them.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl_backend.h"

namespace platform {

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) savedDriver_ = driver;
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(backend.open());
    }
    void TearDown() override {
        backend.close();
        if (savedDriver_) {
            ::setenv("SDL_VIDEODRIVER", savedDriver_->c_str(), 1);
        } else {
            ::unsetenv("SDL_VIDEODRIVER");
        }
    }

    static void pushWindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    }
    static void pushKeyDown(SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    }

    SdlBackend backend;

private:
    std::optional<std::string> savedDriver_;
};

}  // namespace platform
