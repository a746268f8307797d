#include "platform/pad_reading.h"

#include <cstdint>
#include <cstdlib>

#include "platform/platform.h"

namespace platform {

namespace {

// Which arrows the stick holds. Outside the dead zone the stick's angle falls in one of
// eight equal sectors: within 22.5 degrees of an axis it holds that one arrow, otherwise
// the diagonal pair. An axis counts when its deflection exceeds tan(22.5°) ≈ 0.414 of the
// other axis's, so a stick pushed right with a little drift upward still reads as Right.
struct StickArrows {
    bool up = false, down = false, left = false, right = false;
};

StickArrows stickArrows(int x, int y) {
    const std::int64_t dx = x, dy = y;
    StickArrows arrows;
    if (dx * dx + dy * dy <= std::int64_t{kStickDeadZone} * kStickDeadZone) return arrows;
    const std::int64_t ax = std::llabs(dx), ay = std::llabs(dy);
    const bool horizontal = ax * 1000 > ay * 414;
    const bool vertical = ay * 1000 > ax * 414;
    arrows.right = horizontal && dx > 0;
    arrows.left = horizontal && dx < 0;
    arrows.down = vertical && dy > 0;
    arrows.up = vertical && dy < 0;
    return arrows;
}

}  // namespace

bool padHoldsKey(const PadReading& pad, int keyCode) {
    const StickArrows stick = stickArrows(pad.stickX, pad.stickY);
    switch (keyCode) {
        case key::Up:
            return pad.dpadUp || stick.up;
        case key::Down:
            return pad.dpadDown || stick.down;
        case key::Left:
            return pad.dpadLeft || stick.left;
        case key::Right:
            return pad.dpadRight || stick.right;
        case key::Z:
            return pad.south;
        case key::LeftShift:
            return pad.leftShoulder || pad.rightShoulder;
        default:
            return false;
    }
}

}  // namespace platform
