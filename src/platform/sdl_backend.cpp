#include "platform/sdl_backend.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/canvas.h"
#include "platform/platform.h"

namespace platform {

int sdlScancodeFor(int keyCode) {
    // Physical positions, so that the keys sit in the same place on every keyboard layout.
    struct Mapping {
        int code;
        SDL_Scancode scancode;
    };
    static constexpr Mapping kTable[] = {
        {key::Escape, SDL_SCANCODE_ESCAPE}, {key::LeftShift, SDL_SCANCODE_LSHIFT},
        {key::Z, SDL_SCANCODE_Z},           {key::X, SDL_SCANCODE_X},
        {key::C, SDL_SCANCODE_C},           {key::Up, SDL_SCANCODE_UP},
        {key::Left, SDL_SCANCODE_LEFT},     {key::Right, SDL_SCANCODE_RIGHT},
        {key::Down, SDL_SCANCODE_DOWN},
    };
    for (const Mapping& m : kTable) {
        if (m.code == keyCode) return m.scancode;
    }
    return SDL_SCANCODE_UNKNOWN;
}

SdlBackend::~SdlBackend() {
    close();
}

bool SdlBackend::open() {
    if (window_ != nullptr) return true;
    // Without this SDL falls back to its invisible offscreen driver when no display is
    // reachable, and the game would run unseen. A driver the user names is respected.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    }
    // The window surface would otherwise sit on an OpenGL texture, loading a GL stack of
    // about 100 MB (Mesa, under Xvfb); the plain X11 framebuffer is all we need.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "vantel: cannot open a window, no usable display (%s)\n",
                     SDL_GetError());
        SDL_Quit();
        return false;
    }
    window_ = SDL_CreateWindow("Vantel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               Canvas::kWidth, Canvas::kHeight, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        std::fprintf(stderr, "vantel: cannot create the window (%s)\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    quit_ = false;
    clockFrequency_ = SDL_GetPerformanceFrequency();
    if (clockFrequency_ == 0) clockFrequency_ = 1;
    clockStart_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlBackend::close() {
    if (source_ != nullptr) SDL_FreeSurface(source_);
    source_ = nullptr;
    sourcePixels_ = nullptr;
    if (window_ == nullptr) return;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
}

bool SdlBackend::processMessages() {
    if (window_ == nullptr) return false;
    SDL_Event event;
    // SDL turns SIGINT and SIGTERM into SDL_QUIT as well as the window's close button.
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) quit_ = true;
    }
    return !quit_;
}

bool SdlBackend::isKeyHeld(int keyCode) const {
    if (window_ == nullptr) return false;
    const int scancode = sdlScancodeFor(keyCode);
    if (scancode == SDL_SCANCODE_UNKNOWN) return false;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    return keys != nullptr && scancode < count && keys[scancode] != 0;
}

int SdlBackend::nowMs() {
    // The performance counter paces evenly; SDL_GetTicks has an irregular step about once a
    // second. Split the scaling so that it cannot overflow however long the game runs.
    const std::uint64_t ticks = SDL_GetPerformanceCounter() - clockStart_;
    const std::uint64_t ms =
        ticks / clockFrequency_ * 1000u + ticks % clockFrequency_ * 1000u / clockFrequency_;
    return static_cast<int>(static_cast<std::uint32_t>(ms));
}

void SdlBackend::present(const Canvas& canvas) {
    if (window_ == nullptr) return;
    // Fetched every frame: a resize invalidates the previous surface.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr || target->w <= 0 || target->h <= 0) return;
    if (source_ == nullptr || sourcePixels_ != canvas.data()) {
        if (source_ != nullptr) SDL_FreeSurface(source_);
        // SDL only reads the canvas through this surface.
        source_ = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<Colour*>(canvas.data()), Canvas::kWidth, Canvas::kHeight, 32,
            Canvas::kWidth * static_cast<int>(sizeof(Colour)), SDL_PIXELFORMAT_ARGB8888);
        sourcePixels_ = source_ != nullptr ? canvas.data() : nullptr;
        if (source_ == nullptr) return;
        SDL_SetSurfaceBlendMode(source_, SDL_BLENDMODE_NONE);
    }
    // The largest 4:3 area that fits, centred; the rest of the window stays black.
    SDL_Rect area;
    if (static_cast<long long>(target->w) * Canvas::kHeight <=
        static_cast<long long>(target->h) * Canvas::kWidth) {
        area.w = target->w;
        area.h =
            static_cast<int>(static_cast<long long>(target->w) * Canvas::kHeight / Canvas::kWidth);
    } else {
        area.h = target->h;
        area.w =
            static_cast<int>(static_cast<long long>(target->h) * Canvas::kWidth / Canvas::kHeight);
    }
    area.x = (target->w - area.w) / 2;
    area.y = (target->h - area.h) / 2;
    if (area.w != target->w || area.h != target->h) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    }
    if (area.w == Canvas::kWidth && area.h == Canvas::kHeight) {
        SDL_BlitSurface(source_, nullptr, target, &area);
    } else if (area.w > 0 && area.h > 0) {
        // Surface-to-surface scaling in SDL2 samples the nearest pixel.
        SDL_BlitScaled(source_, nullptr, target, &area);
    }
    SDL_UpdateWindowSurface(window_);
}

}  // namespace platform
