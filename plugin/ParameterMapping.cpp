/*
 * Turns a snapshot of normalised parameter values into what the chain uses. resolveLinks applies
 * the three link switches, effectiveValue picks one resolved value, and computeChainTargets
 * converts everything into the physical targets the chain ramps towards.
 */
#include "ParameterMapping.h"
#include "params/ParameterRules.h"

#include <algorithm>

namespace
{
ChainTargets::LowPass lowPassSetting (float value, float mildQ, float strongQ) noexcept
{
    // Both mild and strong engage the filter and differ only in Q; off still fills in the mild Q.
    switch (ParameterRules::filterPosition (value))
    {
        case ParameterRules::FilterPosition::off:    return { false, mildQ }; // the chain keeps its last Q
        case ParameterRules::FilterPosition::mild:   return { true, mildQ };
        case ParameterRules::FilterPosition::strong: return { true, strongQ };
    }

    // Reached only for a position outside the three cases, and it reads as off.
    return { false, mildQ };
}
} // namespace

EffectiveValues resolveLinks (const ParameterValues& p) noexcept
{
    using namespace ParameterRules;

    // The order matters: Sample Rate may follow the already curved Bit Depth, and Jitter follows
    // the resolved Sample Rate, so with Rate-Depth and Resampler links both on, Bit Depth drives
    // all three.
    EffectiveValues e;
    e.bitDepth = bitDepthCurve (p[kBitDepth]);
    e.sampleRate = isSwitchOn (p[kRateDepthLink]) ? linkedSampleRate (e.bitDepth) : sampleRateCurve (p[kSampleRate]);
    e.jitter = isSwitchOn (p[kResamplerLink]) ? linkedJitter (e.sampleRate) : p[kJitter];
    e.saturation = isSwitchOn (p[kBitcrusherLink]) ? linkedSaturation (e.bitDepth) : p[kSaturation];
    return e;
}

float effectiveValue (const ParameterValues& p, int index) noexcept
{
    // All four linked values are resolved on every call, even for an index that is not linked.
    const auto e = resolveLinks (p);

    switch (index)
    {
        case kBitDepth:   return e.bitDepth;
        case kSaturation: return e.saturation;
        case kSampleRate: return e.sampleRate;
        case kJitter:     return e.jitter;
        // Any other index comes back unchanged and must lie in 0 to kNumParameters - 1.
        default:          return p[(size_t) index];
    }
}

ChainTargets computeChainTargets (const ParameterValues& p, float hostRate) noexcept
{
    using namespace ParameterRules;

    ChainTargets t;
    t.inputGainDb = gainDbForValue (p[kInputGain]);
    t.outputGainDb = gainDbForValue (p[kOutputGain]);
    t.power = p[kPower];
    t.mix = p[kMix];

    const auto e = resolveLinks (p);

    t.saturationExponent = saturationExponent (e.saturation);
    t.quantisationLevels = (double) quantisationLevels (e.bitDepth);
    t.jitter = e.jitter;
    // The rate never exceeds the host's: a curve asking 96000 Hz at a host rate of 48000 gives
    // 48000.
    t.rateHz = std::min (hostRate, rateHzForCurve (e.sampleRate));
    t.preFilter = lowPassSetting (p[kLowPassPre], preFilterMildQ, preFilterStrongQ);
    t.postFilter = lowPassSetting (p[kLowPassPost], postFilterMildQ, postFilterStrongQ);
    return t;
}
