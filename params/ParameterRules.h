#pragma once

/** What each parameter's normalised value means, and the way back.

    The host sees every parameter from 0 to 1; these are the only places where a value turns
    into decibels, hertz, quantiser steps or a filter position. The processor, the editor's
    read-outs and waveform, the factory-bank generator, the render tool and the tests all call
    them, so a curve changed here changes everywhere at once. Free of any framework type.
*/
namespace ParameterRules
{
    //==============================================================================
    // Input and Output Gain: a straight decibel scale.
    constexpr float minGainDb = -24.0f;
    constexpr float gainSpanDb = 48.0f;

    float gainDbForValue (float value) noexcept;

    /** The value for a gain in dB (outside 0..1 for a gain outside the range). */
    float valueForGainDb (double gainDb) noexcept;

    //==============================================================================
    // Two-state switches (the links, and Power in the window): "on" strictly above one half.
    constexpr float switchOnAbove = 0.5f;

    inline bool isSwitchOn (float value) noexcept { return value > switchOnAbove; }

    //==============================================================================
    // Bit Depth: the knob's value squared is the effective depth, which sets the number of
    // quantiser steps per unit, levels = (base + span * depth^2)^exponent * fullScale + offset.
    constexpr double levelsBase = 0.45;
    constexpr double levelsSpan = 0.55;
    constexpr float levelsExponent = 18.0f;
    constexpr float levelsFullScale = 8388608.0f; // 2^23
    constexpr float levelsOffset = 1.5f;

    /** The effective depth (0..1) of a Bit Depth value. */
    inline float bitDepthCurve (float value) noexcept { return value * value; }

    /** The inverse of bitDepthCurve, for values stored as effective depths. */
    float valueForBitDepthCurve (float effectiveDepth) noexcept;

    /** Quantiser steps per unit for an effective depth, with the crusher's own precision:
        the square is a float product, base plus span is a double sum, the rest is float. */
    float quantisationLevels (float effectiveDepth) noexcept;

    /** The Bit Depth value whose quantiser has 2^bits steps, limited to the range. */
    float valueForBits (double bits) noexcept;

    /** The bit depth the window and the host show for a Bit Depth value: log2 of the steps
        plus a little, so the bottom reads 3 bits; above 22 it gains 0.7, so the top reads 24. */
    constexpr double bitFigureOffset = 0.344;
    constexpr float bitFigureTopFrom = 22.0f;
    constexpr double bitFigureTopJump = 0.7;

    float bitDepthFigure (float value) noexcept;

    /** The Bit Depth value that shows a figure, limited to the range. Figures inside the top
        jump (22 to 22.7) are never shown; they land where the jump starts. */
    float valueForBitDepthFigure (double figure) noexcept;

    //==============================================================================
    // Saturation: the exponent of the sign-keeping power curve.
    constexpr double saturationExponentDepth = 0.6;

    float saturationExponent (float effectiveSaturation) noexcept;

    //==============================================================================
    // Sample Rate: the knob's value to the fifth power is the effective rate value, which
    // spreads linearly from minRateHz to maxRateHz.
    constexpr float rateCurveExponent = 5.0f;
    constexpr float minRateHz = 250.0f;
    constexpr float maxRateHz = 96000.0f;
    constexpr float rateSpanHz = maxRateHz - minRateHz;

    float sampleRateCurve (float value) noexcept;

    /** The inverse of sampleRateCurve (single precision, as the editor and old presets use it). */
    float valueForSampleRateCurve (float curved) noexcept;

    /** The hold rate in Hz for an effective rate value (before the host's own rate limits it). */
    inline float rateHzForCurve (float curved) noexcept { return curved * rateSpanHz + minRateHz; }

    /** The Sample Rate value for a rate in Hz, limited to the range (double precision). */
    float valueForRateHz (double hz) noexcept;

    //==============================================================================
    // The links' own curves, from the effective values they follow.
    float linkedSampleRate (float effectiveDepth) noexcept;  // depth^3
    float linkedJitter (float effectiveRate) noexcept;       // (1 - rate)^16
    float linkedSaturation (float effectiveDepth) noexcept;  // (1 - depth)^2

    //==============================================================================
    // LP (pre) and LP (post): three positions. Compared in double, so the float nearest 0.33
    // already counts as mild and the float nearest 0.66 as strong.
    enum class FilterPosition { off, mild, strong };

    constexpr double filterMildFrom = 0.33;
    constexpr double filterStrongAbove = 0.66;

    FilterPosition filterPosition (float value) noexcept;

    /** The value a switch stores for a position: 0, 0.5 or 1. */
    float valueForFilterPosition (FilterPosition position) noexcept;

    constexpr float preFilterMildQ = 0.707f;
    constexpr float preFilterStrongQ = 3.0f;
    constexpr float postFilterMildQ = 0.5f;
    constexpr float postFilterStrongQ = 2.5f;
} // namespace ParameterRules
