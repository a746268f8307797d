// Game controllers through SDL, with SDL's virtual joystick standing in for a plugged-in pad.
#include "platform/sdl_gamepads.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace platform {
namespace {

constexpr int kGameKeys[] = {key::Up, key::Right, key::Down,      key::Left,  key::Z,
                             key::X,  key::C,     key::LeftShift, key::Escape};

// A virtual controller with the standard layout: SDL maps its buttons and axes in the
// order of SDL_GameControllerButton and SDL_GameControllerAxis.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Vantel test pad";
        deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        if (deviceIndex_ >= 0) joystick_ = SDL_JoystickOpen(deviceIndex_);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() { unplug(); }

    bool plugged() const { return joystick_ != nullptr; }
    void press(SDL_GameControllerButton button, bool down = true) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void tilt(int x, int y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
    }
    void unplug() {
        if (joystick_ == nullptr) return;
        // The device index changes as pads come and go; find this one by instance id.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }

private:
    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// SDL with nothing but controller support, which needs no display.
class SdlGamepadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        ASSERT_TRUE(pads.start()) << SDL_GetError();
    }
    void TearDown() override {
        pads.stop();
        SDL_Quit();
    }

    // What a frame does: pump SDL's events into the pads, then read them.
    void frame() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) pads.handleEvent(event);
        pads.refresh();
    }

    std::string held() const {
        std::string letters;
        const char names[] = "URDLZXCSE";
        for (int i = 0; i < 9; ++i) {
            if (pads.holdsKey(kGameKeys[i])) letters += names[i];
        }
        return letters.empty() ? "-" : letters;
    }

    SdlGamepads pads;
};

TEST_F(SdlGamepadsTest, PluggedPadIsOpenedAndHoldsNothingAtRest) {
    EXPECT_EQ(pads.count(), 0);
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    frame();
    EXPECT_EQ(pads.count(), 1);
    EXPECT_EQ(held(), "-");
}

TEST_F(SdlGamepadsTest, EachMappedButtonReadsAsItsKey) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    frame();
    const struct {
        SDL_GameControllerButton button;
        const char* keys;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "U"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "R"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "L"},
        {SDL_CONTROLLER_BUTTON_A, "Z"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "S"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "S"},
        // Buttons the game leaves alone.
        {SDL_CONTROLLER_BUTTON_B, "-"},
        {SDL_CONTROLLER_BUTTON_X, "-"},
        {SDL_CONTROLLER_BUTTON_Y, "-"},
        {SDL_CONTROLLER_BUTTON_START, "-"},
        {SDL_CONTROLLER_BUTTON_BACK, "-"},
    };
    for (const auto& c : cases) {
        pad.press(c.button);
        frame();
        EXPECT_EQ(held(), c.keys) << SDL_GameControllerGetStringForButton(c.button);
        pad.press(c.button, false);
        frame();
        EXPECT_EQ(held(), "-") << SDL_GameControllerGetStringForButton(c.button);
    }
}

TEST_F(SdlGamepadsTest, StickDirectionsAndDeadZone) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    const struct {
        int x, y;
        const char* keys;
    } cases[] = {
        {32767, 0, "R"},      {-32768, 0, "L"},       {0, -32768, "U"}, {0, 32767, "D"},
        {23170, 23170, "RD"}, {-23170, -23170, "UL"}, {0, 0, "-"},      {7000, -3000, "-"},
        {-8000, 0, "-"},      {0, 5000, "-"},
    };
    for (const auto& c : cases) {
        pad.tilt(c.x, c.y);
        frame();
        EXPECT_EQ(held(), c.keys) << c.x << ", " << c.y;
    }
}

TEST_F(SdlGamepadsTest, UnpluggingReleasesEverything) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    frame();
    pad.press(SDL_CONTROLLER_BUTTON_A);
    pad.press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    pad.press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    pad.tilt(32767, 0);
    frame();
    ASSERT_EQ(held(), "URZS");
    pad.unplug();
    frame();
    EXPECT_EQ(pads.count(), 0);
    EXPECT_EQ(held(), "-");
}

TEST_F(SdlGamepadsTest, TwoPadsAddUpAndComeAndGoOnTheirOwn) {
    VirtualPad first, second;
    ASSERT_TRUE(first.plugged() && second.plugged()) << SDL_GetError();
    frame();
    ASSERT_EQ(pads.count(), 2);
    first.press(SDL_CONTROLLER_BUTTON_A);
    second.press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    frame();
    EXPECT_EQ(held(), "LZ");
    first.unplug();
    frame();
    EXPECT_EQ(pads.count(), 1);
    EXPECT_EQ(held(), "L");
    // Plugged in again later: opened again.
    VirtualPad third;
    ASSERT_TRUE(third.plugged()) << SDL_GetError();
    third.press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    frame();
    EXPECT_EQ(pads.count(), 2);
    EXPECT_EQ(held(), "LS");
}

TEST(SdlGamepadsStoppedTest, HoldsNothingAndIgnoresEvents) {
    SdlGamepads pads;
    SDL_Event event{};
    event.type = SDL_CONTROLLERDEVICEADDED;
    event.cdevice.which = 0;
    pads.handleEvent(event);
    pads.refresh();
    EXPECT_EQ(pads.count(), 0);
    for (int code : kGameKeys) EXPECT_FALSE(pads.holdsKey(code)) << code;
}

}  // namespace
}  // namespace platform
