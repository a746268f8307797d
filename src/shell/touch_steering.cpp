#include "shell/touch_steering.h"

#include <algorithm>

namespace {

// The square of the distance from (x, y) to (tx, ty), in double so that the comparison of two
// candidate moves is exact enough to never flip between frames.
double DistanceSquared(float x, float y, float tx, float ty) {
    const double dx = static_cast<double>(tx) - x, dy = static_cast<double>(ty) - y;
    return dx * dx + dy * dy;
}

// Where the ship's centre ends after one step across by dx and down by dy (each -1, 0 or 1).
Vec3 StepOf(const SteeredShip& ship, int dx, int dy, bool slow) {
    KeyState keys;
    keys.left = dx < 0;
    keys.right = dx > 0;
    keys.up = dy < 0;
    keys.down = dy > 0;
    keys.shift = slow;
    return ship.stepWith(keys);
}

}  // namespace

KeyState TouchSteering::Keys(const SteeredShip& ship, std::optional<platform::FingerPoint> finger) {
    if (!finger) {
        anchor_.reset();
        return {};
    }
    KeyState keys;
    keys.keyZ = true;
    // While keys cannot move the ship (its run-in, its explosion) the drag is taken up again
    // from wherever it has got to once they can, so that it never makes up for that time.
    if (!ship.steerable) {
        anchor_.reset();
        return keys;
    }
    // A drag begins where the ship is, never under the finger.
    if (!anchor_ || anchor_->touch != finger->touch) {
        anchor_ = Anchor{ship.position.x, ship.position.y, finger->x, finger->y, finger->touch};
    }
    // A drag past the playfield's edge is taken up from the edge: dragging back moves the ship
    // back at once, as a pointer stopped by a screen's edge does.
    Anchor& anchor = *anchor_;
    float targetX = anchor.shipX + (finger->x - anchor.fingerX);
    float targetY = anchor.shipY + (finger->y - anchor.fingerY);
    if (targetX < ship.minX || targetX > ship.maxX) {
        targetX = std::clamp(targetX, ship.minX, ship.maxX);
        anchor.fingerX = finger->x - (targetX - anchor.shipX);
    }
    if (targetY < ship.minY || targetY > ship.maxY) {
        targetY = std::clamp(targetY, ship.minY, ship.maxY);
        anchor.fingerY = finger->y - (targetY - anchor.shipY);
    }

    const float x = ship.position.x, y = ship.position.y;
    double best = DistanceSquared(x, y, targetX, targetY);
    int bestX = 0, bestY = 0;
    bool bestSlow = false;
    for (const bool slow : {false, true}) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                const Vec3 to = StepOf(ship, dx, dy, slow);
                // Never past the point on an axis it moves along: that is how a ship overshoots
                // and then trembles about the point.
                if (dx * (targetX - to.x) < 0.0f || dy * (targetY - to.y) < 0.0f) continue;
                const double left = DistanceSquared(to.x, to.y, targetX, targetY);
                if (left < best) {
                    best = left;
                    bestX = dx;
                    bestY = dy;
                    bestSlow = slow;
                }
            }
        }
    }
    keys.left = bestX < 0;
    keys.right = bestX > 0;
    keys.up = bestY < 0;
    keys.down = bestY > 0;
    keys.shift = bestSlow && (bestX != 0 || bestY != 0);
    return keys;
}
