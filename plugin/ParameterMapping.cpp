#include "ParameterMapping.h"

#include <algorithm>
#include <cmath>

namespace
{
bool isOn (float linkValue) noexcept { return linkValue > 0.5f; }

// Three-position filter control, compared in double so the float nearest 0.33 already
// counts as mild and the float nearest 0.66 as strong.
ChainTargets::LowPass lowPassSetting (float value, float mildQ, float strongQ) noexcept
{
    const auto v = (double) value;

    if (v < 0.33)
        return { false, 0.0f };

    return { true, v > 0.66 ? strongQ : mildQ };
}
} // namespace

EffectiveValues resolveLinks (const ParameterValues& p) noexcept
{
    EffectiveValues e;
    e.bitDepth = p[kBitDepth] * p[kBitDepth];
    e.sampleRate = isOn (p[kRateDepthLink]) ? std::pow (e.bitDepth, 3.0f) : std::pow (p[kSampleRate], 5.0f);
    e.jitter = isOn (p[kResamplerLink]) ? std::pow (1.0f - e.sampleRate, 16.0f) : p[kJitter];
    e.saturation = isOn (p[kBitcrusherLink]) ? (1.0f - e.bitDepth) * (1.0f - e.bitDepth) : p[kSaturation];
    return e;
}

float effectiveValue (const ParameterValues& p, int index) noexcept
{
    const auto e = resolveLinks (p);

    switch (index)
    {
        case kBitDepth:   return e.bitDepth;
        case kSaturation: return e.saturation;
        case kSampleRate: return e.sampleRate;
        case kJitter:     return e.jitter;
        default:          return p[(size_t) index];
    }
}

ChainTargets computeChainTargets (const ParameterValues& p, float hostRate) noexcept
{
    ChainTargets t;
    t.inputGainDb = p[kInputGain] * 48.0f - 24.0f;
    t.outputGainDb = p[kOutputGain] * 48.0f - 24.0f;
    t.power = p[kPower];
    t.mix = p[kMix];

    const auto e = resolveLinks (p);

    t.saturationExponent = (float) (1.0 - 0.6 * (double) e.saturation);

    const float bitDepthSquared = e.bitDepth * e.bitDepth;
    const auto base = (float) (0.45 + 0.55 * (double) bitDepthSquared);
    t.quantisationLevels = (double) (std::pow (base, 18.0f) * 8388608.0f + 1.5f);

    t.jitter = e.jitter;
    t.rateHz = std::min (hostRate, e.sampleRate * 95750.0f + 250.0f);
    t.preFilter = lowPassSetting (p[kLowPassPre], 0.707f, 3.0f);
    t.postFilter = lowPassSetting (p[kLowPassPost], 0.5f, 2.5f);
    return t;
}
