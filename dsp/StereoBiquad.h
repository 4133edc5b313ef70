#pragma once

#include "LanePair.h"

/** One second-order low-pass section run on two lanes side by side
    (transposed direct form II, single precision).
*/
class StereoBiquad
{
public:
    /** The section's coefficients (a0 is 1), the same for both lanes. */
    struct Coefficients
    {
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    };

    /** Designs a low-pass at fc with quality q for the given sample rate. */
    void setLowPass (float fc, float q, float sampleRate) noexcept;

    /** Designs four low-passes at once, lane by lane, from the cotangents of (pi * fc / sampleRate)
        and the reciprocals of the Qs: for two filters at one moment, or one filter at four. */
    static void designLowPasses (LanePair cotangents, LanePair inverseQs, Coefficients* designs) noexcept
    {
        const LanePair one = broadcast (1.0f);
        const LanePair k = inverseQs * cotangents;
        const LanePair squared = cotangents * cotangents;
        const LanePair c1 = one / (k + one + squared);
        const LanePair b1 = c1 + c1;
        const LanePair a1 = (one - squared) * b1;
        const LanePair a2 = (one - k + squared) * c1;

        for (int i = 0; i < 4; ++i)
            designs[i] = { c1[i], b1[i], c1[i], a1[i], a2[i] };
    }

    void setCoefficients (const Coefficients& newCoefficients) noexcept { coefficients = newCoefficients; }

    /** Filters both lanes at once. */
    LanePair process (LanePair x) noexcept
    {
        const LanePair y = s1 + broadcast (coefficients.b0) * x;
        s1 = broadcast (coefficients.b1) * x - broadcast (coefficients.a1) * y + s2;
        s2 = broadcast (coefficients.b2) * x - broadcast (coefficients.a2) * y;
        return y;
    }

    void reset() noexcept;

    /** Clears the state if a non-finite sample has poisoned it; returns true if it did. */
    bool recoverFromNonFinite() noexcept;

private:
    Coefficients coefficients;
    LanePair s1 {}, s2 {};
};
