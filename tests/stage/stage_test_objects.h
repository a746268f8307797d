// Small stand-ins the stage tests build worlds from.
#pragma once

#include <memory>

#include "render/canvas.h"
#include "render/draw.h"
#include "shell/unit_base.h"

namespace stage_test {

// A unit that stays where it is put, never dies and counts the hits reported to it.
class CountingUnit : public UnitBase {
public:
    explicit CountingUnit(Vec3 at, double radius = 0.0) {
        position = at;
        hitRadius = radius;
    }
    void TakeHit() override { ++hits; }
    int hits = 0;
};

inline render::Colour PixelAt(int x, int y) {
    return render::canvas().pixel(x, y);
}

// Length of the run of `colour` from (x, y) going by (dx, dy), the start pixel included.
inline int RunLength(int x, int y, int dx, int dy, render::Colour colour) {
    int n = 0;
    while (x >= 0 && x < render::Canvas::kWidth && y >= 0 && y < render::Canvas::kHeight &&
           PixelAt(x, y) == colour) {
        ++n;
        x += dx;
        y += dy;
    }
    return n;
}

}  // namespace stage_test
