// The window backend's event handling and presents, without a display: controllers, focus, the
// fullscreen keys and what the window surface holds.
#include "platform/sdl_backend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "render/canvas.h"
#include "sdl_window_test.h"

namespace platform {
namespace {

using SdlBackendTest = SdlWindowTest;

// A virtual controller, plugged in for the length of a test.
class PluggedPad {
public:
    // Attaches the virtual device and then opens it, since its buttons and axes are set through
    // the open handle. The counts cover SDL's whole controller enumerations, so their constants
    // can serve as button and axis numbers. If either step fails joystick stays null, which each
    // test checks before using the pad.
    PluggedPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
    }
    // A copy would close the same handle a second time.
    PluggedPad(const PluggedPad&) = delete;
    PluggedPad& operator=(const PluggedPad&) = delete;
    ~PluggedPad() { unplug(); }
    // May be called more than once: a test unplugs midway and the destructor calls it again, when
    // the null handle ends it at once.
    void unplug() {
        if (joystick == nullptr) return;
        // The id has to be read before the close, after which the handle is no longer valid.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        // Detaching takes a device index, which can shift as joysticks come and go, so the device
        // is looked up by its lasting instance id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlBackendTest, PadControlsAreHeldBesideTheKeyboard) {
    PluggedPad pad;
    ASSERT_NE(pad.joystick, nullptr) << SDL_GetError();
    // This round of messages takes in the arrival of the pad, so it counts as a controller before
    // anything on it is pressed.
    ASSERT_TRUE(backend.processMessages());
    EXPECT_EQ(backend.gamepadCount(), 1);
    EXPECT_TRUE(backend.held().pad.empty());
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // The lowest axis value is the stick pushed fully up; SDL's vertical axis grows downward.
    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    ASSERT_TRUE(backend.processMessages());
    EXPECT_EQ(backend.held().pad, (PadSet{PadControl::South, PadControl::StickUp}));
    // Neither the button nor the stick is let go first, so the empty set below comes from the
    // removal alone.
    pad.unplug();
    ASSERT_TRUE(backend.processMessages());
    EXPECT_EQ(backend.gamepadCount(), 0);
    EXPECT_TRUE(backend.held().pad.empty());
}

TEST_F(SdlBackendTest, NothingIsHeldWhileTheWindowHasNoFocus) {
    PluggedPad pad;
    ASSERT_NE(pad.joystick, nullptr) << SDL_GetError();
    // The button stays down for the whole test. Its return after the focus comes back is therefore
    // a reading of the pad's present state, not of a new press.
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    ASSERT_TRUE(backend.processMessages());
    ASSERT_EQ(backend.held().pad, PadSet{PadControl::DpadRight});
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(backend.processMessages());
    EXPECT_EQ(backend.held(), HeldInputs{});
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(backend.processMessages());
    EXPECT_EQ(backend.held().pad, PadSet{PadControl::DpadRight});
}

TEST_F(SdlBackendTest, FullscreenKeysToggle) {
    const struct {
        SDL_Scancode scancode;
        Uint16 mod;
        Uint8 repeat;
        bool toggles;
    } cases[] = {
        {SDL_SCANCODE_F11, KMOD_NONE, 0, true},
        {SDL_SCANCODE_RETURN, KMOD_LALT, 0, true},
        {SDL_SCANCODE_RETURN, KMOD_RALT, 0, true},
        {SDL_SCANCODE_KP_ENTER, KMOD_LALT, 0, true},
        {SDL_SCANCODE_RETURN, KMOD_NONE, 0, false},
        {SDL_SCANCODE_RETURN, KMOD_LCTRL, 0, false},
        {SDL_SCANCODE_F10, KMOD_NONE, 0, false},
        {SDL_SCANCODE_F11, KMOD_NONE, 1, false},  // a held key's repeats do not flicker
    };
    // One backend runs through all cases, and a toggling case leaves the mode changed for the
    // next. So each case compares with the mode just before it, not with a fixed one.
    for (const auto& c : cases) {
        const bool before = backend.isFullscreen();
        pushKeyDown(c.scancode, c.mod, c.repeat);
        ASSERT_TRUE(backend.processMessages());
        // The unary plus turns the 8-bit repeat into an int, which prints as a number and not as a
        // character.
        EXPECT_EQ(backend.isFullscreen(), c.toggles ? !before : before)
            << SDL_GetScancodeName(c.scancode) << " mod " << c.mod << " repeat " << +c.repeat;
    }
    // And back: two toggles in a row leave it as it was.
    const bool before = backend.isFullscreen();
    // Both presses wait in the queue for a single processMessages. Each must toggle on its own;
    // treating the two as one would leave the mode changed.
    pushKeyDown(SDL_SCANCODE_F11);
    pushKeyDown(SDL_SCANCODE_F11);
    ASSERT_TRUE(backend.processMessages());
    EXPECT_EQ(backend.isFullscreen(), before);
}

TEST_F(SdlBackendTest, QuitEventEndsAndStays) {
    ASSERT_TRUE(backend.processMessages());
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    EXPECT_FALSE(backend.processMessages());
    // The quit event was used up by the call before, so this false shows that the request is
    // remembered.
    EXPECT_FALSE(backend.processMessages());
}

// After the first present only the rows that changed go to the display; an expose or a size
// change sends the whole picture again. Whatever was sent, the window surface holds the frame.
TEST_F(SdlBackendTest, PresentsSendWhatChangedAndTheWholeAfterExposeOrResize) {
    using render::Canvas;
    // Being static, the colours can be used in the lambdas below without a capture, and only
    // lambdas without captures convert to the plain function pointer in draw.
    static constexpr render::Colour kRed = render::makeColour(255, 0, 0),
                                    kBlue = render::makeColour(0, 0, 255);
    // The frames build on one another: all draw on the same canvas, and each count is relative to
    // the frame before, so their order matters. The box's lower edge of 40 is exclusive, giving
    // rows 10 to 39, which is 30.
    const struct {
        const char* what;
        std::optional<SDL_WindowEventID> event;
        void (*draw)(Canvas&);
        int rowsSent;
    } frames[] = {
        {"the first frame, whole", std::nullopt, [](Canvas& c) { c.clear(); }, Canvas::kHeight},
        {"the same frame again", std::nullopt, [](Canvas&) {}, 0},
        {"a box over rows 10 to 39", std::nullopt,
         [](Canvas& c) { c.fillBox(10, 10, 50, 40, kRed); }, 30},
        {"nothing new, but exposed", SDL_WINDOWEVENT_EXPOSED, [](Canvas&) {}, Canvas::kHeight},
        {"nothing new, but resized", SDL_WINDOWEVENT_SIZE_CHANGED, [](Canvas&) {}, Canvas::kHeight},
        {"the box gone, a disc over rows 467 to 479", std::nullopt,
         [](Canvas& c) {
             // Clearing changes the box's 30 rows back. The disc, centred on row 475 with radius
             // 8, starts at row 467 and is cut off at the bottom row 479, adding 13. The rows
             // between the two bands are not sent.
             c.clear();
             c.fillCircle(600, 475, 8, kBlue);
         },
         30 + 13},
        {"every row", std::nullopt, [](Canvas& c) { c.fillBox(0, 0, 640, 480, kRed); },
         Canvas::kHeight},
    };
    Canvas canvas;
    for (const auto& frame : frames) {
        // The event goes in ahead of processMessages so that the backend knows of it before this
        // frame's present.
        if (frame.event) pushWindowEvent(*frame.event);
        ASSERT_TRUE(backend.processMessages());
        frame.draw(canvas);
        backend.present(canvas.picture());
        EXPECT_EQ(backend.rowsLastSent(), frame.rowsSent) << frame.what;

        // Fetched anew for each frame, because SDL invalidates the window surface when the window
        // is resized.
        SDL_Surface* surface = SDL_GetWindowSurface(backend.window());
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->w, Canvas::kWidth);
        ASSERT_EQ(surface->h, Canvas::kHeight);
        // Rows that were not sent are compared too: they must still hold what an earlier frame put
        // there.
        for (int y = 0; y < Canvas::kHeight; ++y) {
            // The surface's pitch is in bytes and may include padding, while the canvas rows
            // follow each other directly. So each row's start is worked out separately and only
            // the pixels are compared.
            const auto* row = static_cast<const unsigned char*>(surface->pixels) +
                              static_cast<std::ptrdiff_t>(y) * surface->pitch;
            ASSERT_EQ(std::memcmp(row, canvas.data() + y * Canvas::kWidth,
                                  Canvas::kWidth * sizeof(Pixel)),
                      0)
                << frame.what << ", row " << y;
        }
    }
}

}  // namespace
}  // namespace platform
