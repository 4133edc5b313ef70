#pragma once

#include <cstdint>

/** The two audio lanes (left or mono, right) side by side in one SIMD register; the upper two
    slots stay zero. Every operation is the lane-wise IEEE operation of the scalar code, so both
    lanes are computed together with bit-identical results. */
using LanePair = float __attribute__ ((vector_size (16)));
using LaneMask = int32_t __attribute__ ((vector_size (16)));

inline LanePair broadcast (float value) noexcept
{
    return LanePair { value, value, value, value };
}

inline LanePair absLanes (LanePair v) noexcept
{
    return (LanePair) ((LaneMask) v & 0x7fffffff);
}

/** ceil() per lane, signed zeros included (ceil (-0.5) is -0). */
inline LanePair ceilLanes (LanePair v) noexcept
{
    const auto bits = (LaneMask) v;
    const LaneMask sign = bits & (int32_t) 0x80000000u;

    // Magnitudes from 2^23 up are whole already; NaN and infinity pass unchanged too.
    const LaneMask fractional = absLanes (v) < broadcast (8388608.0f);
    const LanePair inRange = fractional ? v : broadcast (0.0f);

    auto whole = __builtin_convertvector (__builtin_convertvector (inRange, LaneMask), LanePair);
    whole = whole < inRange ? whole + broadcast (1.0f) : whole;
    whole = (LanePair) ((LaneMask) whole | sign);

    return fractional ? whole : v;
}

/** max (peak, magnitude) that keeps the peak when the magnitude is NaN. */
inline LanePair peakLanes (LanePair peak, LanePair magnitude) noexcept
{
    return magnitude > peak ? magnitude : peak;
}
