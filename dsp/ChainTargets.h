#pragma once

/** Everything the chain ramps towards for one block, already mapped to physical quantities. */
struct ChainTargets
{
    struct LowPass
    {
        bool on = false;   // off fades the filter out and keeps its last Q
        float q = 0.707f;
    };

    float inputGainDb = 0.0f;
    float outputGainDb = 0.0f;
    float power = 1.0f;
    float mix = 1.0f;
    float saturationExponent = 1.0f;
    double quantisationLevels = 8388610.0;
    float jitter = 0.0f;
    float rateHz = 44100.0f;
    LowPass preFilter, postFilter;
};
