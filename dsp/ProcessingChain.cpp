#include "ProcessingChain.h"
#include "FastTrig.h"
#include "JitterRandom.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float decibelsToNepers = 0.115129255f; // ln(10) / 20
constexpr float pi = 3.14159265358979323846f;
constexpr float gateLevelLimit = 22000.0f;
constexpr float gateThreshold = 1.0e-6f;

float cutoffForRate (float rate) noexcept
{
    return std::max (20.0f, std::min (20000.0f, 0.5f * rate));
}

// Power-law curve that keeps the sign; zero (and NaN) pass unchanged.
float saturate (float s, float exponent) noexcept
{
    if (s < 0.0f)
        return -std::pow (-s, exponent);

    if (s > 0.0f)
        return std::pow (s, exponent);

    return s;
}

// Quantise upwards, so a quiet positive signal still reaches one full step.
LanePair quantise (LanePair s, float levels) noexcept
{
    const auto l = broadcast (levels);
    return ceilLanes (s * l) / l;
}
} // namespace

ProcessingChain::ProcessingChain() noexcept = default;

void ProcessingChain::resetSignalState() noexcept
{
    heldSample[0] = heldSample[1] = 0.0f;
    holdCounter = 0.0f;
    preFilter.reset();
    postFilter.reset();
}

void ProcessingChain::prepare (float sampleRate) noexcept
{
    hostRate = sampleRate;
    ramps.rate.setTarget (std::min (hostRate, ramps.rate.getTarget()), 1);
    resetSignalState();
    snapToTargets();
}

void ProcessingChain::setTargets (const ChainTargets& t, int numSamples) noexcept
{
    ramps.inputGain.setTarget (t.inputGainDb, numSamples);
    ramps.outputGain.setTarget (t.outputGainDb, numSamples);
    ramps.power.setTarget (t.power, numSamples);
    ramps.mix.setTarget (t.mix, numSamples);
    ramps.saturationExponent.setTarget (t.saturationExponent, numSamples);
    ramps.quantisationLevels.setTarget (t.quantisationLevels, numSamples);
    jitter = t.jitter;
    ramps.rate.setTarget (t.rateHz, numSamples);

    auto setFilter = [numSamples] (const ChainTargets::LowPass& f, LinearRamp<float>& amount, LinearRamp<float>& q)
    {
        if (f.on)
            q.setTarget (f.q, numSamples);

        amount.setTarget (f.on ? 1.0f : 0.0f, numSamples);
    };

    setFilter (t.preFilter, ramps.preAmount, ramps.preQ);
    setFilter (t.postFilter, ramps.postAmount, ramps.postQ);
}

void ProcessingChain::snapToTargets() noexcept
{
    for (auto* r : { &ramps.rate, &ramps.preAmount, &ramps.preQ, &ramps.postAmount, &ramps.postQ,
                     &ramps.saturationExponent, &ramps.inputGain, &ramps.outputGain, &ramps.mix, &ramps.power })
        r->snapToTarget();

    ramps.quantisationLevels.snapToTarget();
}

void ProcessingChain::process (float* const* channels, int numLanes, int numSamples, float* peaks) noexcept
{
    if (numLanes >= 2)
        processLanes<2> (channels, numSamples, peaks);
    else
        processLanes<1> (channels, numSamples, peaks);

    // A non-finite input sample would otherwise keep the recursive filters at NaN for good.
    preFilter.recoverFromNonFinite();
    postFilter.recoverFromNonFinite();
}

