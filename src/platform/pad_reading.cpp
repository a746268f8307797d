#include "platform/pad_reading.h"

#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

// The directions the stick holds. Outside the dead zone the stick's angle falls in one of
// eight equal sectors: within 22.5 degrees of an axis it holds that one direction, otherwise
// the diagonal pair. An axis counts when its deflection exceeds tan(22.5°) ≈ 0.414 of the
// other axis's, so a stick pushed right with a little drift upward still reads as right.
PadSet stickDirections(int x, int y) {
    const std::int64_t dx = x, dy = y;
    PadSet held;
    if (dx * dx + dy * dy <= std::int64_t{kStickDeadZone} * kStickDeadZone) return held;
    const std::int64_t ax = std::llabs(dx), ay = std::llabs(dy);
    if (ax * 1000 > ay * 414) held.add(dx > 0 ? PadControl::StickRight : PadControl::StickLeft);
    if (ay * 1000 > ax * 414) held.add(dy > 0 ? PadControl::StickDown : PadControl::StickUp);
    return held;
}

}  // namespace

PadSet padControls(const PadReading& pad) {
    // The stick's directions come from its axes alone, whatever the buttons say.
    constexpr PadSet kStick{PadControl::StickUp, PadControl::StickRight, PadControl::StickDown,
                            PadControl::StickLeft};
    return pad.buttons.without(kStick) | stickDirections(pad.stickX, pad.stickY);
}

}  // namespace platform
