// The circle-against-rectangle test, case by case: what it counts as touching and what not.
#include "collision/hit_test.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct HitCase {
    std::string name;
    Vec3 centre;
    float radius;
    Vec3 corner1;
    Vec3 corner2;
    bool touches;

    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class HitTestTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTable, Answers) {
    const auto& c = GetParam();
    EXPECT_EQ(HitTest(c.centre, c.radius, c.corner1, c.corner2), c.touches);
}

// The 10 x 10 square at (10, 0), the playfield, and the one-point box at the origin.
constexpr Vec3 kSquareLow{10.0f, 0.0f, 0.0f};
constexpr Vec3 kSquareHigh{20.0f, 10.0f, 0.0f};
constexpr Vec3 kFieldLow{0.0f, 0.0f, 0.0f};
constexpr Vec3 kFieldHigh{640.0f, 416.0f, 0.0f};
constexpr Vec3 kOrigin{0.0f, 0.0f, 0.0f};

// 1.5 * 2^-26: so small that its square is below half a unit in the last place of 9.
constexpr float kTiny = 0x1.8p-26f;

INSTANTIATE_TEST_SUITE_P(
    Edges, HitTestTable,
    ::testing::Values(
        // Each extreme point exactly on an edge touches.
        HitCase{"RightmostOnLeftEdge", {5.0f, 5.0f, 0.0f}, 5.0f, kSquareLow, kSquareHigh, true},
        HitCase{"LeftmostOnRightEdge", {25.0f, 5.0f, 0.0f}, 5.0f, kSquareLow, kSquareHigh, true},
        HitCase{"BottommostOnTopEdge", {15.0f, -5.0f, 0.0f}, 5.0f, kSquareLow, kSquareHigh, true},
        HitCase{"TopmostOnBottomEdge", {15.0f, 15.0f, 0.0f}, 5.0f, kSquareLow, kSquareHigh, true},
        HitCase{"RightmostOnTheCorner", {5.0f, 0.0f, 0.0f}, 5.0f, kSquareLow, kSquareHigh, true},
        HitCase{"HalfAPixelShort", {4.5f, 5.0f, 0.0f}, 5.0f, kSquareLow, kSquareHigh, false},
        HitCase{"InsideAndSmall", {15.0f, 5.0f, 0.0f}, 2.0f, kSquareLow, kSquareHigh, true},
        // The corner (3, 4) lies exactly 5 from the origin.
        HitCase{"CornerAtExactlyR",
                {0.0f, 0.0f, 0.0f},
                5.0f,
                {3.0f, 4.0f, 0.0f},
                {10.0f, 10.0f, 0.0f},
                true},
        HitCase{"CornerJustBeyondR",
                {0.0f, 0.0f, 0.0f},
                4.99f,
                {3.0f, 4.0f, 0.0f},
                {10.0f, 10.0f, 0.0f},
                false}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    CornerOrders, HitTestTable,
    ::testing::Values(
        HitCase{"TopLeftBottomRight",
                {0.0f, 0.0f, 0.0f},
                5.0f,
                {3.0f, 4.0f, 0.0f},
                {10.0f, 10.0f, 0.0f},
                true},
        HitCase{"BottomRightTopLeft",
                {0.0f, 0.0f, 0.0f},
                5.0f,
                {10.0f, 10.0f, 0.0f},
                {3.0f, 4.0f, 0.0f},
                true},
        HitCase{"TopRightBottomLeft",
                {0.0f, 0.0f, 0.0f},
                5.0f,
                {10.0f, 4.0f, 0.0f},
                {3.0f, 10.0f, 0.0f},
                true},
        HitCase{"BottomLeftTopRight",
                {0.0f, 0.0f, 0.0f},
                5.0f,
                {3.0f, 10.0f, 0.0f},
                {10.0f, 4.0f, 0.0f},
                true},
        HitCase{"EdgeWithCornersSwapped", {5.0f, 5.0f, 0.0f}, 5.0f, kSquareHigh, kSquareLow, true},
        HitCase{"EdgeWithOtherDiagonal",
                {25.0f, 5.0f, 0.0f},
                5.0f,
                {20.0f, 0.0f, 0.0f},
                {10.0f, 10.0f, 0.0f},
                true},
        HitCase{"MissWithOtherDiagonal",
                {4.5f, 5.0f, 0.0f},
                5.0f,
                {20.0f, 0.0f, 0.0f},
                {10.0f, 10.0f, 0.0f},
                false}),
    [](const auto& info) { return info.param.name; });

// An exact overlap test would call these hits; this one must not.
INSTANTIATE_TEST_SUITE_P(KeptMisses, HitTestTable,
                         ::testing::Values(HitCase{"CircleCoveringTheSquaresMiddle",
                                                   {5.0f, 5.0f, 0.0f},
                                                   6.0f,
                                                   {0.0f, 0.0f, 0.0f},
                                                   {10.0f, 10.0f, 0.0f},
                                                   false},
                                           HitCase{"CoveringTheMiddleCornersSwapped",
                                                   {5.0f, 5.0f, 0.0f},
                                                   6.0f,
                                                   {10.0f, 0.0f, 0.0f},
                                                   {0.0f, 10.0f, 0.0f},
                                                   false},
                                           HitCase{"CircleCrossingAThinStrip",
                                                   {50.0f, -1.0f, 0.0f},
                                                   5.0f,
                                                   {0.0f, 0.0f, 0.0f},
                                                   {100.0f, 2.0f, 0.0f},
                                                   false},
                                           HitCase{"CrossingTheStripCornersSwapped",
                                                   {50.0f, -1.0f, 0.0f},
                                                   5.0f,
                                                   {100.0f, 2.0f, 0.0f},
                                                   {0.0f, 0.0f, 0.0f},
                                                   false}),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    ZeroRadius, HitTestTable,
    ::testing::Values(
        HitCase{"Inside", {15.0f, 5.0f, 0.0f}, 0.0f, kSquareLow, kSquareHigh, true},
        HitCase{"OnTheBorder", {20.0f, 5.0f, 0.0f}, 0.0f, kSquareLow, kSquareHigh, true},
        HitCase{"OnACorner", {10.0f, 0.0f, 0.0f}, 0.0f, kSquareLow, kSquareHigh, true},
        HitCase{"JustOutside", {20.5f, 5.0f, 0.0f}, 0.0f, kSquareLow, kSquareHigh, false},
        // z plays no part in the extreme points.
        HitCase{"InsideFarAlongZ", {15.0f, 5.0f, 100.0f}, 0.0f, kSquareLow, kSquareHigh, true}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    PointBox, HitTestTable,
    ::testing::Values(
        HitCase{"ExtremePointOnIt", {8.0f, 0.0f, 0.0f}, 8.0f, kOrigin, kOrigin, true},
        HitCase{"WithinR", {5.0f, 5.0f, 0.0f}, 8.0f, kOrigin, kOrigin, true},
        HitCase{"BeyondR", {6.0f, 6.0f, 0.0f}, 8.0f, kOrigin, kOrigin, false},
        HitCase{"ShotFromTheLeftLimit", {16.0f, 0.0f, 0.0f}, 8.0f, kOrigin, kOrigin, false},
        HitCase{"ZeroRadiusOnIt", {0.0f, 0.0f, 0.0f}, 0.0f, kOrigin, kOrigin, true}),
    [](const auto& info) { return info.param.name; });

// Enemy bullets stay while they touch the playfield with their margin.
INSTANTIATE_TEST_SUITE_P(
    PlayfieldMargin, HitTestTable,
    ::testing::Values(
        HitCase{"LeftMarginMinus8", {-8.0f, 208.0f, 0.0f}, 8.0f, kFieldLow, kFieldHigh, true},
        HitCase{"LeftMarginMinus8AtTop", {-8.0f, 0.0f, 0.0f}, 8.0f, kFieldLow, kFieldHigh, true},
        HitCase{
            "LeftMarginMinus8AtBottom", {-8.0f, 416.0f, 0.0f}, 8.0f, kFieldLow, kFieldHigh, true},
        HitCase{
            "LeftMarginMinus8Point5", {-8.5f, 208.0f, 0.0f}, 8.0f, kFieldLow, kFieldHigh, false},
        HitCase{"RightMargin648", {648.0f, 208.0f, 0.0f}, 8.0f, kFieldLow, kFieldHigh, true},
        HitCase{"RightMargin648Point5", {648.5f, 208.0f, 0.0f}, 8.0f, kFieldLow, kFieldHigh, false},
        HitCase{"BelowBy8", {320.0f, 424.0f, 0.0f}, 8.0f, kFieldLow, kFieldHigh, true},
        HitCase{"OutsideBothWays", {-6.0f, -6.0f, 0.0f}, 8.0f, kFieldLow, kFieldHigh, false},
        HitCase{"OutsideBothWaysNearTheCorner",
                {-5.0f, -5.0f, 0.0f},
                8.0f,
                kFieldLow,
                kFieldHigh,
                true}),
    [](const auto& info) { return info.param.name; });

// The corner test measures from the plane z = 0, in double, summing (dy² + dx²) + dz².
INSTANTIATE_TEST_SUITE_P(
    ZAndPrecision, HitTestTable,
    ::testing::Values(
        HitCase{"CornerAtRInThePlane", {3.0f, 4.0f, 0.0f}, 5.0f, kOrigin, kOrigin, true},
        HitCase{"CornerPushedOutByZ", {3.0f, 4.0f, 0.1f}, 5.0f, kOrigin, kOrigin, false},
        HitCase{"CornerPushedOutByNegativeZ", {3.0f, 4.0f, -0.1f}, 5.0f, kOrigin, kOrigin, false},
        // Straight above the point: only z separates them, by exactly r.
        HitCase{"CornerAtRAlongZ", {0.0f, 0.0f, 5.0f}, 5.0f, kOrigin, kOrigin, true},
        // dy² = 9 exactly, dx² and dz² each too small to change 9 on their own but together
        // enough: summed as (dy² + dx²) + dz² the distance stays 9 and equals r², summed as
        // dy² + (dx² + dz²) it would be one step above.
        HitCase{
            "SumOrder", {0.0f, 0.0f, -kTiny}, 3.0f, {kTiny, 3.0f, 0.0f}, {kTiny, 3.0f, 0.0f}, true},
        // Squares and sums in float would round this corner into the circle; in double it
        // stays just outside.
        HitCase{"SquaresInDouble",
                {0x1.a3a5ecp+4f, -0x1.8e50aep+5f, 0.0f},
                0x1.a2f030p+5f,
                {10.0f, 0.0f, 0.0f},
                {10.0f, 0.0f, 0.0f},
                false},
        // r² taken in float would drop this corner out of the circle; in double it is in.
        HitCase{"RadiusSquaredInDouble",
                {-0x1.6d35cep+5f, 0x1.45694ep+4f, 0x1.eec8c2p-1f},
                0x1.da12a2p+5f,
                {10.0f, 0.0f, 0.0f},
                {10.0f, 0.0f, 0.0f},
                true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
