#include "platform/sdl_backend.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "platform/data_path.h"
#include "platform/platform.h"
#include "platform/scaled_area.h"

namespace platform {

namespace {

// The window's icon, where the window system shows one; without one the window keeps the
// system's default icon.
void setWindowIcon(SDL_Window* window, const std::optional<WindowIcon>& picture) {
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->pixels.size() !=
            static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height)) {
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(picture->pixels.data()), picture->width, picture->height, 32,
        picture->width * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The value of an environment variable, or "" when it is unset.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The SDL video drivers for the window systems this session names, X11 first. Windows has
// one, always there.
std::string displayDrivers() {
#ifdef _WIN32
    return "windows";
#else
    std::string drivers;
    if (!environment("DISPLAY").empty()) drivers = "x11";
    if (!environment("WAYLAND_DISPLAY").empty())
        drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
#endif
}

// The displays tried, for a message: "DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0" or both.
std::string displayNames() {
    std::string names;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const std::string value = environment(name);
        if (value.empty()) continue;
        if (!names.empty()) names += " or ";
        names += std::string(name) + "=" + value;
    }
    const std::string chosen = environment("SDL_VIDEODRIVER");
    if (!chosen.empty()) names += (names.empty() ? "" : ", ") + ("SDL_VIDEODRIVER=" + chosen);
    return names.empty() ? "the display" : names;
}

// The picture fills the window surface one to one, in the picture's own pixel format.
bool surfaceIsThePicture(const SDL_Surface* target, const SDL_Rect& area) {
    return area.x == 0 && area.y == 0 && area.w == target->w && area.h == target->h &&
           area.w == kPictureWidth && area.h == kPictureHeight &&
           target->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(target) &&
           target->pitch % static_cast<int>(sizeof(Pixel)) == 0;
}

}  // namespace

namespace {

// The physical keys by SDL's scancodes, which name places on the keyboard as ours do.
struct KeyMapping {
    PhysicalKey key;
    SDL_Scancode scancode;
};
constexpr KeyMapping kKeyTable[] = {
    {PhysicalKey::ArrowUp, SDL_SCANCODE_UP},     {PhysicalKey::ArrowRight, SDL_SCANCODE_RIGHT},
    {PhysicalKey::ArrowDown, SDL_SCANCODE_DOWN}, {PhysicalKey::ArrowLeft, SDL_SCANCODE_LEFT},
    {PhysicalKey::KeyZ, SDL_SCANCODE_Z},         {PhysicalKey::KeyX, SDL_SCANCODE_X},
    {PhysicalKey::KeyC, SDL_SCANCODE_C},         {PhysicalKey::ShiftLeft, SDL_SCANCODE_LSHIFT},
    {PhysicalKey::Escape, SDL_SCANCODE_ESCAPE},  {PhysicalKey::Digit0, SDL_SCANCODE_0},
    {PhysicalKey::Digit1, SDL_SCANCODE_1},       {PhysicalKey::Digit2, SDL_SCANCODE_2},
    {PhysicalKey::Digit3, SDL_SCANCODE_3},       {PhysicalKey::Digit4, SDL_SCANCODE_4},
    {PhysicalKey::Digit5, SDL_SCANCODE_5},       {PhysicalKey::Digit6, SDL_SCANCODE_6},
    {PhysicalKey::Digit7, SDL_SCANCODE_7},       {PhysicalKey::Digit8, SDL_SCANCODE_8},
    {PhysicalKey::Digit9, SDL_SCANCODE_9},
};
static_assert(std::size(kKeyTable) == KeySet::kSize, "every physical key has its scancode");

}  // namespace

