#pragma once

#include <array>
#include <cstdint>

/** A deliberately plain, literal model of the effect: every block and sample step evaluated
    in the written order and precision, with a library tangent in the filter design. The
    product's optimised chain must match it. */
class ReferenceModel
{
public:
    using Values = std::array<float, 13>;

    explicit ReferenceModel (const Values& initialValues);

    void prepare (float sampleRate);

    /** Processes one block in place; values are the thirteen normalised parameters for it. */
    void processBlock (const Values& values, float* const* channels, int numChannels, int numSamples);

    float peaks[2] { 1.0e-5f, 1.0e-5f };

private:
    template <typename T>
    struct Ramp
    {
        T current {}, target {}, step {};
        int countdown = 0;

        void set (T t, int n)
        {
            if (t != target)
            {
                target = t;
                if (n <= 0) { current = t; countdown = 0; step = 0; return; }
                countdown = n;
                step = (target - current) / (T) n;
            }
        }

        T next()
        {
            if (countdown <= 0)
                return target;
            --countdown;
            current += step;
            return current;
        }

        void snap() { current = target; countdown = 0; }
    };

    struct Biquad
    {
        float b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        float s1[2] {}, s2[2] {};

        void setLowPass (float fc, float q, float fs);
        float process (int lane, float x);
    };

    void updateTargets (const Values& p, int numSamples);
    void snapAll();

    Ramp<float> inGain, outGain, power, mix, exponent, rate, preAmt, preQ, postAmt, postQ;
    Ramp<double> levels;
    float jitter = 0.0f, hostRate = 44100.0f;
    float held[2] {};
    float holdCounter = 0.0f;
    Biquad pre, post;
    uint32_t x = 123456789u, y = 362436069u, z = 521288629u, w = 88675123u;
};
