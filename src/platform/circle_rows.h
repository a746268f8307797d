// The one rule for which pixels a circle covers, row by row, for the canvas's drawing code and
// for the code it has made at compile time.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace platform {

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

// Half-width of the row dy of the disc dx^2 + dy^2 <= limit, or -1 when the row misses it.
constexpr std::int64_t halfWidth(std::int64_t limit, std::int64_t dy) {
    const std::int64_t rest = limit - dy * dy;
    return rest < 0 ? -1 : isqrt(rest);
}

// Circles up to this radius are the ones the game draws by the thousand (bullets and their rims,
// shots, the stock marks, the helpers): their rows' half-widths come from a table instead of a
// square root each, and the canvas has code made for each of their radii.
inline constexpr int kMaxSmallRadius = 16;

inline constexpr auto kTabledHalfWidths = [] {
    std::array<std::array<std::int8_t, kMaxSmallRadius + 1>, kMaxSmallRadius + 1> table{};
    for (int r = 0; r <= kMaxSmallRadius; ++r) {
        for (int dy = 0; dy <= r; ++dy) {
            table[r][dy] = static_cast<std::int8_t>(halfWidth(std::int64_t{r} * (r + 1), dy));
        }
    }
    return table;
}();

// Half-width of the row dy of the disc of radius r >= 0, or -1 when the row misses it.
constexpr std::int64_t discHalfWidth(std::int64_t r, std::int64_t dy) {
    const std::int64_t distance = dy < 0 ? -dy : dy;
    if (distance > r) return -1;
    if (r <= kMaxSmallRadius) {
        return kTabledHalfWidths[static_cast<std::size_t>(r)][static_cast<std::size_t>(distance)];
    }
    return halfWidth(r * (r + 1), dy);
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

}  // namespace platform
