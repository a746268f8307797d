// Integer screen points for the circles the player's side draws.
#pragma once

#include <limits>

namespace player_detail {

// Truncates toward zero, as the game always has for circle centres. A value with no int (NaN,
// or beyond the int range) gives the int minimum, the value x86 yields for it, so the circle
// lands far off the screen instead of the conversion being undefined.
inline int TruncateToScreen(float value) {
    if (!(value >= -2147483648.0f && value < 2147483648.0f)) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace player_detail
