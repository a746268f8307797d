// The hit test on any floats, NaN and infinities included: it never crashes, and whenever no
// corner coordinate is NaN the order in which the corners come never changes the answer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "collision/hit_test.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Ten floats, raw bits: centre, radius, two corners.
    float v[10] = {};
    std::memcpy(v, data, size < sizeof v ? size : sizeof v);
    const Vec3 centre{v[0], v[1], v[2]};
    const float radius = v[3];
    const Vec3 a{v[4], v[5], v[6]}, b{v[7], v[8], v[9]};
    // The other diagonal of the same rectangle: top-right and bottom-left instead.
    const Vec3 c{a.x, b.y, a.z}, d{b.x, a.y, b.z};

    const bool answer = HitTest(centre, radius, a, b);
    const bool swapped = HitTest(centre, radius, b, a);
    const bool diagonal = HitTest(centre, radius, c, d);
    const bool diagonalSwapped = HitTest(centre, radius, d, c);
    // A NaN bound has no order, so which corner it came in may decide the answer.
    const bool ordered =
        !std::isnan(a.x) && !std::isnan(a.y) && !std::isnan(b.x) && !std::isnan(b.y);
    if (ordered && (swapped != answer || diagonal != answer || diagonalSwapped != answer)) {
        std::abort();
    }
    // The corners' z never matters.
    const Vec3 flatA{a.x, a.y, 0.0f}, flatB{b.x, b.y, 0.0f};
    if (HitTest(centre, radius, flatA, flatB) != answer) std::abort();
    return 0;
}
