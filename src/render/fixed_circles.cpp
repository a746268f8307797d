#include "render/fixed_circles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "render/canvas.h"
#include "render/circle_rows.h"

namespace render {

namespace {

// One store of a circle: `width` pixels (4, 2 or 1) from `offset`, counted from the centre
// pixel in canvas order (dy * row width + dx).
struct Store {
    std::int32_t offset = 0;
    std::int32_t width = 0;
};

// The stores of a circle, row by row. A run of four pixels or more goes out four at a time,
// the last four overlapping the ones before when its length is not a multiple of four; a
// shorter run as a pair and a single.
template <typename Add>
constexpr void forEachStore(int r, bool ring, Add add) {
    forEachCircleRun(r, ring, -r, r, [&](std::int64_t dy, std::int64_t x0, std::int64_t x1) {
        auto store = [&](std::int64_t x, std::int32_t width) {
            add(Store{static_cast<std::int32_t>(dy * Canvas::kWidth + x), width});
        };
        const std::int64_t length = x1 - x0;
        if (length >= 4) {
            for (std::int64_t x = x0; x + 4 <= x1; x += 4) store(x, 4);
            if (length % 4 != 0) store(x1 - 4, 4);
        } else {
            if (length >= 2) store(x0, 2);
            if (length % 2 == 1) store(x1 - 1, 1);
        }
    });
}

constexpr std::size_t storeCount(int r, bool ring) {
    std::size_t count = 0;
    forEachStore(r, ring, [&](Store) { ++count; });
    return count;
}

template <int R, bool Ring>
constexpr auto makeStores() {
    std::array<Store, storeCount(R, Ring)> stores{};
    std::size_t i = 0;
    forEachStore(R, Ring, [&](Store store) { stores[i++] = store; });
    return stores;
}

template <int R, bool Ring>
constexpr auto kStores = makeStores<R, Ring>();

template <Store S>
inline void write(Colour* centre, const Colour (&quad)[4]) {
    std::memcpy(centre + S.offset, quad, static_cast<std::size_t>(S.width) * sizeof(Colour));
}

template <int R, bool Ring, std::size_t... I>
inline void writeAll(Colour* centre, const Colour (&quad)[4], std::index_sequence<I...>) {
    (write<kStores<R, Ring>[I]>(centre, quad), ...);
}

template <int R, bool Ring>
void writeCircle(Colour* centre, Colour colour) {
    const Colour quad[4] = {colour, colour, colour, colour};
    writeAll<R, Ring>(centre, quad, std::make_index_sequence<kStores<R, Ring>.size()>{});
}

using Writer = void (*)(Colour* centre, Colour colour);

template <bool Ring, std::size_t... R>
constexpr std::array<Writer, sizeof...(R)> makeWriters(std::index_sequence<R...>) {
    return {&writeCircle<static_cast<int>(R), Ring>...};
}

constexpr auto kDiscWriters = makeWriters<false>(std::make_index_sequence<kMaxSmallRadius + 1>{});
constexpr auto kRingWriters = makeWriters<true>(std::make_index_sequence<kMaxSmallRadius + 1>{});

}  // namespace

void writeFixedDisc(Colour* centre, int r, Colour colour) {
    kDiscWriters[static_cast<std::size_t>(r)](centre, colour);
}

void writeFixedRing(Colour* centre, int r, Colour colour) {
    kRingWriters[static_cast<std::size_t>(r)](centre, colour);
}

}  // namespace render
