/*
 * Holds the physical range, default, name and unit of each parameter, in ParameterIndex order.
 * Worked defaults through normalisedDefault: Input Gain 0 in -24 to 24 gives 0.5, Sample Rate
 * 96000 in 250 to 96000 gives (96000 - 250) / 95750 = 1, and LP (pre) starts at 0.5.
 */
#include "Parameters.h"

const std::array<ParameterSpec, kNumParameters> parameterSpecs { {
    { kInputGain,      -24.0f,  24.0f,     0.0f, "Input Gain",     "dB" },
    { kOutputGain,     -24.0f,  24.0f,     0.0f, "Output Gain",    "dB" },
    { kMix,              0.0f,   1.0f,     1.0f, "Mix",            "%" },
    { kPower,            0.0f,   1.0f,     1.0f, "Power",          "%" },
    { kBitDepth,         0.0f,   1.0f,     1.0f, "Bit Depth",      "%" },
    { kSaturation,       0.0f,   1.0f,     0.0f, "Saturation",     "%" },
    { kSampleRate,     250.0f, 96000.0f, 96000.0f, "Sample Rate",  "Hz" },
    { kJitter,           0.0f,   1.0f,     0.0f, "Jitter",         "%" },
    { kLowPassPre,       0.0f,   1.0f,     0.5f, "LP (pre)",       "%" },
    { kLowPassPost,      0.0f,   1.0f,     0.0f, "LP (post)",      "%" },
    { kResamplerLink,    0.0f,   1.0f,     0.0f, "Resampler Lnk",  "%" },
    { kBitcrusherLink,   0.0f,   1.0f,     0.0f, "Bitcrusher Lnk", "%" },
    { kRateDepthLink,    0.0f,   1.0f,     0.0f, "RES BC lnk",     "%" },
} };
