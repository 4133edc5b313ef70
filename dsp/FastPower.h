#pragma once

#include "LanePair.h"

/** The saturation's power curve for the chain, worked out in vector registers wherever that
    cannot change what the quantiser makes of it.

    The saturated sample is only ever heard through the quantiser, ceil (s * levels) / levels,
    so a value needs the exact curve (the library's powf, as CrusherCurves::saturate calls it)
    only when s * levels lies close to a step. The approximation below is |x|^e in double
    precision, with an error far smaller than the distance from a step at which it is trusted.
*/
namespace FastPower
{
    /** Two doubles in one register: SSE2 holds no more. */
    using Doubles = double __attribute__ ((vector_size (16)));

    /** How far a value may stray from the exact |x|^e, relative to it: our fits' own errors
        (log2 z within 6.0e-8, so 4.2e-8 of the power, and 2^f within 1.02e-7) with room; the
        sweep test measures it. */
    constexpr double approximationError = 0x1p-22;
    /** The library's powf: within one unit in the last place of a float. */
    constexpr double libraryError = 0x1p-23;
    /** s * levels is rounded to float before its ceiling is taken. */
    constexpr double productRounding = 0x1p-24;

    /** A step is decided from the approximation only when s * levels lies farther than this
        from every whole number, relative to its size: several times what the three errors
        above can move it, so the exact value is on the same side of the step. */
    constexpr double stepMargin = 0x1p-18;
    static_assert (approximationError + libraryError + productRounding < stepMargin / 4);

    /** Above this many levels most values lie near a step and need the exact curve anyway. */
    constexpr float fastBelowLevels = 16384.0f;

    /** |x|^e for four finite normal floats, with 0 < e < 1; anything else gives a meaningless
        value. The first register holds x[0] and x[1], the second x[2] and x[3]. */
    void approximatePowers (LanePair x, LanePair exponents, Doubles& low, Doubles& high) noexcept;

    /** Saturates and quantises numSamples samples of two interleaved lanes in place: each value
        becomes, bit for bit, CrusherCurves::quantiseUp (CrusherCurves::saturate (x, e), levels),
        with the sample's exponent and levels (an exponent of exactly 1 leaves x as it is). With
        numLanes 1 the right lane is only quantised. pairs must have room for 2 * numSamples + 6
        values, exponents and levels for numSamples + 3: the last group of samples is padded.
        Returns how many values took the exact curve, each with one call of powf; the others
        call no library function. */
    int saturateAndQuantise (float* pairs, float* exponents, float* levels, int numSamples, int numLanes) noexcept;
} // namespace FastPower
