#pragma once

#include <cmath>

/** The bit crusher's two curves on a sample: the chain runs the audio through them and the
    window's waveform draws a sine through them, so what is drawn is what is heard. */
namespace CrusherCurves
{
    /** The power-law saturation that keeps the sign; zero (and NaN) pass unchanged. */
    inline float saturate (float sample, float exponent) noexcept
    {
        if (sample < 0.0f)
            return -std::pow (-sample, exponent);

        if (sample > 0.0f)
            return std::pow (sample, exponent);

        return sample;
    }

    /** Quantises upwards onto levels steps per unit, so a quiet positive signal still reaches
        one full step. Samples is one float or a register of them, with roundUp its ceiling. */
    template <typename Samples, typename RoundUp>
    Samples quantiseUp (Samples samples, Samples levels, RoundUp roundUp) noexcept
    {
        return roundUp (samples * levels) / levels;
    }

    inline float quantiseUp (float sample, float levels) noexcept
    {
        return quantiseUp (sample, levels, [] (float x) { return std::ceil (x); });
    }
} // namespace CrusherCurves
