// The window backend reports each key of the keyboard by its place: every physical key has
// the SDL scancode of that place, and a key going down in the window reports that key.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl_backend.h"

namespace platform {
namespace {

// The window backend on SDL's windowless "dummy" driver, with key events pushed as the
// window would receive them.
class SdlKeysTest : public ::testing::Test {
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
    static void pushKeyDown(int scancode, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
        SDL_PushEvent(&event);
    }

    SdlBackend backend;

private:
    std::optional<std::string> savedDriver_;
};

// SDL's own name for the place ("Up", "Left Shift", "Z", "1") begins the key's label ("Up
// arrow", "Left Shift", "Z", "1"): a key given the scancode of another place fails here.
TEST_F(SdlKeysTest, EveryPhysicalKeyHasTheScancodeOfItsPlace) {
    for (int i = 0; i < KeySet::kSize; ++i) {
        const auto key = static_cast<PhysicalKey>(i);
        const int scancode = sdlScancodeFor(key);
        ASSERT_NE(scancode, SDL_SCANCODE_UNKNOWN) << keyLabel(key);
        const std::string_view sdlName = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
        EXPECT_FALSE(sdlName.empty()) << keyLabel(key);
        EXPECT_TRUE(keyLabel(key).starts_with(sdlName)) << keyLabel(key) << " / " << sdlName;
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(sdlScancodeFor(static_cast<PhysicalKey>(j)), scancode) << keyLabel(key);
        }
    }
    EXPECT_EQ(sdlScancodeFor(PhysicalKey::Count), SDL_SCANCODE_UNKNOWN);
}

TEST_F(SdlKeysTest, AKeyGoingDownIsReportedPressedByItsPlace) {
    for (int i = 0; i < KeySet::kSize; ++i) {
        const auto key = static_cast<PhysicalKey>(i);
        pushKeyDown(sdlScancodeFor(key));
        ASSERT_TRUE(backend.processMessages());
        EXPECT_EQ(backend.pressed(), KeySet{key}) << keyLabel(key);
        // Once: the next messages have no new press.
        ASSERT_TRUE(backend.processMessages());
        EXPECT_TRUE(backend.pressed().empty()) << keyLabel(key);
    }
}

TEST_F(SdlKeysTest, OtherKeysAndRepeatsPressNothing) {
    for (const SDL_Scancode other : {SDL_SCANCODE_A, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_KP_1,
                                     SDL_SCANCODE_SPACE, SDL_SCANCODE_F10}) {
        pushKeyDown(other);
        ASSERT_TRUE(backend.processMessages());
        EXPECT_TRUE(backend.pressed().empty()) << SDL_GetScancodeName(other);
    }
    pushKeyDown(sdlScancodeFor(PhysicalKey::Digit2), 1);
    ASSERT_TRUE(backend.processMessages());
    EXPECT_TRUE(backend.pressed().empty());
}

TEST(SdlKeysClosedTest, AClosedBackendReportsNothing) {
    SdlBackend backend;
    EXPECT_EQ(backend.held(), HeldInputs{});
    EXPECT_TRUE(backend.pressed().empty());
    EXPECT_FALSE(backend.processMessages());
}

}  // namespace
}  // namespace platform
