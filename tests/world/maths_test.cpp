// SPDX-License-Identifier: MIT
// The game's own sine, cosine and exponential against the C library's long
// double functions, used here only as the reference: within 1 ulp everywhere
// the game can take them, with the worst error printed. PELKO_MATHS_STRIDE
// sets how densely the sweeps step through the floats (1: every float; the
// CTest case labelled long runs it dense).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "world/bit_cast.hpp"
#include "world/maths.hpp"

namespace pelko {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float smallest = std::numeric_limits<float>::denorm_min();

uint32_t sweep_stride() {
    if (const char* text = std::getenv("PELKO_MATHS_STRIDE")) {
        return static_cast<uint32_t>(std::max(1ul, std::strtoul(text, nullptr, 10)));
    }
    return 251;  // some three million inputs per function; not a divisor of 2^23
}

// |got - truth| in units of the float spacing at truth (2^-149 at the least).
long double ulps(float got, long double truth) {
    int exponent = 0;
    std::frexp(truth, &exponent);  // |truth| = m 2^exponent, 0.5 <= m < 1
    const long double ulp = std::ldexp(1.0L, std::max(exponent - 24, -149));
    return std::fabs(static_cast<long double>(got) - truth) / ulp;
}

struct Worst {
    long double ulps = 0.0L;
    float at = 0.0f;
    uint64_t inputs = 0;
    uint64_t misrounded = 0;  // not the float nearest the true value
};

void take(Worst& worst, float x, float got, long double truth) {
    ++worst.inputs;
    if (got != static_cast<float>(truth)) ++worst.misrounded;
    const long double error = ulps(got, truth);
    if (!(error <= worst.ulps)) {  // NaN counts as worst
        worst.ulps = error;
        worst.at = x;
    }
}

void report(const char* what, const Worst& worst) {
    std::printf("%s: worst %.7Lf ulp at %a, %llu of %llu inputs not correctly rounded\n", what,
                worst.ulps, static_cast<double>(worst.at),
                static_cast<unsigned long long>(worst.misrounded),
                static_cast<unsigned long long>(worst.inputs));
}

// Calls visit(x) for the floats from `from` up to (not including) `to`, both
// positive, every stride-th one, and for their negatives.
template <class Visit>
void sweep(float from, float to, uint32_t stride, Visit visit) {
    const uint32_t first = bit_cast<uint32_t>(from), end = bit_cast<uint32_t>(to);
    for (uint32_t bits = first; bits < end; bits += std::min(stride, end - bits)) {
        const float x = bit_cast<float>(bits);
        visit(x);
        visit(-x);
    }
}

// Every angle the game meets is well inside 2^25: a float clock stops
// advancing once its step is under half an ulp (the play clock's 1/120 s at
// 2^18 s, the title's steps of at most 0.1 s by 2^21 s), no sine takes more
// than 1.8 times a clock, and the bell's highest overtone stays under 2^15.
constexpr float exact_range = 0x1p25f;

TEST(Maths, SineAndCosineWithinAnUlpAcrossTheRange) {
    Worst sin_worst, cos_worst;
    uint64_t pair_differs = 0;
    auto visit = [&](float x) {
        const float s = sin_of(x), c = cos_of(x);
        take(sin_worst, x, s, std::sin(static_cast<long double>(x)));
        take(cos_worst, x, c, std::cos(static_cast<long double>(x)));
        const SinCos both = sin_cos_of(x);
        if (bit_cast<uint32_t>(both.sin) != bit_cast<uint32_t>(s) ||
            bit_cast<uint32_t>(both.cos) != bit_cast<uint32_t>(c)) {
            ++pair_differs;
        }
    };
    sweep(0x1p-12f, exact_range, sweep_stride(), visit);
    sweep(smallest, 0x1p-12f, 4099, visit);  // the tiny angles, where sin x is x
    report("sin_of", sin_worst);
    report("cos_of", cos_worst);
    EXPECT_LE(sin_worst.ulps, 1.0L) << "at " << sin_worst.at;
    EXPECT_LE(cos_worst.ulps, 1.0L) << "at " << cos_worst.at;
    EXPECT_EQ(pair_differs, 0u) << "sin_cos_of differs from sin_of and cos_of";
}

TEST(Maths, ExponentialWithinAnUlpAcrossTheRange) {
    Worst worst;
    auto visit = [&](float x) {
        if (x < -104.0f || x > 88.72283f) return;  // beyond, 0 and infinity: see below
        take(worst, x, exp_of(x), std::exp(static_cast<long double>(x)));
    };
    sweep(0x1p-30f, 104.0f, sweep_stride(), visit);
    sweep(smallest, 0x1p-30f, 4099, visit);  // e^x rounds to 1 or the float below
    report("exp_of", worst);
    EXPECT_LE(worst.ulps, 1.0L) << "at " << worst.at;
}

// The angles the game is most likely to get wrong: zeros, the multiples of
// pi/2 (where one of the pair nearly vanishes and the reduction must be
// exact), and the largest phases a long-running clock gives.
TEST(Maths, SineAndCosineAtTheHardAngles) {
    EXPECT_EQ(bit_cast<uint32_t>(sin_of(0.0f)), bit_cast<uint32_t>(0.0f));
    EXPECT_EQ(bit_cast<uint32_t>(sin_of(-0.0f)), bit_cast<uint32_t>(-0.0f));
    EXPECT_EQ(cos_of(0.0f), 1.0f);
    EXPECT_EQ(cos_of(-0.0f), 1.0f);

    std::vector<float> angles;
    for (int k = -1000; k <= 1000; ++k) {
        const float x = static_cast<float>(k * 1.5707963267948966192L);
        angles.insert(angles.end(), {x, std::nextafter(x, -infinity), std::nextafter(x, infinity)});
    }
    for (long double k : {1e5L, 1e6L, 5e6L, 1e7L, 2e7L, 21361414.0L}) {
        angles.push_back(static_cast<float>(k * 1.5707963267948966192L));
    }
    // Creature phases 1.7 scene + 0.7 clock, the bubble vent's 24 clock and
    // the clock itself, near where the clock stops: 2^18 s.
    for (float clock : {0x1p17f, 0x1p18f, 262143.98f, 100000.0f}) {
        angles.insert(angles.end(), {clock, 1.7f * 29.0f + 0.7f * clock, 24.0f * clock,
                                     -0.55f * clock, 5.4f * clock});
    }
    for (float x : angles) {
        SCOPED_TRACE(x);
        EXPECT_LE(ulps(sin_of(x), std::sin(static_cast<long double>(x))), 1.0L);
        EXPECT_LE(ulps(cos_of(x), std::cos(static_cast<long double>(x))), 1.0L);
    }
}

TEST(Maths, SineAndCosineOutsideTheRange) {
    // Past 2^25 the answer is not the true sine any more, but it is a point
    // on the unit circle, and the same point for sin_of and cos_of.
    for (float x : {exact_range, -exact_range, 1e9f, -3e12f, 1e30f,
                    std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()}) {
        SCOPED_TRACE(x);
        const float s = sin_of(x), c = cos_of(x);
        EXPECT_LE(std::fabs(s), 1.0f);
        EXPECT_LE(std::fabs(c), 1.0f);
        EXPECT_NEAR(s * s + c * c, 1.0f, 1e-6f);
    }
    for (float x : {infinity, -infinity, nan}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(std::isnan(sin_of(x)));
        EXPECT_TRUE(std::isnan(cos_of(x)));
        EXPECT_TRUE(std::isnan(sin_cos_of(x).sin));
        EXPECT_TRUE(std::isnan(sin_cos_of(x).cos));
    }
}

TEST(Maths, ExponentialAtTheEnds) {
    // The bell's fades run e^(-7 t) down to about e^-20; far below, the
    // results are the smallest floats and then 0; far above, infinity.
    EXPECT_EQ(exp_of(0.0f), 1.0f);
    EXPECT_EQ(exp_of(-0.0f), 1.0f);
    const float ends[] = {-20.0f,  -87.3f, -100.0f,   -103.9f,   -103.97f, -103.98f,
                          -104.0f, 88.7f,  88.72283f, 88.72284f, 88.8f,    89.0f};
    for (float x : ends) {
        SCOPED_TRACE(x);
        EXPECT_EQ(exp_of(x), static_cast<float>(std::exp(static_cast<long double>(x))));
    }
    // The largest float whose e^x is finite as a float, and the next one up.
    EXPECT_TRUE(std::isfinite(exp_of(88.72283f)));
    EXPECT_EQ(exp_of(std::nextafter(88.72283f, infinity)), infinity);
    EXPECT_EQ(exp_of(-104.1f), 0.0f);
    EXPECT_EQ(exp_of(-1e30f), 0.0f);
    EXPECT_EQ(exp_of(-infinity), 0.0f);
    EXPECT_EQ(exp_of(1e30f), infinity);
    EXPECT_EQ(exp_of(infinity), infinity);
    EXPECT_TRUE(std::isnan(exp_of(nan)));
}

}  // namespace
}  // namespace pelko
