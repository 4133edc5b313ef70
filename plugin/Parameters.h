#pragma once

#include <array>
#include <cstdint>

enum ParameterIndex
{
    kInputGain = 0,
    kOutputGain,
    kMix,
    kPower,
    kBitDepth,
    kSaturation,
    kSampleRate,
    kJitter,
    kLowPassPre,
    kLowPassPost,
    kResamplerLink,
    kBitcrusherLink,
    kRateDepthLink,
    kNumParameters
};

/** One row of the parameter table: the physical range is for display and defaults only;
    the host always sees 0 to 1. */
struct ParameterSpec
{
    int64_t index;
    float minValue, maxValue, defaultValue;
    const char* name;
    const char* unit;

    float normalisedDefault() const noexcept { return (defaultValue - minValue) / (maxValue - minValue); }
};

extern const std::array<ParameterSpec, kNumParameters> parameterSpecs;

/** The normalised values of all thirteen parameters at one moment. */
using ParameterValues = std::array<float, kNumParameters>;
