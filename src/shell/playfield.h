// The playfield, and where its points land on the screen: below the 64-pixel HUD bar.
#pragma once

#include <optional>

#include "shell/vec3.h"

// The playfield's size in pixels: x runs right from 0, y down from 0.
inline constexpr float kPlayfieldWidth = 640.0f;
inline constexpr float kPlayfieldHeight = 416.0f;

// The screen position of the playfield's origin.
inline constexpr float kPlayfieldScreenX = 0.0f;
inline constexpr float kPlayfieldScreenY = 64.0f;

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// The whole-pixel centre of a circle drawn at a playfield point: each coordinate gets a half
// added in float and is truncated toward zero. Nothing when a coordinate is not a number or lies
// beyond what an int holds: such a point is far off the screen, and converting it would be
// undefined.
inline std::optional<ScreenPoint> CircleCentreOnScreen(Vec3 position) {
    const float sx = position.x + kPlayfieldScreenX + 0.5f;
    const float sy = position.y + kPlayfieldScreenY + 0.5f;
    // -2^31 and 2^31 are exact floats; NaN fails every comparison.
    auto fits = [](float v) { return v >= -2147483648.0f && v < 2147483648.0f; };
    if (!fits(sx) || !fits(sy)) return std::nullopt;
    return ScreenPoint{static_cast<int>(sx), static_cast<int>(sy)};
}
