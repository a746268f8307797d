// exactSin and exactCos: glibc's bits on every argument the game makes, within an ulp of glibc
// and correctly rounded elsewhere, and the identities that hold on any platform.
#include "math/exact_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <set>
#include <vector>

namespace math {
namespace {

std::uint64_t bitsOf(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// The angles the boss and its posted helpers hand to sin and cos, computed with the game's
// own expressions, types and order of operations; the swinging helpers' are checked in their
// own test, from the helper's own step. Compared only against glibc's own results.
[[maybe_unused]] std::vector<double> gameArguments() {
    std::set<std::uint64_t> seen;
    std::vector<double> args;
    const auto add = [&](double x) {
        if (seen.insert(bitsOf(x)).second) args.push_back(x);
    };
    // The boss's wide and narrow fans, each bullet turned by degrees * math::kGamePi / 180.
    for (const double degrees : {-36.0, -18.0, 0.0, 18.0, 36.0, -15.0, -7.5, 7.5, 15.0}) {
        add(degrees * math::kGamePi / 180);
    }
    // The rain, straight down and straight up.
    add(-math::kGameHalfPi);
    add(math::kGameHalfPi);
    // The posted helpers fire when their timer is a multiple of 6: pairs half a turn apart.
    for (int timer = 6; timer <= 180; timer += 6) {
        add((timer % 180) * math::kGamePi / 90);
        add(((timer + 90) % 180) * math::kGamePi / 90);
    }
    // The boss's picture, drawn unturned.
    add(0.0);
    return args;
}

TEST(ExactMathTest, EveryGameArgumentGivesGlibcsBits) {
#ifdef __GLIBC__
    const std::vector<double> args = gameArguments();
    // 9 fan and 2 rain angles, 30 of the posted helpers, 0 for the boss's picture: 39 doubles
    // once those that coincide to the bit (0 three times, and the fans' 36 degrees, along
    // which a posted pair fires too) are counted once.
    EXPECT_EQ(args.size(), 39u);
    for (const double x : args) {
        EXPECT_EQ(bitsOf(exactSin(x)), bitsOf(std::sin(x))) << std::hexfloat << "sin " << x;
        EXPECT_EQ(bitsOf(exactCos(x)), bitsOf(std::cos(x))) << std::hexfloat << "cos " << x;
    }
    std::printf("%zu game arguments, sine and cosine of each compared with glibc\n", args.size());
#else
    GTEST_SKIP() << "glibc's sin and cos are the reference, and this C library is not glibc";
#endif
}

// x, its neighbours and its negation, for the values where a reduction switches or cancels.
void addAround(std::vector<double>& to, double x) {
    double up = x, down = x;
    for (int i = 0; i < 3; ++i) {
        up = std::nextafter(up, std::numeric_limits<double>::infinity());
        down = std::nextafter(down, -std::numeric_limits<double>::infinity());
        to.insert(to.end(), {up, down, -up, -down});
    }
    to.insert(to.end(), {x, -x});
}

std::vector<double> specialArguments() {
    constexpr double kHalfPi = 1.5707963267948966;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    std::vector<double> args{0.0,
                             -0.0,
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min(),
                             0x1.8p-1060,
                             std::numeric_limits<double>::min(),
                             0x1p-27,
                             1e300,
                             -1e300,
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             kInf,
                             -kInf,
                             std::numeric_limits<double>::quiet_NaN()};
    addAround(args, kHalfPi / 2);
    addAround(args, 0x1p19);  // where the reduction by parts of pi/2 gives way to 2/pi's digits
    for (int k = 1; k <= 64; ++k) addAround(args, k * kHalfPi);
    // A few mantissas at every exponent up to the largest: each digit of 2/pi gets used.
    std::mt19937_64 random(7);
    for (std::uint64_t exponent = 1; exponent < 2047; ++exponent) {
        for (int i = 0; i < 4; ++i) {
            args.push_back(std::bit_cast<double>(exponent << 52 | (random() >> 12)));
        }
    }
    return args;
}

// Uniform in [-100, 100), from the bits alone, so the list is the same with any library.
std::vector<double> sweepArguments(int count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<double> args(static_cast<std::size_t>(count));
    for (double& x : args) x = static_cast<double>(random() >> 11) * 0x1p-53 * 200.0 - 100.0;
    return args;
}

TEST(ExactMathTest, SweepStaysWithinAnUlpOfGlibc) {
#ifdef __GLIBC__
    std::vector<double> args = sweepArguments(2'000'000, 1);
    const std::vector<double> special = specialArguments();
    args.insert(args.end(), special.begin(), special.end());
    const auto withinAnUlp = [](double ours, double theirs) {
        if (std::isnan(theirs)) return std::isnan(ours);
        return ours == theirs ||
               ours == std::nextafter(theirs, std::numeric_limits<double>::infinity()) ||
               ours == std::nextafter(theirs, -std::numeric_limits<double>::infinity());
    };
    long differ = 0;
    for (const double x : args) {
        const double sinOurs = exactSin(x), sinTheirs = std::sin(x);
        const double cosOurs = exactCos(x), cosTheirs = std::cos(x);
        EXPECT_TRUE(withinAnUlp(sinOurs, sinTheirs))
            << std::hexfloat << "sin " << x << ": " << sinOurs << " against " << sinTheirs;
        EXPECT_TRUE(withinAnUlp(cosOurs, cosTheirs))
            << std::hexfloat << "cos " << x << ": " << cosOurs << " against " << cosTheirs;
        differ += bitsOf(sinOurs) != bitsOf(sinTheirs) && !std::isnan(sinTheirs);
        differ += bitsOf(cosOurs) != bitsOf(cosTheirs) && !std::isnan(cosTheirs);
    }
    std::printf("%zu arguments, %zu results: %ld differ from glibc by an ulp\n", args.size(),
                2 * args.size(), differ);
#else
    GTEST_SKIP() << "glibc's sin and cos are the reference, and this C library is not glibc";
#endif
}

// The double nearest a multiple of pi/2 (k = 1 mod 4): x - k pi/2 is 0x1.14ae72e6ba22fp-61
// rounded, found with rationals from 1600 bits of pi. glibc 2.36 gives a cosine 8 ulps off.
TEST(ExactMathTest, DeepestCancellationIsExact) {
    const double x = 6381956970095103.0 * 0x1p797;
    EXPECT_EQ(exactCos(x), -0x1.14ae72e6ba22fp-61);
    EXPECT_EQ(exactCos(-x), -0x1.14ae72e6ba22fp-61);
    EXPECT_EQ(exactSin(x), 1.0);  // cos r = 1 - 2^-123
}

#ifdef __SIZEOF_FLOAT128__
using Quad = __float128;

// sin or cos of |x| <= 100 to about 110 bits: x less the nearest multiple of pi/2 (pi/2 in two
// parts of 106 bits, the first times k exact), then the Taylor series, all in binary128.
Quad referenceSinOrCos(double x, bool cosine) {
    const Quad halfPiHigh = Quad{0x1.921fb54442d18p+0} + Quad{0x1.1a62633145c07p-54};
    const Quad halfPiLow = Quad{-0x1.f1976b7ed8fbcp-110} + Quad{0x1.4cf98e804177dp-164};
    const double k = std::nearbyint(x / 1.5707963267948966);
    const Quad r = (Quad{x} - Quad{k} * halfPiHigh) - Quad{k} * halfPiLow;
    auto quadrant = static_cast<int>(static_cast<long long>(k) & 3);
    if (cosine) quadrant = (quadrant + 1) & 3;
    // sin(r + q pi/2) is sin r, cos r, -sin r, -cos r.
    const bool series = (quadrant & 1) != 0;
    Quad term = series ? Quad{1} : r;
    Quad sum = term;
    for (int n = series ? 2 : 3; n < 60; n += 2) {
        term = -term * r * r / (Quad{n - 1.0} * Quad{n + 0.0});
        sum += term;
    }
    return (quadrant & 2) != 0 ? -sum : sum;
}

// Off the cases within 2^-100 of a midpoint between doubles, where 110 bits cannot tell.
bool roundsClearly(Quad value) {
    const double d = static_cast<double>(value);
    const Quad up = (Quad{d} + Quad{std::nextafter(d, 2.0 * d)}) / 2;
    const Quad down = (Quad{d} + Quad{std::nextafter(d, 0.0)}) / 2;
    const Quad margin = (value < 0 ? -value : value) * Quad{0x1p-100};
    const auto far = [&](Quad midpoint) {
        const Quad gap = value - midpoint;
        return (gap < 0 ? -gap : gap) > margin;
    };
    return far(up) && far(down);
}

TEST(ExactMathTest, SweepIsCorrectlyRounded) {
    const std::vector<double> args = sweepArguments(100'000, 2);
    long unclear = 0, glibcOff = 0;
    for (const double x : args) {
        for (const bool cosine : {false, true}) {
            const Quad reference = referenceSinOrCos(x, cosine);
            if (!roundsClearly(reference)) {
                ++unclear;
                continue;
            }
            const double nearest = static_cast<double>(reference);
            const double ours = cosine ? exactCos(x) : exactSin(x);
            EXPECT_EQ(bitsOf(ours), bitsOf(nearest))
                << std::hexfloat << (cosine ? "cos " : "sin ") << x << ": " << ours << ", nearest "
                << nearest;
            glibcOff += bitsOf(cosine ? std::cos(x) : std::sin(x)) != bitsOf(nearest);
        }
    }
    std::printf(
        "%zu results against binary128: %ld too close to call; this C library's sin and "
        "cos miss the nearest double on %ld\n",
        2 * args.size(), unclear, glibcOff);
}
#endif

TEST(ExactMathTest, ValuesThatHoldEverywhere) {
    EXPECT_EQ(bitsOf(exactSin(0.0)), bitsOf(0.0));
    EXPECT_EQ(bitsOf(exactSin(-0.0)), bitsOf(-0.0));
    EXPECT_EQ(exactCos(0.0), 1.0);
    EXPECT_EQ(exactCos(-0.0), 1.0);
    // Below 2^-26, x^3 / 6 is under half an ulp of x.
    for (const double tiny : {0x1.fffffffffffffp-28, 0x1p-30, 0x1p-500, 0x1p-1022, 0x1p-1074}) {
        EXPECT_EQ(exactSin(tiny), tiny) << std::hexfloat << tiny;
        EXPECT_EQ(exactSin(-tiny), -tiny) << std::hexfloat << tiny;
        EXPECT_EQ(exactCos(tiny), 1.0) << std::hexfloat << tiny;
    }
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (const double bad : {kInf, -kInf, std::numeric_limits<double>::quiet_NaN()}) {
        // One NaN, whatever came in: the same bits everywhere.
        EXPECT_EQ(bitsOf(exactSin(bad)), bitsOf(std::numeric_limits<double>::quiet_NaN()));
        EXPECT_EQ(bitsOf(exactCos(bad)), bitsOf(std::numeric_limits<double>::quiet_NaN()));
    }
}

TEST(ExactMathTest, SineIsOddAndCosineEvenToTheBit) {
    std::vector<double> args = sweepArguments(100'000, 3);
    const std::vector<double> special = specialArguments();
    args.insert(args.end(), special.begin(), special.end());
    for (const double x : args) {
        if (!std::isfinite(x)) continue;
        EXPECT_EQ(bitsOf(exactSin(-x)), bitsOf(-exactSin(x))) << std::hexfloat << x;
        EXPECT_EQ(bitsOf(exactCos(-x)), bitsOf(exactCos(x))) << std::hexfloat << x;
    }
}

}  // namespace
}  // namespace math