int sdlScancodeFor(PhysicalKey key) {
    for (const KeyMapping& m : kKeyTable) {
        if (m.key == key) return m.scancode;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// Here, where SDL_Rect is complete, as the rectangles' vector needs.
SdlBackend::SdlBackend(std::optional<WindowIcon> icon) : icon_(std::move(icon)) {}

SdlBackend::~SdlBackend() {
    close();
}

bool SdlBackend::open() {
    if (window_ != nullptr) return true;
    // Without this SDL falls back to its invisible offscreen driver when no display is
    // reachable, and the game would run unseen. Only the window systems the session names
    // are tried, so that a machine without one hears nothing of the others (SDL's Wayland
    // driver complains about XDG_RUNTIME_DIR first). A driver the user names is respected.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
        const std::string drivers = displayDrivers();
        if (drivers.empty()) {
            std::fprintf(stderr,
                         "vantel: no usable display: neither DISPLAY nor WAYLAND_DISPLAY is "
                         "set, so there is no desktop to open the window on\n");
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // Controllers are read whatever the focus; readHeld decides what counts.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "vantel: no usable display: cannot open a window on %s (SDL: %s)\n",
                     displayNames().c_str(), SDL_GetError());
        SDL_Quit();
        return false;
    }
    // The window surface would otherwise sit on an OpenGL texture, loading a GL stack of
    // about 100 MB (Mesa, under Xvfb), or on Direct3D; the plain X11 framebuffer or GDI bitmap
    // is all we need. Wayland has no such framebuffer, so there the texture stays.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr &&
        (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "windows") == 0)) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // As large as the desktop allows in whole game pixels: 640 x 480 is tiny on today's
    // screens. High-DPI: the window surface then has the display's own pixels, which
    // present() fills.
    SDL_Rect desktop{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) desktop = SDL_Rect{0, 0, 0, 0};
    const int scale = windowScale(desktop.w, desktop.h);
    window_ = SDL_CreateWindow("Vantel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPictureWidth * scale, kPictureHeight * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        std::fprintf(stderr, "vantel: cannot create the window (%s)\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    windowWatch_.start(window_);
    setWindowIcon(window_, icon_);
    // Without controller support the keyboard still plays.
    gamepads_.start();
    quit_ = false;
    focused_ = true;
    held_ = HeldInputs{};
    pressed_ = KeySet{};
    clockFrequency_ = SDL_GetPerformanceFrequency();
    if (clockFrequency_ == 0) clockFrequency_ = 1;
    clockStart_ = SDL_GetPerformanceCounter();
    // At most every other row starts a run of changed rows.
    changedRows_.reserve(kPictureHeight / 2 + 1);
    changedRects_.reserve(kPictureHeight / 2 + 1);
    return true;
}

void SdlBackend::close() {
    gamepads_.stop();
    if (source_ != nullptr) SDL_FreeSurface(source_);
    source_ = nullptr;
    sourcePixels_ = nullptr;
    shownSurface_ = nullptr;
    if (window_ == nullptr) return;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    windowWatch_.stop();
    SDL_Quit();
}

bool SdlBackend::processMessages() {
    if (window_ == nullptr) return false;
    pressed_ = KeySet{};
    SDL_Event event;
    // SDL turns SIGINT and SIGTERM into SDL_QUIT as well as the window's close button.
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYDOWN:
                handleKeyDown(event.key);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
                // The display has lost (or never had) some of what the window showed, or the
                // window surface is a new one: the next present sends the whole picture.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    shownSurface_ = nullptr;
                }
                break;
            default:
                gamepads_.handleEvent(event);
                break;
        }
    }
    gamepads_.refresh();
    held_ = readHeld();
    // A window destroyed from outside ends the game as a close does.
    if (windowWatch_.windowLost()) quit_ = true;
    return !quit_;
}

