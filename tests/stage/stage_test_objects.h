// Small stand-ins the stage tests build worlds from.
#pragma once

#include <memory>

#include "render/canvas.h"
#include "render/draw.h"
#include "shell/stage_base.h"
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

// What a stage saw of its own end, kept outside the stage so it can be read after it is gone.
struct StageLog {
    int finishes = 0;
    bool finishedWhileGone = false;
    bool gone = false;
};

// A seeded stage that does nothing but note Finish calls and its own destruction.
class LoggingStage : public StageBase {
public:
    explicit LoggingStage(StageLog& log) : StageBase(1u), log_(log) {}
    ~LoggingStage() override { log_.gone = true; }
    void Finish() override {
        ++log_.finishes;
        if (log_.gone) log_.finishedWhileGone = true;
    }

private:
    StageLog& log_;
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
