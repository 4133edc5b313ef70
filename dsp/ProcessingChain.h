#pragma once

#include "ChainTargets.h"
#include "LinearRamp.h"
#include "StereoBiquad.h"

#include <cstdint>

/** The per-sample lo-fi chain: input gain, gate, saturation and quantiser, pre low-pass,
    fractional sample-and-hold with jitter, post low-pass, output gain and dry/wet mix.

    Lane 0 carries the left (or only) channel and lane 1 the right. The chain owns its ramps
    and filter states and is free of any framework type, so it can be tested and measured alone.
*/
class ProcessingChain
{
public:
    ProcessingChain() noexcept;

    /** Stores the host rate, resets hold and filter states and settles every ramp. */
    void prepare (float sampleRate) noexcept;

    /** Moves every ramp target; each changed quantity ramps over numSamples. */
    void setTargets (const ChainTargets& targets, int numSamples) noexcept;

    /** Lands every ramp on its target at once. */
    void snapToTargets() noexcept;

    /** Processes numSamples in place. channels holds numLanes (1 or 2) pointers; peaks receives
        the largest absolute output per lane. */
    void process (float* const* channels, int numLanes, int numSamples, float* peaks) noexcept;

    float getHostRate() const noexcept { return hostRate; }

    /** How many values the saturation has shaped since the chain was made, and how many of them
        took the exact curve (the C library's powf) instead of the vector one. */
    struct CurveCounts
    {
        uint64_t values = 0, exactValues = 0;
    };

    CurveCounts getCurveCounts() const noexcept { return curveCounts; }

    /** The largest jitter the chain uses: each draw then lengthens the hold by 0 to 1 samples,
        half a sample on average, so the loop that renews the hold always ends. Larger values
        (and NaN) never reach it, whatever the caller passes. */
    static constexpr float maxJitter = 1.0f;

private:
    static constexpr ChainTargets start {};

    struct Ramps
    {
        LinearRamp<float> inputGain { start.inputGainDb }, outputGain { start.outputGainDb };
        LinearRamp<float> power { start.power }, mix { start.mix };
        LinearRamp<float> saturationExponent { start.saturationExponent };
        LinearRamp<double> quantisationLevels { start.quantisationLevels };
        LinearRamp<float> rate { start.rateHz };
        LinearRamp<float> preAmount { start.preFilter.on ? 1.0f : 0.0f }, preQ { start.preFilter.q };
        LinearRamp<float> postAmount { start.postFilter.on ? 1.0f : 0.0f }, postQ { start.postFilter.q };
    };

    template <int numLanes>
    void processLanes (float* const* channels, int numSamples, float* peaks) noexcept;

    struct Passes; // the steps processLanes takes over each chunk of a block

    void resetSignalState() noexcept;

    Ramps ramps;
    float jitter = start.jitter;
    float hostRate = start.rateHz;

    float heldSample[2] {};
    float holdCounter = 0.0f;
    StereoBiquad preFilter, postFilter;
    CurveCounts curveCounts;
};
