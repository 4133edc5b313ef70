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

    /** Designs two low-passes at the same cutoff at once, from the cotangent of
        (pi * fc / sampleRate) and the reciprocals of their Qs: both designs share their
        arithmetic, lane by lane. */
    static void designLowPassPair (float cotangent, float firstInverseQ, float secondInverseQ,
                                   Coefficients& first, Coefficients& second) noexcept
    {
        const LanePair k = LanePair { firstInverseQ, secondInverseQ, 0.0f, 0.0f } * broadcast (cotangent);
        const float nn = cotangent * cotangent;
        const LanePair c1 = broadcast (1.0f) / (k + broadcast (1.0f) + broadcast (nn));
        const LanePair b1 = c1 + c1;
        const LanePair a1 = broadcast (1.0f - nn) * b1;
        const LanePair a2 = (broadcast (1.0f) - k + broadcast (nn)) * c1;

        first = { c1[0], b1[0], c1[0], a1[0], a2[0] };
        second = { c1[1], b1[1], c1[1], a1[1], a2[1] };
    }

    void setCoefficients (const Coefficients& newCoefficients) noexcept { c = newCoefficients; }

    /** Filters both lanes at once. */
    LanePair process (LanePair x) noexcept
    {
        const LanePair y = s1 + broadcast (c.b0) * x;
        s1 = broadcast (c.b1) * x - broadcast (c.a1) * y + s2;
        s2 = broadcast (c.b2) * x - broadcast (c.a2) * y;
        return y;
    }

    float processLane (int lane, float x) noexcept
    {
        const float y = s1[lane] + c.b0 * x;
        s1[lane] = c.b1 * x - c.a1 * y + s2[lane];
        s2[lane] = c.b2 * x - c.a2 * y;
        return y;
    }

    void reset() noexcept;

    /** Clears the state if a non-finite sample has poisoned it; returns true if it did. */
    bool recoverFromNonFinite() noexcept;

    float getState1 (int lane) const noexcept { return s1[lane]; }
    float getState2 (int lane) const noexcept { return s2[lane]; }

private:
    Coefficients c;
    LanePair s1 {}, s2 {};
};
