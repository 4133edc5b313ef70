/*
 * Computes the effect sample by sample: gain, a power curve and rounding to a level count, an
 * optional low-pass, a jittered sample-and-hold rate reduction, a second optional low-pass, output
 * gain and a dry/wet blend. Each smoothed quantity moves from current toward target; updateTargets
 * sets targets over a block and next() steps once per sample. prepare sets the host rate and
 * clears filter and hold state.
 */
#include "ReferenceModel.h"

#include <algorithm>
#include <cmath>

ReferenceModel::ReferenceModel (const Values& initialValues)
{
    // updateTargets with one step followed by snapAll makes the initial values current at once
    // instead of ramping from these.
    inGain.current = inGain.target = 0.0f;
    outGain.current = outGain.target = 0.0f;
    power.current = power.target = 1.0f;
    mix.current = mix.target = 1.0f;
    exponent.current = exponent.target = 1.0f;
    levels.current = levels.target = 8388610.0;
    rate.current = rate.target = 44100.0f;
    preAmt.current = preAmt.target = 1.0f;
    postAmt.current = postAmt.target = 1.0f;
    preQ.current = preQ.target = 0.707f;
    postQ.current = postQ.target = 0.5f;

    updateTargets (initialValues, 1);
    snapAll();
}

void ReferenceModel::snapAll()
{
    inGain.snap(); outGain.snap(); power.snap(); mix.snap(); exponent.snap(); levels.snap();
    rate.snap(); preAmt.snap(); preQ.snap(); postAmt.snap(); postQ.snap();
}

void ReferenceModel::prepare (float sampleRate)
{
    hostRate = sampleRate;
    rate.set (std::min (hostRate, rate.target), 1);
    held[0] = held[1] = 0.0f;
    holdCounter = 0.0f;
    pre = {};
    post = {};
    snapAll();
}

void ReferenceModel::updateTargets (const Values& p, int n)
{
    // 0..1 maps to -24..24, e.g. 0.5 gives 0 and 1.0 gives 24.
    inGain.set (p[0] * 48 - 24, n);
    outGain.set (p[1] * 48 - 24, n);
    power.set (p[3], n);
    mix.set (p[2], n);

    float bd = p[4] * p[4];
    // A switch above 0.5 derives the value from bd; e.g. p[4] = 0.5 gives bd 0.25, so a linked sr
    // is 0.015625.
    float sr = p[12] > 0.5f ? powf (bd, 3) : powf (p[6], 5);
    float jit = p[10] > 0.5f ? powf (1 - sr, 16) : p[7];
    float sat = p[11] > 0.5f ? (1 - bd) * (1 - bd) : p[5];

    exponent.set ((float) (1 - 0.6 * sat), n);
    float bdSquared = bd * bd;
    float base = (float) (0.45 + 0.55 * bdSquared);
    float levelsValue = powf (base, 18) * 8388608.0f + 1.5f;
    levels.set ((double) levelsValue, n);
    jitter = jit;
    // sr spans 250..96000, capped at the host rate: sr 1 at 44100 gives 44100.
    rate.set (std::min (hostRate, sr * 95750 + 250), n);

    double v = p[8];
    // Below 0.33 the blend drops to 0 and Q keeps its old target; up to 0.66 gives Q 0.707, above
    // gives 3.0.
    if (! (v < 0.33)) { preQ.set (v > 0.66 ? 3.0f : 0.707f, n); preAmt.set (1, n); }
    else preAmt.set (0, n);

    v = p[9];
    if (! (v < 0.33)) { postQ.set (v > 0.66 ? 2.5f : 0.5f, n); postAmt.set (1, n); }
    else postAmt.set (0, n);
}

void ReferenceModel::Biquad::setLowPass (float fc, float q, float fs)
{
    // Numerator and denominator coefficients both sum to 4*c1, so the gain at DC is 1.
    float n = 1.0f / std::tan (3.14159265358979323846f * fc / fs);
    float k = (1.0f / q) * n;
    float nn = n * n;
    float c1 = 1.0f / (k + 1.0f + nn);
    b0 = c1;
    b1 = c1 + c1;
    b2 = c1;
    a1 = (1.0f - nn) * b1;
    a2 = (1.0f - k + nn) * c1;
}

float ReferenceModel::Biquad::process (int lane, float in)
{
    float out = s1[lane] + b0 * in;
    s1[lane] = b1 * in - a1 * out + s2[lane];
    s2[lane] = b2 * in - a2 * out;
    return out;
}

void ReferenceModel::processBlock (const Values& values, float* const* channels, int numChannels, int numSamples)
{
    updateTargets (values, numSamples);

    float in[2] = { 0, 0 };

    for (int i = 0; i < numSamples; ++i)
    {
        float pw = power.next();
        float gIn = std::exp (inGain.next() * pw * 0.115129255f);
        float gOut = std::exp (outGain.next() * pw * 0.115129255f);
        float m = mix.next();

        // Mono input leaves in[1] at 0; both lanes are still processed.
        for (int c = 0; c < std::min (numChannels, 2); ++c)
            in[c] = channels[c][i];

        float e = exponent.next();
        float s[2] = { gIn * in[0], gIn * in[1] };
        float L = (float) levels.next();

        float q[2];
        for (int c = 0; c < 2; ++c)
        {
            if (L < 22000 && std::fabs (s[c]) < 1e-6f)
                s[c] = 0;
            if (s[c] < 0)
                s[c] = -powf (std::fabs (s[c]), e);
            else if (s[c] > 0)
                s[c] = powf (s[c], e);
            // Rounds up to a multiple of 1/L; with L 4, 0.3 becomes 0.5 and -0.3 becomes -0.25.
            q[c] = std::ceil (s[c] * L) / L;
        }

        float r = rate.next();
        float pa = preAmt.next();
        float qa = postAmt.next();
        float pq = preQ.next();
        float qq = postQ.next();
        // E.g. r 22050 at host 44100 gives fc 11025, inside the 20 Hz and 20000 limits.
        float fc = std::min (std::min (20000.0f, 0.49f * hostRate), std::max (20.0f, 0.5f * r));
        float ratio = r / hostRate;

        pre.setLowPass (fc, pq, hostRate);
        float yPre[2] = { pre.process (0, q[0]), pre.process (1, q[1]) };
        float wet = pw * m;
        post.setLowPass (fc, qq, hostRate);

        // Ratio 0.5 with jitter 0 adds 1.0 per refill, so held values change every second sample
        // once settled.
        holdCounter -= ratio;
        if (! (holdCounter > 0))
        {
            for (int c = 0; c < 2; ++c)
                held[c] = (1 - pa) * q[c] + pa * yPre[c];

            // A xorshift step gives u in -1..1; each refill adds between 1 - jitter and 1 until
            // the counter is positive.
            do
            {
                uint32_t t = x ^ (x << 11);
                x = y; y = z; z = w;
                w = w ^ (w >> 19) ^ t ^ (t >> 8);
                float u = (float) (w & 0xFFFFFF) * 2 / 16777215 - 1;
                holdCounter = (float) ((double) holdCounter + (1.0 - (double) jitter * ((double) u * 0.5 + 0.5)));
            }
            while (! (holdCounter > 0));
        }

        for (int c = 0; c < 2; ++c)
        {
            float yPost = post.process (c, held[c]);
            float p = (1 - qa) * held[c] + qa * yPost;
            float out = wet * (gOut * p) + (1 - wet) * in[c];
            peaks[c] = std::max (peaks[c], std::fabs (out));

            if (c < numChannels)
                channels[c][i] = out;
        }
    }
}
