// The whole surface the game sees of the machine: drawing, images, keys and the clock.
//
// Game code calls these free functions and nothing else of the platform. Behind them sit one
// software canvas, one image table and the backend that RunGame started (a real window or the
// headless one). Drawing works before start-up and after shutdown too: it goes to the canvas,
// which simply is not shown then.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend.h"

namespace platform {

class Canvas;

// A pixel value, 0xAARRGGBB. Every colour the game makes is opaque.
using Colour = std::uint32_t;

constexpr Colour makeColour(int r, int g, int b) {
    auto channel = [](int v) { return static_cast<Colour>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return 0xFF000000u | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// How drawn pixels combine with the canvas.
enum class BlendMode {
    None,           // the source as it is
    InverseSource,  // 255 minus each source channel; the parameter is the opacity 0..255
};

// Image handles are ints; this one, and any handle that was never loaded or is released,
// draws nothing.
constexpr int kNoImage = -1;

// --- Lifetime -----------------------------------------------------------------------------

// Opens the backend and makes it the one the functions below talk to. False when the backend
// cannot open (no display, for example); nothing is left open then.
bool startUp(Backend& backend);
// Releases every image and closes the backend. Safe to call when nothing is open.
void shutDown();
// Handles pending window events. False when the program is asked to quit.
bool processMessages();
// Shows the canvas.
void present();
// Names the window; a backend without one ignores it.
void setWindowTitle(const std::string& title);

// --- Keys and clock -----------------------------------------------------------------------

// What the keyboard and the game controllers hold, as the last messages left them (nothing
// while no backend is open); the game makes its actions of it.
HeldInputs heldInputs();
// The keys that went down while the last messages were handled (a tap counts, however short);
// for keys that act once per press.
KeySet pressedKeys();

// The first finger on the game while it stays down (others count only once it lifts); none
// when no finger touches it, or the platform has no touch screen.
std::optional<FingerPoint> finger();

// Milliseconds on a clock that starts near 0; it wraps after 2^32 ms like any 32-bit clock.
int nowMs();
// now - since on 32-bit integers, wrapping instead of overflowing.
constexpr int elapsedMs(int now, int since) {
    return static_cast<int>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(since));
}

// --- Drawing ------------------------------------------------------------------------------

Canvas& canvas();

void clearScreen();
// Pixels x1 <= x < x2, y1 <= y < y2 (the corners may come in any order).
void fillBox(int x1, int y1, int x2, int y2, Colour colour);
// Pixels with dx^2 + dy^2 <= r * (r + 1); nothing for a negative radius.
void fillCircle(int cx, int cy, int r, Colour colour);
// The ring of fillCircle(r) minus fillCircle(r - 1).
void drawCircleOutline(int cx, int cy, int r, Colour colour);
// The image with its top-left corner at (x, y), transparent where its alpha says so.
void drawImage(int x, int y, int image);
// The same at a float top-left, rounded to the nearest pixel.
void drawImage(float x, float y, int image);
// The image centred on (cx, cy), scaled, turned by angle radians (clockwise on the screen)
// and, when mirrored, flipped left to right.
void drawImageTransformed(float cx, float cy, double scale, double angle, int image, bool mirrored);
// Scales every later drawn pixel: channel * level / 255; levels clamp to 0..255.
void setBrightness(int r, int g, int b);
void setBlend(BlendMode mode, int parameter);

// --- Images -------------------------------------------------------------------------------

// Loads a PNG. A missing or broken file yields a handle that draws nothing.
int loadImage(const std::string& path);
// Loads a PNG and cuts it into `count` cells of cellWidth x cellHeight, `across` per row and
// `down` rows, left to right then top to bottom; writes one handle per cell to `handles`.
// False (and handles that draw nothing) when the file cannot be read or is too small.
bool loadImageCells(const std::string& path, int count, int across, int down, int cellWidth,
                    int cellHeight, int* handles);
// Releasing a handle twice, an unknown handle, or anything after shutdown does nothing.
void releaseImage(int image);
void releaseAllImages();

}  // namespace platform
