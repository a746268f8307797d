// The yardstick: a recorded frame drawn by SDL2's own software renderer instead of our canvas.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <vector>

#include "render/draw_recording.h"
#include "render/image.h"

// Replays drawing calls on SDL_CreateSoftwareRenderer over a 640 x 480 ARGB surface, the way a
// programmer would draw this game with SDL alone: boxes and circles (as one horizontal rectangle
// per row) through SDL_RenderFillRects, images as static textures through SDL_RenderCopy and
// SDL_RenderCopyExF, brightness as the colour's scale or the texture's colour modulation.
// The recording's images become textures once, up front, as loading would make them.
class SdlSoftwareReplay {
public:
    // Throws std::runtime_error when SDL cannot make the surface, renderer or textures.
    explicit SdlSoftwareReplay(const render::DrawRecording& recording);
    SdlSoftwareReplay(const SdlSoftwareReplay&) = delete;
    SdlSoftwareReplay& operator=(const SdlSoftwareReplay&) = delete;
    ~SdlSoftwareReplay();

    // Draws every recorded call onto the surface and waits for the renderer to finish.
    void Render();
    // The surface as it stands.
    render::Image Picture() const;

private:
    struct Textures {
        SDL_Texture* plain = nullptr;
        SDL_Texture* inverted = nullptr;  // for the inverse-source blend
        int width = 0;
        int height = 0;
    };

    // The draw colour of a box or circle, with the blend and brightness applied once.
    void SetInk(render::Colour colour);
    // One rectangle per row of the disc of radius r (the ring of r minus r - 1 for outlines).
    void FillCircle(const render::DrawCall& call, bool outline);
    void CopyImage(const render::DrawCall& call);

    const render::DrawRecording& recording_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<int, Textures> textures_;
    std::vector<SDL_Rect> rects_;
    int levelR_ = 255, levelG_ = 255, levelB_ = 255;
    bool inverse_ = false;
    int opacity_ = 255;
};
