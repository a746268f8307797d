// Our scan codes name physical keys; the window backend must ask SDL for the same ones.
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/sdl_backend.h"

namespace platform {
namespace {

// Each row pairs one of our key codes with the scancode of the same place, so a swapped or missing
// entry fails and prints its code.
TEST(SdlKeyTableTest, EveryGameKeyMapsToItsPhysicalKey) {
    const struct {
        int code;
        SDL_Scancode scancode;
    } cases[] = {{key::Up, SDL_SCANCODE_UP},         {key::Right, SDL_SCANCODE_RIGHT},
                 {key::Down, SDL_SCANCODE_DOWN},     {key::Left, SDL_SCANCODE_LEFT},
                 {key::Z, SDL_SCANCODE_Z},           {key::X, SDL_SCANCODE_X},
                 {key::C, SDL_SCANCODE_C},           {key::LeftShift, SDL_SCANCODE_LSHIFT},
                 {key::Escape, SDL_SCANCODE_ESCAPE}, {key::Digit1, SDL_SCANCODE_1},
                 {key::Digit2, SDL_SCANCODE_2},      {key::Digit4, SDL_SCANCODE_4},
                 {key::Digit8, SDL_SCANCODE_8},      {key::Digit0, SDL_SCANCODE_0}};
    for (const auto& c : cases) EXPECT_EQ(sdlScancodeFor(c.code), c.scancode) << c.code;
}

TEST(SdlKeyTableTest, OtherCodesMapToNothing) {
    // A negative code, zero and 1000 are in the list, so the lookup must answer for numbers
    // outside its keys rather than use them unchecked as an index.
    for (int code : {-1, 0, 4, 43, 54, 199, 255, 1000}) {
        EXPECT_EQ(sdlScancodeFor(code), SDL_SCANCODE_UNKNOWN) << code;
    }
}

TEST(SdlKeyTableTest, ClosedBackendHoldsNoKeys) {
    // open() is not called here, so both calls must answer without a window: no key held, and
    // false from processMessages().
    SdlBackend backend;
    EXPECT_FALSE(backend.isKeyHeld(key::Z));
    EXPECT_FALSE(backend.processMessages());
}

}  // namespace
}  // namespace platform
