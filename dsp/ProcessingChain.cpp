#include "ProcessingChain.h"
#include "FastTrig.h"
#include "JitterRandom.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float decibelsToNepers = 0.115129255f; // ln(10) / 20
constexpr float pi = 3.14159265358979323846f;
constexpr float gateLevelLimit = 22000.0f;
constexpr float gateThreshold = 1.0e-6f;

constexpr float minCutoff = 20.0f;
constexpr float maxCutoff = 20000.0f;

// The filters follow half the hold rate, within the audible range, but always a little below
// half the host's rate: at that half the design's cotangent is zero, and its single-precision
// rounding can put the poles outside the unit circle. At very low host rates the ceiling wins
// over the 20 Hz floor.
constexpr float maxCutoffShareOfHostRate = 0.49f;

float cutoffCeiling (float hostRate) noexcept
{
    return std::min (maxCutoff, maxCutoffShareOfHostRate * hostRate);
}

float cutoffForRate (float rate, float ceiling) noexcept
{
    return std::min (ceiling, std::max (minCutoff, 0.5f * rate));
}

LanePair cutoffForRate (LanePair rate, LanePair ceiling) noexcept
{
    const LanePair half = broadcast (0.5f) * rate;
    const LanePair floored = broadcast (minCutoff) < half ? half : broadcast (minCutoff);
    return floored < ceiling ? floored : ceiling;
}

