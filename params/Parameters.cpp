/*
 * Defines the parameter table, one row per ParameterIndex in enum order, so parameterSpecs[index]
 * is that parameter's row. Each row holds the physical range and default, name, unit and LV2 ID.
 * Gains span minGainDb to minGainDb + gainSpanDb and Sample Rate spans minRateHz to maxRateHz;
 * every other row runs from 0 to 1 with "%". The file also maps a row to the ID a host stores it
 * under.
 */
#include "Parameters.h"
#include "ParameterRules.h"

using namespace ParameterRules;

// The LV2 IDs are stored by LV2 sessions: never change them.
const std::array<ParameterSpec, kNumParameters> parameterSpecs { {
    { kInputGain,      minGainDb, minGainDb + gainSpanDb, 0.0f, "Input Gain",     "dB", "input_gain" },
    { kOutputGain,     minGainDb, minGainDb + gainSpanDb, 0.0f, "Output Gain",    "dB", "output_gain" },
    { kMix,              0.0f,   1.0f,     1.0f,      "Mix",            "%",  "mix" },
    { kPower,            0.0f,   1.0f,     1.0f,      "Power",          "%",  "power" },
    { kBitDepth,         0.0f,   1.0f,     1.0f,      "Bit Depth",      "%",  "bit_depth" },
    { kSaturation,       0.0f,   1.0f,     0.0f,      "Saturation",     "%",  "saturation" },
    { kSampleRate,     minRateHz, maxRateHz, maxRateHz, "Sample Rate",  "Hz", "sample_rate" },
    { kJitter,           0.0f,   1.0f,     0.0f,      "Jitter",         "%",  "jitter" },
    { kLowPassPre,       0.0f,   1.0f,     0.5f,      "LP (pre)",       "%",  "lp_pre" },
    { kLowPassPost,      0.0f,   1.0f,     0.0f,      "LP (post)",      "%",  "lp_post" },
    { kResamplerLink,    0.0f,   1.0f,     0.0f,      "Resampler Lnk",  "%",  "resampler_link" },
    { kBitcrusherLink,   0.0f,   1.0f,     0.0f,      "Bitcrusher Lnk", "%",  "bitcrusher_link" },
    { kRateDepthLink,    0.0f,   1.0f,     0.0f,      "RES BC lnk",     "%",  "rate_depth_link" },
} };

std::string parameterIdFor (const ParameterSpec& row, bool forLv2)
{
    // Every other format takes the decimal index, so Mix is "2" there and "mix" in LV2.
    return forLv2 ? std::string (row.lv2Id) : std::to_string (row.index);
}
