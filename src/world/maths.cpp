// SPDX-License-Identifier: MIT
// The game's own sine, cosine and exponential (see maths.hpp). Every step is a
// correctly rounded double operation with no fused multiply-add (the build
// forbids contraction), so the results are the same bits everywhere.
#include "world/maths.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "world/bit_cast.hpp"

namespace pelko {

namespace {

// ------------------------------------------------------------ sine, cosine

constexpr double two_over_pi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts. The first two have at most 28 significant bits, so
// k * part is exact for every |k| < 2^25, and the third carries pi/2 on to
// about 2^-114: together they reduce any |x| < 2^25 with no rounding until
// the last subtraction.
constexpr double half_pi_1 = 0x1.921fb54p+0;
constexpr double half_pi_2 = 0x1.10b4612p-30;
constexpr double half_pi_3 = -0x1.676733ae8fe48p-60;
constexpr double exact_reduction_limit = 0x1p25;
constexpr double two_pi = 0x1.921fb54442d18p+2;  // 2 pi rounded to double

// Below this sin x rounds to x and cos x to 1: x^2 / 6 and x^2 / 2 are under
// half an ulp. Returning x also keeps the sign of -0.
constexpr float tiny_angle = 0x1p-12f;

// Taylor coefficients; the terms left out are under 2^-53 of the result for
// |r| <= pi/4. Each is one correctly rounded division of exact integers.
constexpr double s3 = -1.0 / 6.0;
constexpr double s5 = 1.0 / 120.0;
constexpr double s7 = -1.0 / 5040.0;
constexpr double s9 = 1.0 / 362880.0;
constexpr double s11 = -1.0 / 39916800.0;
constexpr double s13 = 1.0 / 6227020800.0;
constexpr double s15 = -1.0 / 1307674368000.0;
constexpr double s17 = 1.0 / 355687428096000.0;

constexpr double c4 = 1.0 / 24.0;
constexpr double c6 = -1.0 / 720.0;
constexpr double c8 = 1.0 / 40320.0;
constexpr double c10 = -1.0 / 3628800.0;
constexpr double c12 = 1.0 / 479001600.0;
constexpr double c14 = -1.0 / 87178291200.0;
constexpr double c16 = 1.0 / 20922789888000.0;

// x = k pi/2 + r with |r| <= pi/4 (a hair more where k rounds at a tie).
struct Reduced {
    double r = 0.0;
    int quadrant = 0;  // k mod 4, 0..3
};

// x finite.
Reduced reduce(double x) {
    if (!(std::fabs(x) < exact_reduction_limit)) x = std::fmod(x, two_pi);
    const double k = std::floor(x * two_over_pi + 0.5);
    const double r = ((x - k * half_pi_1) - k * half_pi_2) - k * half_pi_3;
    return {.r = r, .quadrant = static_cast<int>(static_cast<int64_t>(k) & 3)};
}

// sin r and cos r for |r| <= pi/4 (and a little beyond).
double sin_near_zero(double r) {
    const double z = r * r;
    const double tail =
        s3 + z * (s5 + z * (s7 + z * (s9 + z * (s11 + z * (s13 + z * (s15 + z * s17))))));
    return r + r * z * tail;
}

double cos_near_zero(double r) {
    const double z = r * r;
    const double tail = c4 + z * (c6 + z * (c8 + z * (c10 + z * (c12 + z * (c14 + z * c16)))));
    return 1.0 - 0.5 * z + z * z * tail;
}

bool finite(float x) {
    return std::fabs(x) <= std::numeric_limits<float>::max();
}

// ------------------------------------------------------------ exponential

constexpr double one_over_ln2 = 0x1.71547652b82fep+0;
// ln 2 in two parts: the first has 42 significant bits, so k * part is exact
// for the |k| <= 151 that float arguments give.
constexpr double ln2_1 = 0x1.62e42fefa38p-1;
constexpr double ln2_2 = 0x1.ef35793c7673p-45;

// e^x is +infinity (as a float) from here up, and under half the smallest
// float below the other end.
constexpr float exp_overflows_above = 89.0f;
constexpr float exp_vanishes_below = -104.0f;
// Half-way between the largest float and 2^128: a double from here up rounds
// to infinity as a float.
constexpr double float_overflow = 0x1.ffffffp127;

// Taylor coefficients 1/n!; for |r| <= ln2 / 2 the terms left out are under
// 2^-57 of the result.
constexpr double e2 = 1.0 / 2.0;
constexpr double e3 = 1.0 / 6.0;
constexpr double e4 = 1.0 / 24.0;
constexpr double e5 = 1.0 / 120.0;
constexpr double e6 = 1.0 / 720.0;
constexpr double e7 = 1.0 / 5040.0;
constexpr double e8 = 1.0 / 40320.0;
constexpr double e9 = 1.0 / 362880.0;
constexpr double e10 = 1.0 / 3628800.0;
constexpr double e11 = 1.0 / 39916800.0;
constexpr double e12 = 1.0 / 479001600.0;
constexpr double e13 = 1.0 / 6227020800.0;

// 2^k, built from its bits: exact. -1022 <= k <= 1023.
double power_of_two(int64_t k) {
    return bit_cast<double>(static_cast<uint64_t>(k + 1023) << 52);
}

}  // namespace

SinCos sin_cos_of(float x) {
    if (!finite(x)) {
        const float nan = x - x;
        return {.sin = nan, .cos = nan};
    }
    if (std::fabs(x) < tiny_angle) return {.sin = x, .cos = 1.0f};
    const Reduced reduced = reduce(x);
    const double s = sin_near_zero(reduced.r), c = cos_near_zero(reduced.r);
    switch (reduced.quadrant) {
        case 0:
            return {.sin = static_cast<float>(s), .cos = static_cast<float>(c)};
        case 1:
            return {.sin = static_cast<float>(c), .cos = static_cast<float>(-s)};
        case 2:
            return {.sin = static_cast<float>(-s), .cos = static_cast<float>(-c)};
        default:
            return {.sin = static_cast<float>(-c), .cos = static_cast<float>(s)};
    }
}

float sin_of(float x) {
    if (!finite(x)) return x - x;
    if (std::fabs(x) < tiny_angle) return x;
    const Reduced reduced = reduce(x);
    switch (reduced.quadrant) {
        case 0:
            return static_cast<float>(sin_near_zero(reduced.r));
        case 1:
            return static_cast<float>(cos_near_zero(reduced.r));
        case 2:
            return static_cast<float>(-sin_near_zero(reduced.r));
        default:
            return static_cast<float>(-cos_near_zero(reduced.r));
    }
}

float cos_of(float x) {
    if (!finite(x)) return x - x;
    if (std::fabs(x) < tiny_angle) return 1.0f;
    const Reduced reduced = reduce(x);
    switch (reduced.quadrant) {
        case 0:
            return static_cast<float>(cos_near_zero(reduced.r));
        case 1:
            return static_cast<float>(-sin_near_zero(reduced.r));
        case 2:
            return static_cast<float>(-cos_near_zero(reduced.r));
        default:
            return static_cast<float>(sin_near_zero(reduced.r));
    }
}

float exp_of(float x) {
    if (x != x) return x;
    if (x > exp_overflows_above) return std::numeric_limits<float>::infinity();
    if (x < exp_vanishes_below) return 0.0f;
    const double d = x;
    // x = k ln2 + r with |r| <= ln2 / 2, and e^x = 2^k e^r.
    const double k = std::floor(d * one_over_ln2 + 0.5);
    const double r = (d - k * ln2_1) - k * ln2_2;
    const double tail =
        e5 +
        r * (e6 + r * (e7 + r * (e8 + r * (e9 + r * (e10 + r * (e11 + r * (e12 + r * e13)))))));
    const double er = 1.0 + r * (1.0 + r * (e2 + r * (e3 + r * (e4 + r * tail))));
    const double y = er * power_of_two(static_cast<int64_t>(k));  // exact: a power of two
    if (y >= float_overflow) return std::numeric_limits<float>::infinity();
    return static_cast<float>(y);
}

}  // namespace pelko
