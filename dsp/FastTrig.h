#pragma once

#include "LanePair.h"

/** The chain's one pi, in the single precision its filter designs use. */
constexpr float pi = 3.14159265358979323846f;

/** Cotangent of an angle in radians, in single precision.

    Sine and cosine come from the classic single-precision minimax polynomials on a
    quarter-period range, so the filter design costs a handful of multiplies per sample
    instead of a library tangent.
*/
inline float fastCotangent (float angle) noexcept
{
    constexpr float fourOverPi = 1.27323954473516f;
    constexpr float dp1 = 0.78515625f, dp2 = 2.4187564849853515625e-4f, dp3 = 3.77489497744594108e-8f;

    float sign = 1.0f;

    if (angle < 0.0f)
    {
        angle = -angle;
        sign = -1.0f;
    }

    auto octant = (unsigned int) (fourOverPi * angle);
    auto y = (float) octant;

    if ((octant & 1u) != 0)
    {
        ++octant;
        y += 1.0f;
    }

    const float x = ((angle - y * dp1) - y * dp2) - y * dp3;
    const float z = x * x;

    const float sinX = ((-1.9515295891e-4f * z + 8.3321608736e-3f) * z - 1.6666654611e-1f) * z * x + x;
    const float cosX = ((2.443315711809948e-5f * z - 1.388731625493765e-3f) * z + 4.166664568298827e-2f) * z * z
                       - 0.5f * z + 1.0f;

    // Octants 0 and 4 keep sine and cosine; 2 and 6 swap them with a sign change. The
    // cotangent has period pi, so only the octant modulo 4 matters.
    return (octant & 2u) == 0 ? sign * (cosX / sinX)
                              : sign * (-sinX / cosX);
}


/** fastCotangent for four angles at once, lane by lane the same arithmetic. */
inline LanePair fastCotangent (LanePair angle) noexcept
{
    const LanePair fourOverPi = broadcast (1.27323954473516f);
    const LanePair dp1 = broadcast (0.78515625f), dp2 = broadcast (2.4187564849853515625e-4f),
                   dp3 = broadcast (3.77489497744594108e-8f);

    const LaneMask negative = angle < broadcast (0.0f);
    const LanePair sign = negative ? broadcast (-1.0f) : broadcast (1.0f);
    angle = negative ? -angle : angle;

    auto octant = __builtin_convertvector (fourOverPi * angle, LaneMask);
    octant += octant & 1;
    const auto y = __builtin_convertvector (octant, LanePair);

    const LanePair x = ((angle - y * dp1) - y * dp2) - y * dp3;
    const LanePair z = x * x;

    const LanePair sinX = ((broadcast (-1.9515295891e-4f) * z + broadcast (8.3321608736e-3f)) * z
                           - broadcast (1.6666654611e-1f)) * z * x + x;
    const LanePair cosX = ((broadcast (2.443315711809948e-5f) * z - broadcast (1.388731625493765e-3f)) * z
                           + broadcast (4.166664568298827e-2f)) * z * z
                          - broadcast (0.5f) * z + broadcast (1.0f);

    const LaneMask keep = (octant & 2) == 0;
    return sign * ((keep ? cosX : -sinX) / (keep ? sinX : cosX));
}
