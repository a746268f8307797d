// A list of the drawing calls the game made, kept so that another renderer can replay them.
#pragma once

#include <map>
#include <vector>

#include "render/colour.h"
#include "render/image.h"

namespace render {

// One drawing call with its arguments as the game passed them.
struct DrawCall {
    enum class Kind {
        Clear,
        Box,               // x1, y1, x2, y2, colour
        Circle,            // x, y = centre, radius, colour
        CircleOutline,     // the same
        Image,             // x, y = top-left (after rounding a float position), image
        ImageTransformed,  // fx, fy = centre, scale, angle, image, mirrored
        Brightness,        // x, y, x2 = red, green, blue levels as given
        Blend,             // blend, parameter = x
    };

    Kind kind = Kind::Clear;
    int x = 0, y = 0, x2 = 0, y2 = 0;
    int radius = 0;
    Colour colour = 0;
    float fx = 0.0f, fy = 0.0f;
    double scale = 1.0, angle = 0.0;
    int image = kNoImage;
    bool mirrored = false;
    BlendMode blend = BlendMode::None;
};

// What the calls drew with: the calls, and a copy of every image they named that could draw.
struct DrawRecording {
    std::vector<DrawCall> calls;
    std::map<int, Image> images;
};

// While a recording is set, every drawing call (clearScreen included) is appended to it as
// well as drawn. Null stops recording. The recording must outlive the time it is set.
void setDrawRecording(DrawRecording* recording);

}  // namespace render
