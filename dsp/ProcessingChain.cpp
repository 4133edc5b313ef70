#include "ProcessingChain.h"
#include "FastPower.h"
#include "FastTrig.h"
#include "JitterRandom.h"
#include "params/CrusherCurves.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float decibelsToNepers = 0.115129255f; // ln(10) / 20

// The gate silences what is quieter than its threshold, but only while the quantiser is coarse,
// below this many levels: there rounding upwards would lift a tiny positive residue to a
// whole, audible step.
constexpr float gatedBelowLevels = 22000.0f;
constexpr float gateThreshold = 1.0e-6f;

// Each jitter draw takes 24 random bits and spreads them evenly over -1 to 1.
constexpr uint32_t jitterDrawBits = 0xFFFFFFu;
constexpr float jitterDrawTop = 16777215.0f; // the largest draw, 2^24 - 1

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

float gainFactor (float gainDb, float power) noexcept
{
    return std::exp (gainDb * power * decibelsToNepers);
}

/** value == 1.0f, compared as bits: a float constant would take a register that every library
    call in the loops around it then has to save and restore. */
bool isExactlyOne (float value) noexcept
{
    uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits == 0x3f800000u;
}

/** One jitter draw, evenly spread from -1 to 1. */
float nextJitterDraw (XorShift128& random) noexcept
{
    return (float) (random.next() & jitterDrawBits) * 2.0f / jitterDrawTop - 1.0f;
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

void ProcessingChain::setTargets (const ChainTargets& targets, int numSamples) noexcept
{
    ramps.inputGain.setTarget (targets.inputGainDb, numSamples);
    ramps.outputGain.setTarget (targets.outputGainDb, numSamples);
    ramps.power.setTarget (targets.power, numSamples);
    ramps.mix.setTarget (targets.mix, numSamples);
    ramps.saturationExponent.setTarget (targets.saturationExponent, numSamples);
    ramps.quantisationLevels.setTarget (targets.quantisationLevels, numSamples);
    jitter = targets.jitter > 0.0f ? std::min (targets.jitter, maxJitter) : 0.0f;
    ramps.rate.setTarget (targets.rateHz, numSamples);

    auto setFilter = [numSamples] (const ChainTargets::LowPass& filter, LinearRamp<float>& amount, LinearRamp<float>& q)
    {
        if (filter.on)
            q.setTarget (filter.q, numSamples);

        amount.setTarget (filter.on ? 1.0f : 0.0f, numSamples);
    };

    setFilter (targets.preFilter, ramps.preAmount, ramps.preQ);
    setFilter (targets.postFilter, ramps.postAmount, ramps.postQ);
}

void ProcessingChain::snapToTargets() noexcept
{
    for (auto* ramp : { &ramps.rate, &ramps.preAmount, &ramps.preQ, &ramps.postAmount, &ramps.postQ,
                     &ramps.saturationExponent, &ramps.inputGain, &ramps.outputGain, &ramps.mix, &ramps.power })
        ramp->snapToTarget();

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
    // A chunk's start and length travel beside it, in registers: the byte copies into its
    // arrays could otherwise alias them and force a reload on every sample.
    static constexpr int capacity = 64;

    LanePair input[capacity];
    float crushed[2 * capacity + 6]; // both lanes, interleaved, sample after sample
    float inputGain[capacity], outputGain[capacity], wet[capacity];
    float exponent[capacity + 3], levels[capacity + 3]; // room to pad to a whole register
    float ratio[capacity], preAmount[capacity], postAmount[capacity];
    float rate[capacity + 3], preQ[capacity + 3], postQ[capacity + 3]; // room to design four at a time
    StereoBiquad::Coefficients preCoefficients[capacity + 3], postCoefficients[capacity + 3];
};

/** What a block works out once: which ramps move, and the values of those that are idle. The
    per-sample values are then exactly what the per-sample evaluation would give. */
struct BlockConstants
{
    bool gainsMove, exponentMoves, rateMoves, qualitiesMove, filtersMove;
    bool saturates; // the exponent moves, or is still and not exactly one
    float hostRate, cutoffCeiling;
    float inputGain, outputGain, ratio, cotangent, inversePreQ, inversePostQ;
    float jitter;
};

/** What the recursion carries from sample to sample, and from chunk to chunk. */
struct Recursion
{
    StereoBiquad pre, post;
    LanePair held;
    float counter;
    LanePair peak;
};
} // namespace

