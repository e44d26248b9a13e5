// SPDX-License-Identifier: MIT
// The game's own sine, cosine and exponential. They use only +, -, *, / and
// operations that are exact everywhere (floor, fmod, fabs), in double
// precision, rounded once to float at the end: the same bits on every
// processor, C library and compiler, and in the browser. Everything whose
// result reaches the game state, a pixel or a sample calls these, never the C
// library's sinf/cosf/expf (which differ between platforms by an ulp here and
// there).
#pragma once

namespace pelko {

// Accuracy, for |x| < 2^25 (about 3.4e7, far beyond any angle the game
// meets: its clocks stop advancing near 2^18 s): within 1 ulp of the true
// value always, and correctly rounded in all but a handful of inputs (the
// test sweeps report them). The argument is reduced by pi/2 exactly in that
// range. Beyond it the argument is first reduced by a double-precision 2 pi,
// so the result is still a value in -1..1 but no longer the true sine.
// An infinite or NaN argument gives NaN.
float sin_of(float x);
float cos_of(float x);

// Both at once, bit for bit equal to sin_of(x) and cos_of(x).
struct SinCos {
    float sin = 0.0f;
    float cos = 1.0f;
};
SinCos sin_cos_of(float x);

// e^x, within 1 ulp of the true value for every float x and correctly
// rounded in all but a handful; 0 below -104 (where e^x is under half the
// smallest float), +infinity above the largest float, NaN for NaN.
float exp_of(float x);

}  // namespace pelko
