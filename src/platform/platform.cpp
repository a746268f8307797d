#include "platform/platform.h"

#include "platform/backend.h"
#include "platform/canvas.h"
#include "platform/image_table.h"

namespace platform {

namespace {

// Everything behind the free functions. It is never destroyed: objects destroyed at process
// exit (the game world and its image handles) may still release images after everything
// else is gone, and must find a table to do it on.
struct State {
    Canvas canvas;
    ImageTable images;
    Backend* backend = nullptr;
};

State& state() {
    static State* const instance = new State();
    return *instance;
}

}  // namespace

bool startUp(Backend& backend) {
    State& s = state();
    if (s.backend != nullptr) shutDown();
    if (!backend.open()) return false;
    s.backend = &backend;
    s.canvas.resetDrawState();
    s.canvas.clear();
    return true;
}

void shutDown() {
    State& s = state();
    s.images.releaseAll();
    if (s.backend != nullptr) s.backend->close();
    s.backend = nullptr;
}

bool processMessages() {
    Backend* backend = state().backend;
    return backend != nullptr && backend->processMessages();
}

void present() {
    State& s = state();
    if (s.backend != nullptr) s.backend->present(s.canvas);
}

bool isKeyHeld(int keyCode) {
    const Backend* backend = state().backend;
    return backend != nullptr && backend->isKeyHeld(keyCode);
}

int nowMs() {
    Backend* backend = state().backend;
    return backend != nullptr ? backend->nowMs() : 0;
}

Canvas& canvas() {
    return state().canvas;
}

void clearScreen() {
    state().canvas.clear();
}

void fillBox(int x1, int y1, int x2, int y2, Colour colour) {
    state().canvas.fillBox(x1, y1, x2, y2, colour);
}

void fillCircle(int cx, int cy, int r, Colour colour) {
    state().canvas.fillCircle(cx, cy, r, colour);
}

void drawCircleOutline(int cx, int cy, int r, Colour colour) {
    state().canvas.drawCircleOutline(cx, cy, r, colour);
}

void drawImage(int x, int y, int image) {
    State& s = state();
    if (const Sprite* sprite = s.images.find(image)) s.canvas.drawImage(x, y, *sprite);
}

void drawImage(float x, float y, int image) {
    State& s = state();
    if (const Sprite* sprite = s.images.find(image)) s.canvas.drawImage(x, y, *sprite);
}

void drawImageTransformed(float cx, float cy, double scale, double angle, int image,
                          bool mirrored) {
    State& s = state();
    if (const Sprite* sprite = s.images.find(image)) {
        s.canvas.drawImageTransformed(cx, cy, scale, angle, *sprite, mirrored);
    }
}

void setBrightness(int r, int g, int b) {
    state().canvas.setBrightness(r, g, b);
}

void setBlend(BlendMode mode, int parameter) {
    state().canvas.setBlend(mode, parameter);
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

}  // namespace platform