LanePair loadFour (const float* values) noexcept
{
    LanePair four;
    std::memcpy (&four, values, sizeof (four));
    return four;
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
    jitter = t.jitter > 0.0f ? std::min (t.jitter, maxJitter) : 0.0f;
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

namespace
{
/** What the passes over one chunk of a block hand to each other. */
struct Chunk
{
    static constexpr int capacity = 64;

    int length = 0;
    LanePair input[capacity];
    float crushed[2 * capacity + 2]; // both lanes, interleaved, sample after sample
    float inputGain[capacity], outputGain[capacity], wet[capacity];
    float exponent[capacity], levels[capacity + 1];
    float ratio[capacity], preAmount[capacity], postAmount[capacity];
    float rate[capacity + 3], preQ[capacity + 3], postQ[capacity + 3]; // room to design four at a time
    StereoBiquad::Coefficients preCoefficients[capacity + 3], postCoefficients[capacity + 3];
};
} // namespace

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

    const float stillInputGain = std::exp (r.inputGain.getTarget() * r.power.getTarget() * decibelsToNepers);
    const float stillOutputGain = std::exp (r.outputGain.getTarget() * r.power.getTarget() * decibelsToNepers);
    const float stillRatio = r.rate.getTarget() / fs;
    const float ceiling = cutoffCeiling (fs);
    const float stillCotangent = fastCotangent (pi * cutoffForRate (r.rate.getTarget(), ceiling) / fs);
    const float stillInversePreQ = 1.0f / r.preQ.getTarget();
    const float stillInversePostQ = 1.0f / r.postQ.getTarget();

    StereoBiquad::Coefficients stillDesigns[4];
    StereoBiquad::designLowPasses (broadcast (stillCotangent),
                                   LanePair { stillInversePreQ, stillInversePostQ, stillInversePreQ, stillInversePostQ },
                                   stillDesigns);
    pre.setCoefficients (stillDesigns[0]);
    post.setCoefficients (stillDesigns[1]);

    LanePair peak { peaks[0], peaks[1], 0.0f, 0.0f };

    // Each chunk runs in passes: everything that does not depend on the recursive filters and the
    // hold first (library calls, divisions), sample by sample but free to overlap, then the
    // recursion itself with nothing else left to wait for.
    Chunk chunk;

    for (int chunkStart = 0; chunkStart < numSamples; chunkStart += Chunk::capacity)
    {
        const int length = std::min (Chunk::capacity, numSamples - chunkStart);
        chunk.length = length;

        // Gains and wet share.
        for (int n = 0; n < length; ++n)
        {
            const float power = r.power.getNext();
            const float inDb = r.inputGain.getNext();
            const float outDb = r.outputGain.getNext();

            chunk.inputGain[n] = gainsMove ? std::exp (inDb * power * decibelsToNepers) : stillInputGain;
            chunk.outputGain[n] = gainsMove ? std::exp (outDb * power * decibelsToNepers) : stillOutputGain;
            chunk.wet[n] = power * r.mix.getNext();
        }

        // Input gain and the gate.
        bool anySaturation = false;

        for (int n = 0; n < length; ++n)
        {
            const int i = chunkStart + n;
            const LanePair x { left[i], numLanes > 1 ? right[i] : 0.0f, 0.0f, 0.0f };
            chunk.input[n] = x;

            chunk.exponent[n] = r.saturationExponent.getNext();
            anySaturation = anySaturation || chunk.exponent[n] != 1.0f;

            const auto levels = (float) r.quantisationLevels.getNext();
            chunk.levels[n] = levels;

            LanePair s = broadcast (chunk.inputGain[n]) * x;

            if (levels < gateLevelLimit)
                s = absLanes (s) < broadcast (gateThreshold) ? broadcast (0.0f) : s;

            chunk.crushed[2 * n] = s[0];
            chunk.crushed[2 * n + 1] = s[1];
        }

        // The power curve.
        if (anySaturation)
            for (int n = 0; n < length; ++n)
                if (chunk.exponent[n] != 1.0f) // a power of exactly one is the identity
                    for (int lane = 0; lane < numLanes; ++lane)
                        chunk.crushed[2 * n + lane] = saturate (chunk.crushed[2 * n + lane], chunk.exponent[n]);

        // Quantise upwards, so a quiet positive signal still reaches one full step; two samples
        // share a register.
        chunk.levels[length] = 1.0f;
        chunk.crushed[2 * length] = chunk.crushed[2 * length + 1] = 0.0f;

        for (int n = 0; n < length; n += 2)
        {
            LanePair pair;
            std::memcpy (&pair, chunk.crushed + 2 * n, sizeof (pair));
            const LanePair levels { chunk.levels[n], chunk.levels[n], chunk.levels[n + 1], chunk.levels[n + 1] };
            pair = ceilLanes (pair * levels) / levels;
            std::memcpy (chunk.crushed + 2 * n, &pair, sizeof (pair));
        }

        // The rate, the filter amounts and, while they move, the filter designs, four at a time.
        for (int n = 0; n < length; ++n)
        {
            chunk.rate[n] = r.rate.getNext();
            chunk.preAmount[n] = r.preAmount.getNext();
            chunk.postAmount[n] = r.postAmount.getNext();
            chunk.preQ[n] = r.preQ.getNext();
            chunk.postQ[n] = r.postQ.getNext();
            chunk.ratio[n] = rateMoves ? chunk.rate[n] / fs : stillRatio;
        }

        if (filtersMove)
        {
            for (int n = length; n < length + 3; ++n)
            {
                chunk.rate[n] = chunk.rate[length - 1];
                chunk.preQ[n] = chunk.preQ[length - 1];
                chunk.postQ[n] = chunk.postQ[length - 1];
            }

            for (int n = 0; n < length; n += 4)
            {
                const LanePair cotangents = rateMoves ? fastCotangent (broadcast (pi) * cutoffForRate (loadFour (chunk.rate + n), broadcast (ceiling)) / broadcast (fs))
                                                      : broadcast (stillCotangent);
                const LanePair inversePreQs = qualitiesMove ? broadcast (1.0f) / loadFour (chunk.preQ + n) : broadcast (stillInversePreQ);
                const LanePair inversePostQs = qualitiesMove ? broadcast (1.0f) / loadFour (chunk.postQ + n) : broadcast (stillInversePostQ);

                StereoBiquad::designLowPasses (cotangents, inversePreQs, chunk.preCoefficients + n);
                StereoBiquad::designLowPasses (cotangents, inversePostQs, chunk.postCoefficients + n);
            }
        }

        // The recursion: pre filter, sample-and-hold, post filter, output.
        for (int n = 0; n < length; ++n)
        {
            if (filtersMove)
            {
                pre.setCoefficients (chunk.preCoefficients[n]);
                post.setCoefficients (chunk.postCoefficients[n]);
            }

            const LanePair q { chunk.crushed[2 * n], chunk.crushed[2 * n + 1], 0.0f, 0.0f };
            const LanePair yPre = pre.process (q);

            counter -= chunk.ratio[n];

            if (! (counter > 0.0f))
            {
                const float preAmount = chunk.preAmount[n];
                held = broadcast (1.0f - preAmount) * q + broadcast (preAmount) * yPre;

                do
                {
                    const float u = (float) (random.next() & 0xFFFFFFu) * 2.0f / 16777215.0f - 1.0f;
                    counter = (float) ((double) counter + (1.0 - (double) jit * ((double) u * 0.5 + 0.5)));
                }
                while (counter <= 0.0f);
            }

            const float postAmount = chunk.postAmount[n];
            const float wet = chunk.wet[n];
            const LanePair yPost = post.process (held);
            const LanePair p = broadcast (1.0f - postAmount) * held + broadcast (postAmount) * yPost;
            const LanePair out = broadcast (wet) * (broadcast (chunk.outputGain[n]) * p) + broadcast (1.0f - wet) * chunk.input[n];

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
