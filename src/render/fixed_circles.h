// Small circles (radius up to kMaxSmallRadius) wholly on the canvas, drawn by code made for each
// radius at compile time: a straight line of stores with nothing looked up, counted or branched
// on.
#pragma once

#include "render/circle_rows.h"
#include "render/colour.h"

namespace render {

// Each writes one circle of radius r (0 <= r <= kMaxSmallRadius) in opaque colours around the
// pixel at `centre`, in rows of the canvas's width; the whole circle must lie on the canvas.

// The disc dx^2 + dy^2 <= r * (r + 1).
void writeFixedDisc(Colour* centre, int r, Colour colour);
// That disc less the disc of r - 1.
void writeFixedRing(Colour* centre, int r, Colour colour);

}  // namespace render
