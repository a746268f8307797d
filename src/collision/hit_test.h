// The game's one contact test: a circle against an axis-aligned rectangle.
#pragma once

#include "shell/vec3.h"

// True when one of the circle's four axis-extreme points lies in the rectangle spanned by the
// two corners (in any order, borders included), or one of the rectangle's corners lies within
// the radius of the centre. Deliberately not an exact overlap test: a circle can cross a thin
// rectangle, or cover a small one's middle, without touching by this rule, and the game's
// collisions are tuned to that.
bool HitTest(Vec3 centre, float radius, Vec3 corner1, Vec3 corner2);
