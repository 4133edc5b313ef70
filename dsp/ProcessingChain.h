#pragma once

#include "ChainTargets.h"
#include "LinearRamp.h"
#include "StereoBiquad.h"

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

    struct Ramps
    {
        LinearRamp<float> inputGain { 0.0f }, outputGain { 0.0f }, power { 1.0f }, mix { 1.0f };
        LinearRamp<float> saturationExponent { 1.0f };
        LinearRamp<double> quantisationLevels { 8388610.0 };
        LinearRamp<float> rate { 44100.0f };
        LinearRamp<float> preAmount { 1.0f }, preQ { 0.707f }, postAmount { 1.0f }, postQ { 0.5f };
    };

    const Ramps& getRamps() const noexcept { return ramps; }
    float getJitter() const noexcept { return jitter; }

private:
    template <int numLanes>
    void processLanes (float* const* channels, int numSamples, float* peaks) noexcept;

    void resetSignalState() noexcept;

    Ramps ramps;
    float jitter = 0.0f;
    float hostRate = 44100.0f;

    float heldSample[2] {};
    float holdCounter = 0.0f;
    StereoBiquad preFilter, postFilter;
};
