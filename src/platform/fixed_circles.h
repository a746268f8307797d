// Small circles (radius up to kMaxSmallRadius), drawn by code made for each radius at compile
// time: wholly on the canvas, a straight line of stores with nothing looked up, counted or
// branched on; cut by its edges, the circle's row runs, each clipped.
#pragma once

#include "platform/circle_rows.h"
#include "platform/platform.h"

namespace platform {

// Each writes one circle of radius r (0 <= r <= kMaxSmallRadius) in opaque colours around the
// pixel at `centre`, in rows of the canvas's width; the whole circle must lie on the canvas.

// The disc dx^2 + dy^2 <= r * (r + 1).
void writeFixedDisc(Colour* centre, int r, Colour colour);
// That disc less the disc of r - 1.
void writeFixedRing(Colour* centre, int r, Colour colour);

// Either of them around (cx, cy) on the canvas's pixels, keeping only what falls on the canvas;
// the centre must be no further than r outside it.
void writeClippedFixedCircle(Colour* pixels, int cx, int cy, int r, bool ring, Colour colour);

}  // namespace platform
