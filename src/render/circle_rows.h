// The one rule for which pixels a circle covers, row by row, for the canvas's drawing code and
// for the code it has made at compile time.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace render {

// The largest h with h * h <= n, for 0 <= n < 2^63. The square root is only a first guess,
// corrected to the exact answer, so compile time can do without it.
constexpr std::int64_t isqrt(std::int64_t n) {
    auto h = std::is_constant_evaluated()
                 ? std::int64_t{0}
                 : static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (h > 0 && h * h > n) --h;
    while ((h + 1) * (h + 1) <= n) ++h;
    return h;
}

// Circles up to this radius are the ones the game draws by the thousand (bullets and their rims,
// shots, the stock marks, the helpers); the canvas has code made for each of their radii.
inline constexpr int kMaxSmallRadius = 16;

// Half-width of the row dy of the disc dx^2 + dy^2 <= r * (r + 1), or -1 when the row misses it;
// for 0 <= r <= INT_MAX and |dy| <= r + 1.
constexpr std::int64_t discHalfWidth(std::int64_t r, std::int64_t dy) {
    const std::int64_t rest = r * (r + 1) - dy * dy;
    return rest < 0 ? -1 : isqrt(rest);
}

// The pixel runs of a circle of radius r >= 0 in its rows firstDy to lastDy, from the top, as
// (dy, first dx, last dx + 1): the disc dx^2 + dy^2 <= r * (r + 1), or the ring that is that
// disc less the disc of r - 1.
template <typename Add>
constexpr void forEachCircleRun(std::int64_t r, bool ring, std::int64_t firstDy,
                                std::int64_t lastDy, Add add) {
    for (std::int64_t dy = firstDy; dy <= lastDy; ++dy) {
        const std::int64_t h1 = discHalfWidth(r, dy);
        if (h1 < 0) continue;
        // The smaller disc of r - 1 does not exist for r = 0.
        const std::int64_t h0 = ring && r >= 1 ? discHalfWidth(r - 1, dy) : -1;
        if (h0 < 0) {
            add(dy, -h1, h1 + 1);
        } else if (h0 < h1) {
            add(dy, -h1, -h0);
            add(dy, h0 + 1, h1 + 1);
        }
    }
}

}  // namespace render
