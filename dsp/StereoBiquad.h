#pragma once

#include "LanePair.h"

/** One second-order low-pass section run on two lanes side by side
    (transposed direct form II, single precision).
*/
class StereoBiquad
{
public:
    /** Designs a low-pass at fc with quality q for the given sample rate. */
    void setLowPass (float fc, float q, float sampleRate) noexcept;

    /** The same design from a precomputed cotangent of (pi * fc / sampleRate), so both filters
        of the chain share one trigonometric evaluation per sample. */
    void setLowPassFromCotangent (float cotangent, float q) noexcept
    {
        setLowPassPair (*this, 1.0f / q, *this, 1.0f / q, cotangent);
    }

    /** Designs two filters at the same cutoff at once, from the reciprocals of their Qs:
        both designs share their arithmetic, lane by lane. */
    static void setLowPassPair (StereoBiquad& first, float firstInverseQ,
                                StereoBiquad& second, float secondInverseQ, float cotangent) noexcept
    {
        const LanePair k = LanePair { firstInverseQ, secondInverseQ, 0.0f, 0.0f } * broadcast (cotangent);
        const float nn = cotangent * cotangent;
        const LanePair c1 = broadcast (1.0f) / (k + broadcast (1.0f) + broadcast (nn));
        const LanePair b1 = c1 + c1;
        const LanePair a1 = broadcast (1.0f - nn) * b1;
        const LanePair a2 = (broadcast (1.0f) - k + broadcast (nn)) * c1;

        first.setCoefficients (c1[0], b1[0], c1[0], a1[0], a2[0]);
        second.setCoefficients (c1[1], b1[1], c1[1], a1[1], a2[1]);
    }

    /** Filters both lanes at once. */
    LanePair process (LanePair x) noexcept
    {
        const LanePair y = s1 + broadcast (b0) * x;
        s1 = broadcast (b1) * x - broadcast (a1) * y + s2;
        s2 = broadcast (b2) * x - broadcast (a2) * y;
        return y;
    }

    float processLane (int lane, float x) noexcept
    {
        const float y = s1[lane] + b0 * x;
        s1[lane] = b1 * x - a1 * y + s2[lane];
        s2[lane] = b2 * x - a2 * y;
        return y;
    }

    void reset() noexcept;

    /** Clears the state if a non-finite sample has poisoned it; returns true if it did. */
    bool recoverFromNonFinite() noexcept;

    float getState1 (int lane) const noexcept { return s1[lane]; }
    float getState2 (int lane) const noexcept { return s2[lane]; }

private:
    void setCoefficients (float newB0, float newB1, float newB2, float newA1, float newA2) noexcept
    {
        b0 = newB0;
        b1 = newB1;
        b2 = newB2;
        a1 = newA1;
        a2 = newA2;
    }

    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    LanePair s1 {}, s2 {};
};
