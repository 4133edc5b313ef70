#pragma once

#include "params/Parameters.h"
#include "dsp/ChainTargets.h"

/** Link-resolved values the chain uses for Bit Depth, Saturation, Sample Rate and Jitter. */
struct EffectiveValues
{
    float bitDepth, saturation, sampleRate, jitter;
};

EffectiveValues resolveLinks (const ParameterValues& p) noexcept;

/** The link-resolved value of one parameter: indexes 4 to 7 follow the links, every other
    index is the parameter's own value. */
float effectiveValue (const ParameterValues& p, int index) noexcept;

/** Maps normalised parameter values to the physical quantities the chain ramps towards. */
ChainTargets computeChainTargets (const ParameterValues& p, float hostRate) noexcept;