bool SdlBackend::isFullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::handleKeyDown(const SDL_KeyboardEvent& key) {
    // A key that reaches the window means it has the keyboard, whatever came before.
    focused_ = true;
    if (key.repeat != 0) return;
    for (const KeyMapping& m : kKeyTable) {
        if (m.scancode == key.keysym.scancode) pressed_.add(m.key);
    }
    const bool enter =
        key.keysym.scancode == SDL_SCANCODE_RETURN || key.keysym.scancode == SDL_SCANCODE_KP_ENTER;
    if (key.keysym.scancode == SDL_SCANCODE_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0)) {
        SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

HeldInputs SdlBackend::readHeld() const {
    // Keys pressed before the focus went elsewhere would otherwise stay held, their release
    // going to another window.
    if (!focused_) return HeldInputs{};
    HeldInputs held;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (const KeyMapping& m : kKeyTable) {
        if (keys != nullptr && m.scancode < count && keys[m.scancode] != 0) held.keys.add(m.key);
    }
    held.pad = gamepads_.held();
    return held;
}

int SdlBackend::nowMs() {
    // The performance counter paces evenly; SDL_GetTicks has an irregular step about once a
    // second. Split the scaling so that it cannot overflow however long the game runs.
    const std::uint64_t ticks = SDL_GetPerformanceCounter() - clockStart_;
    const std::uint64_t ms =
        ticks / clockFrequency_ * 1000u + ticks % clockFrequency_ * 1000u / clockFrequency_;
    return static_cast<int>(static_cast<std::uint32_t>(ms));
}

void SdlBackend::setTitle(const std::string& title) {
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlBackend::present(PictureView picture) {
    rowsLastSent_ = 0;
    if (window_ == nullptr) return;
    // Fetched every frame: a resize invalidates the previous surface.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr || target->w <= 0 || target->h <= 0) return;
    if (source_ == nullptr || sourcePixels_ != picture.data()) {
        if (source_ != nullptr) SDL_FreeSurface(source_);
        // SDL only reads the picture through this surface. Every pixel is opaque, so it
        // is read as XRGB: the format of an X11 window surface, which makes the blit a plain
        // copy (half the present's time of converting from ARGB).
        source_ = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<Pixel*>(picture.data()), kPictureWidth, kPictureHeight, 32,
            kPictureWidth * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGB888);
        sourcePixels_ = source_ != nullptr ? picture.data() : nullptr;
        if (source_ == nullptr) return;
        SDL_SetSurfaceBlendMode(source_, SDL_BLENDMODE_NONE);
    }
    // Centred with its aspect kept, whole-number scaled where the window allows; the rest of
    // the window stays black. The surface is in pixels, so high-DPI windows are filled sharp.
    const ScaledArea fit = scaledArea(target->w, target->h);
    SDL_Rect area{fit.x, fit.y, fit.w, fit.h};
    if (presentChangedRows(picture, target, area)) return;
    shownSurface_ = nullptr;
    if (area.w != target->w || area.h != target->h) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    }
    if (area.w == kPictureWidth && area.h == kPictureHeight) {
        SDL_BlitSurface(source_, nullptr, target, &area);
    } else if (area.w > 0 && area.h > 0) {
        // Surface-to-surface scaling in SDL2 samples the nearest pixel.
        SDL_BlitScaled(source_, nullptr, target, &area);
    }
    if (SDL_UpdateWindowSurface(window_) != 0) return;
    rowsLastSent_ = target->h;
    if (surfaceIsThePicture(target, area)) shownSurface_ = target;
}

bool SdlBackend::presentChangedRows(PictureView picture, SDL_Surface* target,
                                    const SDL_Rect& area) {
    // Only a window the picture fills one to one, whose surface still holds the frame the
    // display was last sent: the surface is then both what is shown and what to compare with.
    // A surface made again at the same address is no danger: its rows differ from the picture
    // and are sent.
    if (target != shownSurface_ || !surfaceIsThePicture(target, area)) return false;
    copyChangedRows(picture.data(), kPictureWidth, kPictureHeight,
                    static_cast<Pixel*>(target->pixels),
                    static_cast<std::size_t>(target->pitch) / sizeof(Pixel), changedRows_);
    changedRects_.clear();
    int rows = 0;
    for (const RowRun& run : changedRows_) {
        changedRects_.push_back(SDL_Rect{0, run.first, kPictureWidth, run.count});
        rows += run.count;
    }
    if (changedRects_.empty()) return true;
    if (SDL_UpdateWindowSurfaceRects(window_, changedRects_.data(),
                                     static_cast<int>(changedRects_.size())) != 0) {
        shownSurface_ = nullptr;
        return true;
    }
    rowsLastSent_ = rows;
    return true;
}

}  // namespace platform
