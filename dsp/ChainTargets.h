#pragma once

#include "params/ParameterRules.h"

/** Everything the chain ramps towards for one block, already mapped to physical quantities.
    A default-constructed set is the state a new chain starts in. */
struct ChainTargets
{
    struct LowPass
    {
        bool on = true;    // off fades the filter out and keeps its last Q
        float q = ParameterRules::preFilterMildQ;
    };

    float inputGainDb = 0.0f;
    float outputGainDb = 0.0f;
    float power = 1.0f;
    float mix = 1.0f;
    float saturationExponent = 1.0f;
    double quantisationLevels = 8388610.0;
    float jitter = 0.0f;
    float rateHz = 44100.0f;
    LowPass preFilter { true, ParameterRules::preFilterMildQ };
    LowPass postFilter { true, ParameterRules::postFilterMildQ };
};
