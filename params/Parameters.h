#pragma once

#include <array>
#include <cstdint>
#include <string>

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
    the host always sees 0 to 1.

    Hosts know a parameter by its ID for good (sessions, automation). VST3 and every other
    format use the decimal index; LV2 makes IDs into Turtle names, where a leading digit
    would make "0" to "9" one name, so an LV2 build uses the readable lv2Id instead. */
struct ParameterSpec
{
    int64_t index;
    float minValue, maxValue, defaultValue;
    const char* name;
    const char* unit;
    const char* lv2Id;

    float normalisedDefault() const noexcept { return (defaultValue - minValue) / (maxValue - minValue); }
};

extern const std::array<ParameterSpec, kNumParameters> parameterSpecs;

/** The ID a host knows the parameter by: the LV2 ID in an LV2 build, else the index. */
std::string parameterIdFor (const ParameterSpec& row, bool forLv2);

/** The normalised values of all thirteen parameters at one moment. */
using ParameterValues = std::array<float, kNumParameters>;
