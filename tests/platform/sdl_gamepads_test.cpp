// Game controllers through SDL, with SDL's virtual joystick standing in for a plugged-in pad.
#include "platform/sdl_gamepads.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using enum PadControl;

// The controls held, by label: easy to read in a table and a failure.
std::string described(PadSet held) {
    // An empty set gives an empty string, which is what the tests compare with when nothing should
    // be held.
    return labels(held, " + ");
}

// A virtual controller with the standard layout: SDL maps its buttons and axes in the
// order of SDL_GameControllerButton and SDL_GameControllerAxis.
class VirtualPad {
public:
    // A failed attach gives a negative index and skips the open. Either failure leaves joystick_
    // null, so plugged() covers both steps, and a test must check it before calling press or tilt.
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
    // The object owns its SDL handle and its attached device; a copy would release both twice.
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() { unplug(); }

    bool plugged() const { return joystick_ != nullptr; }
    // This only sets the state of the virtual device. The pads under test see it after the next
    // frame().
    void press(SDL_GameControllerButton button, bool down = true) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    // Both values must lie in -32768 to 32767, or the casts would change them. Negative x is left
    // and negative y is up.
    void tilt(int x, int y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
    }
    void unplug() {
        if (joystick_ == nullptr) return;
        // The device index changes as pads come and go; find this one by instance id.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        // Closing comes after the id is read and before the device is detached, and the handle is
        // cleared so that the destructor's call does nothing.
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }

private:
    // Good only for the open that directly follows the attach; unplug looks up the index afresh.
    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// SDL with nothing but controller support, which needs no display.
class SdlGamepadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With no flags SDL starts no subsystem, so the joystick support that the virtual pads
        // rely on has to come from pads.start().
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        ASSERT_TRUE(pads.start()) << SDL_GetError();
    }
    void TearDown() override {
        // The pads must let go of SDL before SDL_Quit, as the member itself is destroyed only
        // after TearDown. Virtual pads local to a test are already detached by then.
        pads.stop();
        SDL_Quit();
    }

    // What a frame does: pump SDL's events into the pads, then read them.
    void frame() {
        // The queue is emptied before refresh, so a pad whose arrival is among the events is
        // already open when the controls are read, and one that has left is no longer counted.
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) pads.handleEvent(event);
        pads.refresh();
    }

    std::string held() const { return described(pads.held()); }

    SdlGamepads pads;
};

TEST_F(SdlGamepadsTest, PluggedPadIsOpenedAndHoldsNothingAtRest) {
    EXPECT_EQ(pads.count(), 0);
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    // Attaching the device is not enough: the pads open it when this frame hands them its arrival
    // event.
    frame();
    EXPECT_EQ(pads.count(), 1);
    EXPECT_EQ(held(), "");
}

TEST_F(SdlGamepadsTest, EachMappedButtonReadsAsItsControl) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    frame();
    const struct {
        SDL_GameControllerButton button;
        PadSet held;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadSet{DpadUp}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadSet{DpadRight}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadSet{DpadDown}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadSet{DpadLeft}},
        {SDL_CONTROLLER_BUTTON_A, PadSet{South}},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadSet{LeftShoulder}},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadSet{RightShoulder}},
        // Buttons the game leaves alone.
        {SDL_CONTROLLER_BUTTON_B, PadSet{}},
        {SDL_CONTROLLER_BUTTON_X, PadSet{}},
        {SDL_CONTROLLER_BUTTON_Y, PadSet{}},
        {SDL_CONTROLLER_BUTTON_START, PadSet{}},
        {SDL_CONTROLLER_BUTTON_BACK, PadSet{}},
    };
    // Each button is released and checked to be gone before the next case, so no press can leak
    // into another case's result.
    for (const auto& c : cases) {
        pad.press(c.button);
        frame();
        EXPECT_EQ(held(), described(c.held)) << SDL_GameControllerGetStringForButton(c.button);
        pad.press(c.button, false);
        frame();
        EXPECT_EQ(held(), "") << SDL_GameControllerGetStringForButton(c.button);
    }
}

TEST_F(SdlGamepadsTest, StickDirectionsAndDeadZone) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    // The diagonals are full tilts: 23170 on both axes is a length of about 32767. Of the resting
    // cases, (7000, -3000) has a length of about 7616, inside the dead zone, and -8000 lies
    // exactly on its edge, which still holds nothing.
    const struct {
        int x, y;
        PadSet held;
    } cases[] = {
        {32767, 0, PadSet{StickRight}},
        {-32768, 0, PadSet{StickLeft}},
        {0, -32768, PadSet{StickUp}},
        {0, 32767, PadSet{StickDown}},
        {23170, 23170, PadSet{StickRight, StickDown}},
        {-23170, -23170, PadSet{StickUp, StickLeft}},
        {0, 0, PadSet{}},
        {7000, -3000, PadSet{}},
        {-8000, 0, PadSet{}},
        {0, 5000, PadSet{}},
    };
    // No frame runs before the first case, so its frame both opens the pad and reads a stick that
    // is already tilted.
    for (const auto& c : cases) {
        pad.tilt(c.x, c.y);
        frame();
        EXPECT_EQ(held(), described(c.held)) << c.x << ", " << c.y;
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
    ASSERT_EQ(held(), described(PadSet{DpadUp, StickRight, South, LeftShoulder}));
    // Nothing is released first, so a state kept from the last reading would show up as controls
    // still held.
    pad.unplug();
    frame();
    EXPECT_EQ(pads.count(), 0);
    EXPECT_EQ(held(), "");
}

TEST_F(SdlGamepadsTest, TwoPadsAddUpAndComeAndGoOnTheirOwn) {
    VirtualPad first, second;
    ASSERT_TRUE(first.plugged() && second.plugged()) << SDL_GetError();
    // Both arrivals are waiting in the queue, and this one frame opens both pads.
    frame();
    ASSERT_EQ(pads.count(), 2);
    first.press(SDL_CONTROLLER_BUTTON_A);
    second.press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    frame();
    // The result is the union of what the two pads hold, one control from each.
    EXPECT_EQ(held(), described(PadSet{DpadLeft, South}));
    // Only the first pad's South may go. The second pad's button was never released, so it has to
    // stay held even though device indices can shift on the removal.
    first.unplug();
    frame();
    EXPECT_EQ(pads.count(), 1);
    EXPECT_EQ(held(), described(PadSet{DpadLeft}));
    // Plugged in again later: opened again.
    VirtualPad third;
    ASSERT_TRUE(third.plugged()) << SDL_GetError();
    // Pressed before any frame has shown this pad to the pads under test, so the button must be
    // read in the same frame that opens it.
    third.press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    frame();
    EXPECT_EQ(pads.count(), 2);
    EXPECT_EQ(held(), described(PadSet{DpadLeft, RightShoulder}));
}

TEST(SdlGamepadsStoppedTest, HoldsNothingAndIgnoresEvents) {
    // Never started, and this test does not use the fixture, so SDL is not initialised here
    // either.
    SdlGamepads pads;
    SDL_Event event{};
    event.type = SDL_CONTROLLERDEVICEADDED;
    // For an added device this field is a device index, not an instance id, so the event announces
    // the first device.
    event.cdevice.which = 0;
    pads.handleEvent(event);
    pads.refresh();
    EXPECT_EQ(pads.count(), 0);
    EXPECT_TRUE(pads.held().empty());
}

}  // namespace
}  // namespace platform