struct ProcessingChain::Passes
{
    static BlockConstants workOutBlock (const Ramps& ramps, float hostRate, float jitter) noexcept
    {
        BlockConstants block;
        block.jitter = jitter;
        block.gainsMove = ramps.inputGain.isRamping() || ramps.outputGain.isRamping() || ramps.power.isRamping();
        block.exponentMoves = ramps.saturationExponent.isRamping();
        block.saturates = block.exponentMoves || ! isExactlyOne (ramps.saturationExponent.getTarget());
        block.rateMoves = ramps.rate.isRamping();
        block.qualitiesMove = ramps.preQ.isRamping() || ramps.postQ.isRamping();
        block.filtersMove = block.rateMoves || block.qualitiesMove;
        block.hostRate = hostRate;
        block.cutoffCeiling = cutoffCeiling (hostRate);
        block.inputGain = gainFactor (ramps.inputGain.getTarget(), ramps.power.getTarget());
        block.outputGain = gainFactor (ramps.outputGain.getTarget(), ramps.power.getTarget());
        block.ratio = ramps.rate.getTarget() / hostRate;
        block.cotangent = fastCotangent (pi * cutoffForRate (ramps.rate.getTarget(), block.cutoffCeiling) / hostRate);
        block.inversePreQ = 1.0f / ramps.preQ.getTarget();
        block.inversePostQ = 1.0f / ramps.postQ.getTarget();
        return block;
    }

    /** The filter designs for a whole block while rate and Q stay still. */
    static void designStillFilters (const BlockConstants& block, StereoBiquad& pre, StereoBiquad& post) noexcept
    {
        StereoBiquad::Coefficients designs[4];
        StereoBiquad::designLowPasses (broadcast (block.cotangent),
                                       LanePair { block.inversePreQ, block.inversePostQ, block.inversePreQ, block.inversePostQ },
                                       designs);
        pre.setCoefficients (designs[0]);
        post.setCoefficients (designs[1]);
    }

    static void gainsAndWet (Chunk& chunk, int length, Ramps& ramps, const BlockConstants& block) noexcept
    {
        for (int n = 0; n < length; ++n)
        {
            const float power = ramps.power.getNext();
            const float inDb = ramps.inputGain.getNext();
            const float outDb = ramps.outputGain.getNext();

            chunk.inputGain[n] = block.gainsMove ? gainFactor (inDb, power) : block.inputGain;
            chunk.outputGain[n] = block.gainsMove ? gainFactor (outDb, power) : block.outputGain;
            chunk.wet[n] = power * ramps.mix.getNext();
        }
    }

    /** Takes the input in and applies the input gain and the gate. */
    template <int numLanes>
    static void inputGainAndGate (Chunk& chunk, int chunkStart, int length, Ramps& ramps, const float* left, const float* right) noexcept
    {
        for (int n = 0; n < length; ++n)
        {
            const int i = chunkStart + n;
            const LanePair x { left[i], numLanes > 1 ? right[i] : 0.0f, 0.0f, 0.0f };
            chunk.input[n] = x;

            chunk.exponent[n] = ramps.saturationExponent.getNext();

            const auto levels = (float) ramps.quantisationLevels.getNext();
            chunk.levels[n] = levels;

            LanePair gained = broadcast (chunk.inputGain[n]) * x;

            if (levels < gatedBelowLevels)
                gained = absLanes (gained) < broadcast (gateThreshold) ? broadcast (0.0f) : gained;

            chunk.crushed[2 * n] = gained[0];
            chunk.crushed[2 * n + 1] = gained[1];
        }
    }

    template <int numLanes>
    static void saturate (Chunk& chunk, int length) noexcept
    {
        for (int n = 0; n < length; ++n)
            if (! isExactlyOne (chunk.exponent[n])) // a power of exactly one is the identity
                for (int lane = 0; lane < numLanes; ++lane)
                    chunk.crushed[2 * n + lane] = CrusherCurves::saturate (chunk.crushed[2 * n + lane], chunk.exponent[n]);
    }

