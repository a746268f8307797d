#include "collision/hit_test.h"

#include <array>

namespace {

// Squared distance in double from the plane point (kx, ky, 0) to the centre. The differences
// are taken in float and widened before squaring; the sum's order matters for the last bit.
double SquaredDistance(float kx, float ky, Vec3 centre) {
    const float dx = kx - centre.x;
    const float dy = ky - centre.y;
    const float dz = 0.0f - centre.z;
    const double wx = dx;
    const double wy = dy;
    const double wz = dz;
    return (wy * wy + wx * wx) + wz * wz;
}

}  // namespace

bool HitTest(Vec3 centre, float radius, Vec3 corner1, Vec3 corner2) {
    const float minX = corner2.x > corner1.x ? corner1.x : corner2.x;
    const float maxX = corner1.x > corner2.x ? corner1.x : corner2.x;
    const float minY = corner2.y > corner1.y ? corner1.y : corner2.y;
    const float maxY = corner1.y > corner2.y ? corner1.y : corner2.y;

    // The circle's right-, left-, bottom- and top-most points.
    const std::array<std::array<float, 2>, 4> extremes{{
        {centre.x + radius, centre.y},
        {centre.x - radius, centre.y},
        {centre.x, centre.y + radius},
        {centre.x, centre.y - radius},
    }};
    for (const auto& [px, py] : extremes) {
        if (minX <= px && px <= maxX && minY <= py && py <= maxY) return true;
    }

    const std::array<std::array<float, 2>, 4> corners{{
        {corner1.x, corner1.y},
        {corner2.x, corner1.y},
        {corner1.x, corner2.y},
        {corner2.x, corner2.y},
    }};
    const double wideRadius = radius;
    const double radiusSquared = wideRadius * wideRadius;
    for (const auto& [kx, ky] : corners) {
        if (radiusSquared >= SquaredDistance(kx, ky, centre)) return true;
    }
    return false;
}