template <int numLanes>
void ProcessingChain::processLanes (float* const* channels, int numSamples, float* peaks) noexcept
{
    // The state lives in locals for the block: the output stores could otherwise alias it and
    // force every value to be reloaded from memory on every sample.
    auto r = ramps;
    auto pre = preFilter;
    auto post = postFilter;
    LanePair held { heldSample[0], heldSample[1], 0.0f, 0.0f };
    float counter = holdCounter;
    const float jit = jitter;
    const float fs = hostRate;
    auto& random = getJitterRandom();

    float* const left = channels[0];
    float* const right = numLanes > 1 ? channels[1] : nullptr;

    // Work that cannot change while its ramps are idle is done once per block; the per-sample
    // values are then exactly what the per-sample evaluation would give.
    const bool gainsMove = r.inputGain.isRamping() || r.outputGain.isRamping() || r.power.isRamping();
    const bool rateMoves = r.rate.isRamping();
    const bool qualitiesMove = r.preQ.isRamping() || r.postQ.isRamping();
    const bool filtersMove = rateMoves || qualitiesMove;

    float gIn = std::exp (r.inputGain.getTarget() * r.power.getTarget() * decibelsToNepers);
    float gOut = std::exp (r.outputGain.getTarget() * r.power.getTarget() * decibelsToNepers);
    float ratio = r.rate.getTarget() / fs;
    float cotangent = fastCotangent (pi * cutoffForRate (r.rate.getTarget()) / fs);
    float inversePreQ = 1.0f / r.preQ.getTarget();
    float inversePostQ = 1.0f / r.postQ.getTarget();
    StereoBiquad::setLowPassPair (pre, inversePreQ, post, inversePostQ, cotangent);

    LanePair peak { peaks[0], peaks[1], 0.0f, 0.0f };

    // Two passes per chunk: the crushing stages first, then the filters and the hold. The
    // crusher's power calls then do not force the filters' state out of registers.
    constexpr int chunkSize = 64;
    LanePair chunkInput[chunkSize], chunkCrushed[chunkSize];
    float chunkOutputGain[chunkSize], chunkWet[chunkSize];

    for (int chunkStart = 0; chunkStart < numSamples; chunkStart += chunkSize)
    {
        const int chunkLength = std::min (chunkSize, numSamples - chunkStart);

        for (int n = 0; n < chunkLength; ++n)
        {
            const int i = chunkStart + n;
            const float power = r.power.getNext();
            const float inDb = r.inputGain.getNext();
            const float outDb = r.outputGain.getNext();

            if (gainsMove)
            {
                gIn = std::exp (inDb * power * decibelsToNepers);
                gOut = std::exp (outDb * power * decibelsToNepers);
            }

            chunkOutputGain[n] = gOut;
            chunkWet[n] = power * r.mix.getNext();

            const LanePair x { left[i], numLanes > 1 ? right[i] : 0.0f, 0.0f, 0.0f };
            chunkInput[n] = x;

            const float exponent = r.saturationExponent.getNext();
            const auto levels = (float) r.quantisationLevels.getNext();

            LanePair s = broadcast (gIn) * x;

            if (levels < gateLevelLimit)
                s = absLanes (s) < broadcast (gateThreshold) ? broadcast (0.0f) : s;

            if (exponent != 1.0f) // a power of exactly one is the identity
                for (int lane = 0; lane < numLanes; ++lane)
                    s[lane] = saturate (s[lane], exponent);

            chunkCrushed[n] = quantise (s, levels);
        }

        for (int n = 0; n < chunkLength; ++n)
        {
            const float rate = r.rate.getNext();
            const float preAmount = r.preAmount.getNext();
            const float postAmount = r.postAmount.getNext();
            const float preQ = r.preQ.getNext();
            const float postQ = r.postQ.getNext();

            if (filtersMove)
            {
                if (rateMoves)
                {
                    ratio = rate / fs;
                    cotangent = fastCotangent (pi * cutoffForRate (rate) / fs);
                }

                if (qualitiesMove)
                {
                    inversePreQ = 1.0f / preQ;
                    inversePostQ = 1.0f / postQ;
                }

                StereoBiquad::setLowPassPair (pre, inversePreQ, post, inversePostQ, cotangent);
            }

            const LanePair q = chunkCrushed[n];
            const LanePair yPre = pre.process (q);

            counter -= ratio;

            if (! (counter > 0.0f))
            {
                held = broadcast (1.0f - preAmount) * q + broadcast (preAmount) * yPre;

                do
                {
                    const float u = (float) (random.next() & 0xFFFFFFu) * 2.0f / 16777215.0f - 1.0f;
                    counter = (float) ((double) counter + (1.0 - (double) jit * ((double) u * 0.5 + 0.5)));
                }
                while (counter <= 0.0f);
            }

            const float wet = chunkWet[n];
            const LanePair yPost = post.process (held);
            const LanePair p = broadcast (1.0f - postAmount) * held + broadcast (postAmount) * yPost;
            const LanePair out = broadcast (wet) * (broadcast (chunkOutputGain[n]) * p) + broadcast (1.0f - wet) * chunkInput[n];

            peak = peakLanes (peak, absLanes (out));

            const int i = chunkStart + n;
            left[i] = out[0];
            if (numLanes > 1)
                right[i] = out[1];
        }
    }

    ramps = r;
    preFilter = pre;
    postFilter = post;
    heldSample[0] = held[0];
    heldSample[1] = held[1];
    holdCounter = counter;
    peaks[0] = peak[0];
    peaks[1] = numLanes > 1 ? peak[1] : peaks[1]; // a mono layout leaves the right meter alone
}
