#include "render/draw.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "render/canvas.h"
#include "render/draw_recording.h"
#include "render/image_table.h"

namespace render {

namespace {

// Everything behind the free functions. It is never destroyed: objects destroyed at process
// exit (the game world and its image handles) may still release images after everything
// else is gone, and must find a table to do it on.
struct State {
    Canvas canvas;
    // The game goes on without an image it cannot load, which then draws nothing; the player
    // is told why on stderr.
    ImageTable images{
        [](const std::string& message) { std::fprintf(stderr, "vantel: %s\n", message.c_str()); }};
    // Set only by the benchmarks, which replay a frame's calls on another renderer. In play it
    // is null, and the test of it in each call is a predicted branch: BM_DrawPeakFrame measured
    // the same with these tests and without them (30.4 to 30.9 us either way).
    DrawRecording* recording = nullptr;
};

// Made during static initialisation, ahead of every initialiser of ordinary priority, so that
// even a global that loads an image finds it. Unlike a static made on first use it leaves the
// drawing calls without a guard, whose set-up path made every circle save and restore six
// registers: this saves 6 % of BM_Stress10k.
struct StateHolder {
    State* const state = new State();
};
[[gnu::init_priority(101)]] const StateHolder holder;

State& state() {
    return *holder.state;
}

// Appends a call to the recording, if one is set.
void record(const DrawCall& call) {
    if (DrawRecording* r = state().recording) r->calls.push_back(call);
}

// Records an image call, keeping a copy of the image the first time it is named.
void recordImage(DrawCall call, const Sprite& sprite) {
    DrawRecording* r = state().recording;
    if (r == nullptr) return;
    r->images.try_emplace(call.image, sprite.image());
    r->calls.push_back(call);
}

// Circles are the most frequent drawing call, one or two for every bullet. Recording them out
// of line leaves the drawing path two jumps, with no registers to save.
[[gnu::noinline]] void recordThenDrawCircle(State& s, DrawCall::Kind kind, int cx, int cy, int r,
                                            Colour colour) {
    record({.kind = kind, .x = cx, .y = cy, .radius = r, .colour = colour});
    if (kind == DrawCall::Kind::Circle) {
        s.canvas.fillCircle(cx, cy, r, colour);
    } else {
        s.canvas.drawCircleOutline(cx, cy, r, colour);
    }
}

}  // namespace

void setDrawRecording(DrawRecording* recording) {
    state().recording = recording;
}

Canvas& canvas() {
    return state().canvas;
}

void resetCanvas() {
    State& s = state();
    s.canvas.resetDrawState();
    s.canvas.clear();
}

void clearScreen() {
    State& s = state();
    if (s.recording != nullptr) record({.kind = DrawCall::Kind::Clear});
    s.canvas.clear();
}

void fillBox(int x1, int y1, int x2, int y2, Colour colour) {
    State& s = state();
    if (s.recording != nullptr) {
        record(
            {.kind = DrawCall::Kind::Box, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .colour = colour});
    }
    s.canvas.fillBox(x1, y1, x2, y2, colour);
}

void fillCircle(int cx, int cy, int r, Colour colour) {
    State& s = state();
    if (s.recording != nullptr) [[unlikely]] {
        recordThenDrawCircle(s, DrawCall::Kind::Circle, cx, cy, r, colour);
        return;
    }
    s.canvas.fillCircle(cx, cy, r, colour);
}

void drawCircleOutline(int cx, int cy, int r, Colour colour) {
    State& s = state();
    if (s.recording != nullptr) [[unlikely]] {
        recordThenDrawCircle(s, DrawCall::Kind::CircleOutline, cx, cy, r, colour);
        return;
    }
    s.canvas.drawCircleOutline(cx, cy, r, colour);
}

void drawImage(int x, int y, int image) {
    State& s = state();
    if (const Sprite* sprite = s.images.find(image)) {
        if (s.recording != nullptr) {
            recordImage({.kind = DrawCall::Kind::Image, .x = x, .y = y, .image = image}, *sprite);
        }
        s.canvas.drawImage(x, y, *sprite);
    }
}

void drawImage(float x, float y, int image) {
    State& s = state();
    if (const Sprite* sprite = s.images.find(image)) {
        if (s.recording != nullptr) {
            // Recorded at the whole pixel the canvas rounds to; positions beyond an int are far
            // off the canvas and draw nothing.
            const double rx = std::floor(static_cast<double>(x) + 0.5);
            const double ry = std::floor(static_cast<double>(y) + 0.5);
            if (std::fabs(rx) < 2e9 && std::fabs(ry) < 2e9) {
                recordImage({.kind = DrawCall::Kind::Image,
                             .x = static_cast<int>(rx),
                             .y = static_cast<int>(ry),
                             .image = image},
                            *sprite);
            }
        }
        s.canvas.drawImage(x, y, *sprite);
    }
}

void drawImageTransformed(float cx, float cy, double scale, double angle, int image,
                          bool mirrored) {
    State& s = state();
    if (const Sprite* sprite = s.images.find(image)) {
        if (s.recording != nullptr) {
            recordImage({.kind = DrawCall::Kind::ImageTransformed,
                         .fx = cx,
                         .fy = cy,
                         .scale = scale,
                         .angle = angle,
                         .image = image,
                         .mirrored = mirrored},
                        *sprite);
        }
        s.canvas.drawImageTransformed(cx, cy, scale, angle, *sprite, mirrored);
    }
}

void setBrightness(int r, int g, int b) {
    State& s = state();
    if (s.recording != nullptr) {
        record({.kind = DrawCall::Kind::Brightness, .x = r, .y = g, .x2 = b});
    }
    s.canvas.setBrightness(r, g, b);
}

void setBlend(BlendMode mode, int parameter) {
    State& s = state();
    if (s.recording != nullptr) {
        record({.kind = DrawCall::Kind::Blend, .x = parameter, .blend = mode});
    }
    s.canvas.setBlend(mode, parameter);
}

int loadImage(const std::string& path) {
    return state().images.load(path);
}

bool loadImageCells(const std::string& path, int count, int across, int down, int cellWidth,
                    int cellHeight, int* handles) {
    return state().images.loadCells(path, count, across, down, cellWidth, cellHeight, handles);
}

void releaseImage(int image) {
    state().images.release(image);
}

void releaseAllImages() {
    state().images.releaseAll();
}

}  // namespace render
