#include "math/exact_math.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// How: x is reduced to r = x - k * pi/2, |r| <= pi/4, as a double-double (about 106 bits) that
// stays accurate however close x lies to a multiple of pi/2; sin r or cos r is summed from its
// Taylor series in double-double; the sum is rounded to a double once. The error before that
// rounding is near 2^-100 of the result, so the rounding gives the nearest double except at
// arguments whose true value lies within that distance of a midpoint between two doubles; the
// tests hold every argument the game makes to glibc's result.
//
// Only + - * / and bit operations are used, all exact or correctly rounded under IEEE 754, so
// the bits are the same on every platform. That holds while the compiler neither fuses a
// multiply with an add (the build passes -ffp-contract=off) nor keeps excess precision: the
// exact products below are Dekker's, which take plain doubles.
//
// The constants come from pi computed with Machin's formula in integer arithmetic to 1600 bits.

namespace math {

namespace {

// The unevaluated sum hi + lo with |lo| <= ulp(hi) / 2.
struct Double2 {
    double hi;
    double lo;
};

// a + b as the rounded sum and its exact rounding error.
Double2 twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// The same, for |a| >= |b| or a == 0.
Double2 fastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a in two halves of at most 26 bits, whose products are exact (Veltkamp's split).
Double2 split(double a) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a * b as the rounded product and its exact rounding error (Dekker).
Double2 twoProduct(double a, double b) {
    const double p = a * b;
    const Double2 x = split(a);
    const Double2 y = split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Double2 add(Double2 a, Double2 b) {
    Double2 s = twoSum(a.hi, b.hi);
    const Double2 t = twoSum(a.lo, b.lo);
    s = fastTwoSum(s.hi, s.lo + t.hi);
    return fastTwoSum(s.hi, s.lo + t.lo);
}

Double2 multiply(Double2 a, Double2 b) {
    const Double2 p = twoProduct(a.hi, b.hi);
    return fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

Double2 negate(Double2 a) {
    return {-a.hi, -a.lo};
}

double magnitude(double x) {
    return x < 0.0 ? -x : x;
}

// 2^n for -1022 <= n <= 1023, built from its bits.
double powerOfTwo(int n) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

// Series coefficients: (-1)^j / (2j+1)! for sine, (-1)^j / (2j)! for cosine, j >= 1. With
// |r| <= pi/4, the terms from j = 9 on are below 2^-58 of the sum, so doubles carry them well
// enough; the terms past j = 15 are below 2^-120 of it and are left out.
constexpr std::array<Double2, 8> kSinHead{{
    {-0x1.5555555555555p-3, -0x1.5555555555555p-57},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {-0x1.a01a01a01a01ap-13, -0x1.a01a01a01a01ap-73},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73},
    {-0x1.ae64567f544e4p-26, 0x1.c062e06d1f209p-80},
    {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},
    {-0x1.ae7f3e733b81fp-41, -0x1.1d8656b0ee8cbp-97},
    {0x1.952c77030ad4ap-49, 0x1.ac981465ddc6cp-103},
}};
constexpr std::array<double, 7> kSinTail{
    -0x1.2f49b46814157p-57, 0x1.71b8ef6dcf572p-66,  -0x1.761b41316381ap-75,  0x1.3f3ccdd165fa9p-84,
    -0x1.d1ab1c2dccea3p-94, 0x1.259f98b4358adp-103, -0x1.434d2e783f5bcp-113,
};
constexpr std::array<Double2, 8> kCosHead{{
    {-0x1.0000000000000p-1, 0.0},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65},
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {-0x1.27e4fb7789f5cp-22, -0x1.cbbc05b4fa99ap-76},
    {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
    {-0x1.93974a8c07c9dp-37, -0x1.05d6f8a2efd1fp-92},
    {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},
}};
constexpr std::array<double, 7> kCosTail{
    -0x1.6827863b97d97p-53, 0x1.e542ba4020225p-62, -0x1.0ce396db7f853p-70,  0x1.f2cf01972f578p-80,
    -0x1.88e85fc6a4e5ap-89, 0x1.0a18a2635085dp-98, -0x1.3932c5047d60ep-108,
};

// sum over j >= 1 of c_j z^(j-1), by Horner's rule.
Double2 series(const std::array<Double2, 8>& head, const std::array<double, 7>& tail, Double2 z) {
    double t = tail.back();
    for (std::size_t j = tail.size() - 1; j-- > 0;) t = t * z.hi + tail[j];
    Double2 s{t, 0.0};
    for (std::size_t j = head.size(); j-- > 0;) s = add(multiply(s, z), head[j]);
    return s;
}

// sin r = r + r z S(z) and cos r = 1 + z C(z), z = r^2.
Double2 sinOfReduced(Double2 r) {
    const Double2 z = multiply(r, r);
    return add(r, multiply(multiply(r, z), series(kSinHead, kSinTail, z)));
}

Double2 cosOfReduced(Double2 r) {
    const Double2 z = multiply(r, r);
    return add(Double2{1.0, 0.0}, multiply(z, series(kCosHead, kCosTail, z)));
}

// x = k * pi/2 + r; only k mod 4 matters.
struct Reduced {
    Double2 r;
    unsigned quadrant;
};

constexpr double kQuarterPi = 0x1.921fb54442d18p-1;  // just below pi/4
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr Double2 kHalfPi{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};

// Below this, k < 2^19 and the parts of pi/2 below serve; above, the digits of 2/pi do.
constexpr double kPartsLimit = 0x1p19;
// pi/2 as a sum of parts of 33 bits each, so that k * part is exact for k < 2^20; what they
// leave out is below 2^-249.
constexpr std::array<double, 7> kHalfPiParts{
    0x1.921fb54400000p+0,    0x1.0b4611a600000p-34,  0x1.3198a2e000000p-69,
    0x1.b839a25200000p-104,  0x1.2704453400000p-142, -0x1.9c5fefa200000p-178,
    -0x1.59c4ec6500000p-215,
};

// Grows the nonoverlapping expansion e[0..n) (smallest first) by b, exactly (Shewchuk).
template <std::size_t N>
std::size_t growExpansion(std::array<double, N>& e, std::size_t n, double b) {
    double q = b;
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Double2 s = twoSum(q, e[i]);
        q = s.hi;
        if (s.lo != 0.0) e[m++] = s.lo;
    }
    e[m++] = q;
    return m;
}

// ax - k * pi/2, summed exactly from the products of k and the parts; x near a multiple of
// pi/2 cancels many leading bits, and the exact sum keeps the ones that remain. The parts stop
// once what the rest could add is below 2^-112 of the sum so far.
Reduced reduceByParts(double ax) {
    // The nearest multiple; floor is exact in every C library.
    const double k = std::floor(ax * kTwoOverPi + 0.5);
    std::array<double, kHalfPiParts.size() + 2> e{};
    std::size_t n = growExpansion(e, 0, ax);
    for (const double part : kHalfPiParts) {
        // Each part is below 2^-33 of the one before, so twice it bounds it and all the rest.
        if (k * 2.0 * magnitude(part) <= magnitude(e[n - 1]) * 0x1p-112) break;
        n = growExpansion(e, n, -(k * part));
    }
    Double2 r{e[0], 0.0};
    for (std::size_t i = 1; i < n; ++i) {
        const Double2 s = twoSum(r.hi, e[i]);
        r = {s.hi, r.lo + s.lo};
    }
    return {fastTwoSum(r.hi, r.lo), static_cast<unsigned>(static_cast<std::int64_t>(k) & 3)};
}

// 2/pi in base 2^24: entry j holds the digit of weight 2^(-24 (j + 1)).
constexpr std::array<std::uint32_t, 60> kTwoOverPiDigits{
    0xA2F983, 0x6E4E44, 0x1529FC, 0x2757D1, 0xF534DD, 0xC0DB62, 0x95993C, 0x439041, 0xFE5163,
    0xABDEBB, 0xC561B7, 0x246E3A, 0x424DD2, 0xE00649, 0x2EEA09, 0xD1921C, 0xFE1DEB, 0x1CB129,
    0xA73EE8, 0x8235F5, 0x2EBB44, 0x84E99C, 0x7026B4, 0x5F7E41, 0x3991D6, 0x398353, 0x39F49C,
    0x845F8B, 0xBDF928, 0x3B1FF8, 0x97FFDE, 0x05980F, 0xEF2F11, 0x8B5A0A, 0x6D1F6D, 0x367ECF,
    0x27CB09, 0xB74F46, 0x3F669E, 0x5FEA2D, 0x7527BA, 0xC7EBE5, 0xF17B3D, 0x0739F7, 0x8A5292,
    0xEA6BFB, 0x5FB11F, 0x8D5D08, 0x560330, 0x46FC7B, 0x6BABF0, 0xCFBC20, 0x9AF436, 0x1DA9E3,
    0x91615E, 0xE61B08, 0x659985, 0x5F14A0, 0x68408D, 0xFFD880,
};
constexpr std::uint64_t kDigitMask = 0xFFFFFF;
// Digits of 2/pi taken per argument: with the 77 bits of the shifted mantissa, the product
// keeps more than 180 good bits after the binary point, where x * 2/pi needs at most 62 for
// its fraction to hold 106 (no double lies closer than 2^-61 to a multiple of pi/2).
constexpr std::size_t kDigitsUsed = 12;

// For large x (Payne and Hanek): x * 2/pi mod 4 from the digits of 2/pi that matter. With
// x = m' * 2^(24 e24), m' < 2^77, the digits of weight 2^-24j for j < e24 only add multiples
// of 2^24.
Reduced reduceByDigits(double ax) {
    const auto bits = std::bit_cast<std::uint64_t>(ax);
    const int e = static_cast<int>(bits >> 52) - 1075;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    // e = 24 * e24 + shift, shift in [0, 24); ax >= 2^19 puts e at -33 or more.
    const int e24 = e >= 0 ? e / 24 : -((23 - e) / 24);
    const int shift = e - 24 * e24;
    // m * 2^shift, below 2^77, in four digits.
    const std::uint64_t low = m << shift;
    const std::uint64_t high = shift == 0 ? 0 : m >> (64 - shift);
    const std::array<std::uint64_t, 4> a{low & kDigitMask, (low >> 24) & kDigitMask,
                                         ((low >> 48) | (high << 16)) & kDigitMask, high >> 8};
    // The first digit of 2/pi used is number j0 (weight 2^-24 j0), j0 >= 1.
    const int j0 = e24 > 1 ? e24 : 1;
    std::array<std::uint64_t, kDigitsUsed + a.size()> p{};
    for (std::size_t t = 0; t < kDigitsUsed; ++t) {
        const std::uint64_t d =
            kTwoOverPiDigits[static_cast<std::size_t>(j0 - 1) + kDigitsUsed - 1 - t];
        for (std::size_t u = 0; u < a.size(); ++u) p[t + u] += a[u] * d;
    }
    for (std::size_t t = 0; t + 1 < p.size(); ++t) {
        p[t + 1] += p[t] >> 24;
        p[t] &= kDigitMask;
    }
    // x * 2/pi = p * 2^(-24 point): digits below `point` are the fraction.
    const auto point = static_cast<std::size_t>(static_cast<int>(kDigitsUsed) - 1 + j0 - e24);
    unsigned quadrant = static_cast<unsigned>(p[point] & 3);
    // To the nearest integer: a fraction of one half or more counts as 1 - (1 - fraction).
    const bool negative = p[point - 1] >= (std::uint64_t{1} << 23);
    if (negative) {
        ++quadrant;
        std::uint64_t carry = 1;
        for (std::size_t t = 0; t < point; ++t) {
            const std::uint64_t v = (kDigitMask - p[t]) + carry;
            p[t] = v & kDigitMask;
            carry = v >> 24;
        }
    }
    std::size_t top = point;
    while (top > 0 && p[top - 1] == 0) --top;
    if (top == 0) return {{0.0, 0.0}, quadrant & 3};
    // Six digits from the first nonzero one, in pairs that doubles hold exactly; what is left
    // out is below 2^-120 of the fraction.
    std::array<double, 3> pairs{};
    for (std::size_t i = 0; i < 6 && i < top; ++i) {
        const std::size_t t = top - 1 - i;
        pairs[i / 2] += static_cast<double>(p[t]) *
                        powerOfTwo(24 * (static_cast<int>(t) - static_cast<int>(point)));
    }
    const Double2 f = add(fastTwoSum(pairs[0], pairs[1]), Double2{pairs[2], 0.0});
    Double2 r = multiply(f, kHalfPi);
    if (negative) r = negate(r);
    return {r, quadrant & 3};
}

Reduced reduce(double ax) {
    if (ax <= kQuarterPi) return {{ax, 0.0}, 0};
    if (ax < kPartsLimit) return reduceByParts(ax);
    return reduceByDigits(ax);
}

// Below this, sin x rounds to x and cos x to 1.
constexpr double kTiny = 0x1p-27;

}  // namespace

double exactSin(double x) {
    const double ax = magnitude(x);
    if (!(ax <= std::numeric_limits<double>::max()))
        return std::numeric_limits<double>::quiet_NaN();
    if (ax < kTiny) return x;
    const Reduced reduced = reduce(ax);
    const Double2 v =
        (reduced.quadrant & 1) != 0 ? cosOfReduced(reduced.r) : sinOfReduced(reduced.r);
    double y = v.hi + v.lo;
    if ((reduced.quadrant & 2) != 0) y = -y;
    // Taken on |x| and signed last, so that sin(-x) == -sin(x) exactly.
    return x < 0.0 ? -y : y;
}

double exactCos(double x) {
    const double ax = magnitude(x);
    if (!(ax <= std::numeric_limits<double>::max()))
        return std::numeric_limits<double>::quiet_NaN();
    if (ax < kTiny) return 1.0;
    const Reduced reduced = reduce(ax);
    const Double2 v =
        (reduced.quadrant & 1) != 0 ? sinOfReduced(reduced.r) : cosOfReduced(reduced.r);
    double y = v.hi + v.lo;
    // cos(r + k pi/2) is cos r, -sin r, -cos r, sin r.
    if (((reduced.quadrant + 1) & 2) != 0) y = -y;
    return y;
}

}  // namespace math
