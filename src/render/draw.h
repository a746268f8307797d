// What the game draws with: one software canvas and one table of images behind free functions.
//
// Drawing works whether or not a window is open: it lands on the canvas, which the platform
// shows when the frame is presented (platform::present with canvas().picture()).
#pragma once

#include <string>

#include "render/colour.h"

namespace render {

class Canvas;

Canvas& canvas();
// Full brightness, no blending, all black: the canvas as a new game starts on it.
void resetCanvas();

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

// Loads a PNG. A missing or broken file yields a handle that draws nothing.
int loadImage(const std::string& path);
// Loads a PNG and cuts it into `count` cells of cellWidth x cellHeight, `across` per row and
// `down` rows, left to right then top to bottom; writes one handle per cell to `handles`.
// False (and handles that draw nothing) when the file cannot be read or is too small.
bool loadImageCells(const std::string& path, int count, int across, int down, int cellWidth,
                    int cellHeight, int* handles);
// Releasing a handle twice, an unknown handle, or anything after releaseAllImages does nothing.
void releaseImage(int image);
void releaseAllImages();

}  // namespace render
