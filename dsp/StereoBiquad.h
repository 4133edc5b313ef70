#pragma once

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
        const float k = (1.0f / q) * cotangent;
        const float nn = cotangent * cotangent;
        const float c1 = 1.0f / (k + 1.0f + nn);
        b0 = c1;
        b1 = c1 + c1;
        b2 = c1;
        a1 = (1.0f - nn) * b1;
        a2 = (1.0f - k + nn) * c1;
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
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float s1[2] {}, s2[2] {};
};