    /** Two samples share a register; the padding after the chunk quantises harmlessly. */
    static void quantise (Chunk& chunk, int length) noexcept
    {
        chunk.levels[length] = 1.0f;
        chunk.crushed[2 * length] = chunk.crushed[2 * length + 1] = 0.0f;

        for (int n = 0; n < length; n += 2)
        {
            LanePair pair;
            std::memcpy (&pair, chunk.crushed + 2 * n, sizeof (pair));
            const LanePair levels { chunk.levels[n], chunk.levels[n], chunk.levels[n + 1], chunk.levels[n + 1] };
            pair = CrusherCurves::quantiseUp (pair, levels, [] (LanePair v) { return ceilLanes (v); });
            std::memcpy (chunk.crushed + 2 * n, &pair, sizeof (pair));
        }
    }

    /** The curve and the quantiser together: with few levels the steps lie far apart, and most
        values are decided by the vector curve; with many, nearly every value lies near a step
        and takes the exact curve anyway, so the vector curve is not worked out at all. */
    template <int numLanes>
    static void saturateAndQuantise (Chunk& chunk, int length, ProcessingChain::CurveCounts& counts) noexcept
    {
        counts.values += (uint64_t) (length * numLanes);

        // The levels ramp in a straight line, so the ends of the chunk bound them.
        if (std::max (chunk.levels[0], chunk.levels[length - 1]) < FastPower::fastBelowLevels)
        {
            counts.exactValues += (uint64_t) FastPower::saturateAndQuantise (chunk.crushed, chunk.exponent, chunk.levels, length, numLanes);
            return;
        }

        saturate<numLanes> (chunk, length);
        quantise (chunk, length);
        counts.exactValues += (uint64_t) (length * numLanes);
    }

    /** The hold rate as a share of the host's, and the filter amounts and qualities. */
    static void rateAndFilterSettings (Chunk& chunk, int length, Ramps& ramps, const BlockConstants& block) noexcept
    {
        for (int n = 0; n < length; ++n)
        {
            chunk.rate[n] = ramps.rate.getNext();
            chunk.preAmount[n] = ramps.preAmount.getNext();
            chunk.postAmount[n] = ramps.postAmount.getNext();
            chunk.preQ[n] = ramps.preQ.getNext();
            chunk.postQ[n] = ramps.postQ.getNext();
            chunk.ratio[n] = block.rateMoves ? chunk.rate[n] / block.hostRate : block.ratio;
        }
    }

    /** The filter designs of every sample while rate or Q move, four at a time. */
    static void designMovingFilters (Chunk& chunk, int length, const BlockConstants& block) noexcept
    {
        const int last = length - 1;

        for (int n = length; n < length + 3; ++n)
        {
            chunk.rate[n] = chunk.rate[last];
            chunk.preQ[n] = chunk.preQ[last];
            chunk.postQ[n] = chunk.postQ[last];
        }

        for (int n = 0; n < length; n += 4)
        {
            const LanePair cotangents = block.rateMoves ? fastCotangent (broadcast (pi) * cutoffForRate (loadFour (chunk.rate + n), broadcast (block.cutoffCeiling))
                                                                         / broadcast (block.hostRate))
                                                        : broadcast (block.cotangent);
            const LanePair inversePreQs = block.qualitiesMove ? broadcast (1.0f) / loadFour (chunk.preQ + n) : broadcast (block.inversePreQ);
            const LanePair inversePostQs = block.qualitiesMove ? broadcast (1.0f) / loadFour (chunk.postQ + n) : broadcast (block.inversePostQ);

            StereoBiquad::designLowPasses (cotangents, inversePreQs, chunk.preCoefficients + n);
            StereoBiquad::designLowPasses (cotangents, inversePostQs, chunk.postCoefficients + n);
        }
    }

