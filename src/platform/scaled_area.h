// Where the 640 x 480 picture goes in a window of any size.
#pragma once

namespace platform {

// A rectangle of window pixels.
struct ScaledArea {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The area the picture fills in a window of width x height pixels, centred, with its aspect
// kept (the rest of the window is black bars). Whole-number scales keep every game pixel a
// square block of equal size, so they are taken whenever one fills at least 7/8 of what the
// window could show; otherwise (windows smaller than the picture, or far between two
// whole-number sizes) the picture takes the largest 4:3 area that fits. Empty for an empty
// window.
ScaledArea scaledArea(int width, int height);

// The whole-number scale a new window opens at: the largest whose window fits a desktop area
// of width x height pixels (2 on a 1920 x 1080 desktop), never below 1.
int windowScale(int width, int height);

}  // namespace platform
