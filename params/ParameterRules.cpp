/*
 * Implements the mappings between normalised values and physical quantities, each forward curve
 * paired with its inverse where one is needed. Most inverses clamp to 0..1; the gain inverse does
 * not.
 */
#include "ParameterRules.h"

#include <algorithm>
#include <cmath>

namespace ParameterRules
{
float gainDbForValue (float value) noexcept
{
    // A value of 0 gives -24 dB, 0.5 gives 0 dB and 1 gives +24 dB.
    return value * gainSpanDb + minGainDb;
}

float valueForGainDb (double gainDb) noexcept
{
    // +12 dB gives 0.75; a gain outside the range gives a value outside 0..1.
    return (float) ((gainDb - (double) minGainDb) / (double) gainSpanDb);
}

float valueForBitDepthCurve (float effectiveDepth) noexcept
{
    return std::sqrt (effectiveDepth);
}

float quantisationLevels (float effectiveDepth) noexcept
{
    const float depthSquared = effectiveDepth * effectiveDepth;
    const auto base = (float) (levelsBase + levelsSpan * (double) depthSquared);
    // At depth 0, the base 0.45 to the 18th, times 2^23, plus 1.5 comes to about 6.3 steps; at
    // depth 1, it comes to about 8388609.5 steps.
    return std::pow (base, levelsExponent) * levelsFullScale + levelsOffset;
}

float valueForBits (double bits) noexcept
{
    const auto levels = std::pow (2.0, bits);
    // The max keeps the base of the root from going negative when a bit count asks for fewer steps
    // than the offset of 1.5.
    const auto ratio = std::max (0.0, (levels - (double) levelsOffset) / (double) levelsFullScale);
    const auto depthSquared = std::clamp ((std::pow (ratio, 1.0 / (double) levelsExponent) - levelsBase) / levelsSpan, 0.0, 1.0);
    // depthSquared is value^4, so a double square root recovers the value.
    return (float) std::sqrt (std::sqrt (depthSquared));
}

float bitDepthFigure (float value) noexcept
{
    const float levels = quantisationLevels (bitDepthCurve (value));
    // The worked levels give log2(6.3) + 0.344, about 3.0 at the bottom, and about 23.34 at the
    // top before the jump.
    auto figure = (float) ((double) std::log2 (levels) + bitFigureOffset);

    if (figure > bitFigureTopFrom)
        figure = (float) ((double) figure + bitFigureTopJump);

    return figure;
}

float valueForBitDepthFigure (double figure) noexcept
{
    // Figures from just above 22 up to 22.7 all land on 22; higher figures lose the 0.7 first.
    const auto belowJump = figure > (double) bitFigureTopFrom ? std::max ((double) bitFigureTopFrom, figure - bitFigureTopJump)
                                                              : figure;
    return valueForBits (belowJump - bitFigureOffset);
}

float saturationExponent (float effectiveSaturation) noexcept
{
    // 0 gives an exponent of 1, which leaves samples unchanged; 1 gives 0.4.
    return (float) (1.0 - saturationExponentDepth * (double) effectiveSaturation);
}

float sampleRateCurve (float value) noexcept
{
    return std::pow (value, rateCurveExponent);
}

float valueForSampleRateCurve (float curved) noexcept
{
    return std::pow (curved, 1.0f / rateCurveExponent);
}

float valueForRateHz (double hz) noexcept
{
    // 250 Hz gives 0 and 96000 Hz gives 1; rates outside that range are clamped.
    const auto curved = std::clamp ((hz - (double) minRateHz) / (double) rateSpanHz, 0.0, 1.0);
    return (float) std::pow (curved, 1.0 / (double) rateCurveExponent);
}

float linkedSampleRate (float effectiveDepth) noexcept
{
    return std::pow (effectiveDepth, 3.0f);
}

float linkedJitter (float effectiveRate) noexcept
{
    return std::pow (1.0f - effectiveRate, 16.0f);
}

float linkedSaturation (float effectiveDepth) noexcept
{
    return (1.0f - effectiveDepth) * (1.0f - effectiveDepth);
}

FilterPosition filterPosition (float value) noexcept
{
    const auto precise = (double) value;

    if (precise < filterMildFrom)
        return FilterPosition::off;

    return precise > filterStrongAbove ? FilterPosition::strong : FilterPosition::mild;
}

float valueForFilterPosition (FilterPosition position) noexcept
{
    // Round-trips with filterPosition: 0.5 reads back as mild.
    return position == FilterPosition::off ? 0.0f : position == FilterPosition::mild ? 0.5f : 1.0f;
}
} // namespace ParameterRules