    /** The hold's count after it ran out: draws lengthen it by 1 - jitter * (0 to 1) samples
        each until it is positive again, so the loop ends. */
    static float renewHold (float counter, float jitter, XorShift128& random) noexcept
    {
        do
        {
            const float draw = nextJitterDraw (random);
            counter = (float) ((double) counter + (1.0 - (double) jitter * ((double) draw * 0.5 + 0.5)));
        }
        while (counter <= 0.0f);

        return counter;
    }
    /** The recursion: pre filter, sample-and-hold, post filter, gains and mix into the output. */
    template <int numLanes>
    static void filterHoldAndMix (const Chunk& chunk, int chunkStart, int length, const BlockConstants& block,
                                  Recursion& state, XorShift128& random, float* left, float* right) noexcept
    {
        auto pre = state.pre;
        auto post = state.post;
        auto held = state.held;
        auto counter = state.counter;
        auto peak = state.peak;
        const auto jitter = block.jitter;

        for (int n = 0; n < length; ++n)
        {
            if (block.filtersMove)
            {
                pre.setCoefficients (chunk.preCoefficients[n]);
                post.setCoefficients (chunk.postCoefficients[n]);
            }

            const LanePair crushed { chunk.crushed[2 * n], chunk.crushed[2 * n + 1], 0.0f, 0.0f };
            const LanePair preFiltered = pre.process (crushed);

            counter -= chunk.ratio[n];

            if (! (counter > 0.0f))
            {
                const float preAmount = chunk.preAmount[n];
                held = broadcast (1.0f - preAmount) * crushed + broadcast (preAmount) * preFiltered;
                counter = renewHold (counter, jitter, random);
            }

            const float postAmount = chunk.postAmount[n];
            const float wet = chunk.wet[n];
            const LanePair postFiltered = post.process (held);
            const LanePair shaped = broadcast (1.0f - postAmount) * held + broadcast (postAmount) * postFiltered;
            const LanePair out = broadcast (wet) * (broadcast (chunk.outputGain[n]) * shaped) + broadcast (1.0f - wet) * chunk.input[n];

            peak = peakLanes (peak, absLanes (out));

            const int i = chunkStart + n;
            left[i] = out[0];
            if (numLanes > 1)
                right[i] = out[1];
        }

        state = { pre, post, held, counter, peak };
    }
};

template <int numLanes>
void ProcessingChain::processLanes (float* const* channels, int numSamples, float* peaks) noexcept
{
    // The state lives in locals for the block (and the recursion's for each chunk): the output
    // stores could otherwise alias it and force every value to be reloaded on every sample.
    auto blockRamps = ramps;
    Recursion state { preFilter, postFilter, { heldSample[0], heldSample[1], 0.0f, 0.0f }, holdCounter,
                      { peaks[0], peaks[1], 0.0f, 0.0f } };
    auto& random = getJitterRandom();

    float* const left = channels[0];
    float* const right = numLanes > 1 ? channels[1] : nullptr;

    const auto block = Passes::workOutBlock (blockRamps, hostRate, jitter);
    Passes::designStillFilters (block, state.pre, state.post);

    // Each chunk runs in passes: everything that does not depend on the recursive filters and the
    // hold first (library calls, divisions), sample by sample but free to overlap, then the
    // recursion itself with nothing else left to wait for.
    Chunk chunk;

    for (int chunkStart = 0; chunkStart < numSamples; chunkStart += Chunk::capacity)
    {
        const int length = std::min (Chunk::capacity, numSamples - chunkStart);

        Passes::gainsAndWet (chunk, length, blockRamps, block);
        Passes::inputGainAndGate<numLanes> (chunk, chunkStart, length, blockRamps, left, right);

        if (block.saturates)
            Passes::saturateAndQuantise<numLanes> (chunk, length, curveCounts);
        else
            Passes::quantise (chunk, length);
        Passes::rateAndFilterSettings (chunk, length, blockRamps, block);

        if (block.filtersMove)
            Passes::designMovingFilters (chunk, length, block);

        Passes::filterHoldAndMix<numLanes> (chunk, chunkStart, length, block, state, random, left, right);
    }

    ramps = blockRamps;
    preFilter = state.pre;
    postFilter = state.post;
    heldSample[0] = state.held[0];
    heldSample[1] = state.held[1];
    holdCounter = state.counter;
    peaks[0] = state.peak[0];
    peaks[1] = numLanes > 1 ? state.peak[1] : peaks[1]; // a mono layout leaves the right meter alone
}
