/*
 * Checks how `computeChainTargets` and `effectiveValue` turn normalised values into the chain's
 * targets. Covered are the rate curve at two host rates and the three links, alone and chained.
 * Also covered are filter switch positions with their Q pairs, quantisation levels at the depth
 * extremes, and the gain ends.
 */
#include "plugin/ParameterMapping.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

using namespace testing_support;

TEST (ParameterMapping, RateFollowsFifthPowerAndHostLimit)
{
    const auto half = computeChainTargets (makeValues ({ { kSampleRate, 0.5f } }), 96000.0f);
    // 250 + 95 750 × 0.5⁵ = 250 + 2992.1875 = 3242.1875.
    EXPECT_FLOAT_EQ (half.rateHz, 3242.1875f);

    // Full scale reaches the host rate given, at 96 kHz and at 48 kHz alike.
    EXPECT_EQ (computeChainTargets (makeValues ({ { kSampleRate, 1.0f } }), 96000.0f).rateHz, 96000.0f);
    EXPECT_EQ (computeChainTargets (makeValues ({ { kSampleRate, 1.0f } }), 48000.0f).rateHz, 48000.0f);
}

TEST (ParameterMapping, Links)
{
    // Rate follows depth: the rate's own value is ignored.
    for (float ownRate : { 0.1f, 0.9f })
    {
        const auto values = makeValues ({ { kRateDepthLink, 1.0f }, { kBitDepth, 0.8f }, { kSampleRate, ownRate } });
        EXPECT_NEAR (effectiveValue (values, kSampleRate), 0.262144f, 1.0e-6f);
        EXPECT_NEAR (computeChainTargets (values, 96000.0f).rateHz, 25350.29f, 0.01f);
    }

    // Jitter follows the rate: (1 - 0.1)^16.
    const auto jitterLinked = makeValues ({ { kResamplerLink, 1.0f }, { kSampleRate, std::pow (0.1f, 0.2f) }, { kJitter, 0.7f } });
    EXPECT_NEAR (effectiveValue (jitterLinked, kJitter), 0.18530f, 1.0e-4f);

    // Saturation follows depth.
    EXPECT_EQ (computeChainTargets (makeValues ({ { kBitcrusherLink, 1.0f }, { kBitDepth, 0.0f } }), 48000.0f).saturationExponent, 0.4f);
    EXPECT_EQ (computeChainTargets (makeValues ({ { kBitcrusherLink, 1.0f }, { kBitDepth, 1.0f }, { kSaturation, 1.0f } }), 48000.0f).saturationExponent, 1.0f);

    // Chained: jitter follows depth through the rate.
    const auto chained = makeValues ({ { kResamplerLink, 1.0f }, { kRateDepthLink, 1.0f }, { kBitDepth, 0.8f } });
    EXPECT_NEAR (effectiveValue (chained, kJitter), std::pow (1.0f - 0.262144f, 16.0f), 1.0e-6f);

    // "On" means strictly above one half.
    EXPECT_EQ (effectiveValue (makeValues ({ { kBitcrusherLink, 0.5f }, { kSaturation, 0.3f } }), kSaturation), 0.3f);
}

TEST (ParameterMapping, FilterPositions)
{
    struct Case { float value; bool on; float preQ; float postQ; };
    // Below about a third the filter is off. From there to just under 0.66 it uses the lower Q
    // pair, and from 0.66 up the higher pair.
    const Case cases[] = {
        { 0.2f, false, 0.0f, 0.0f },
        { 0.33f, true, 0.707f, 0.5f },  // the float nearest 0.33 lies above it
        { 0.5f, true, 0.707f, 0.5f },
        { 0.65f, true, 0.707f, 0.5f },
        { 0.66f, true, 3.0f, 2.5f },    // the float nearest 0.66 lies above it
        { 0.67f, true, 3.0f, 2.5f },
        { 0.9f, true, 3.0f, 2.5f },
    };

    for (const auto& c : cases)
    {
        const auto t = computeChainTargets (makeValues ({ { kLowPassPre, c.value }, { kLowPassPost, c.value } }), 48000.0f);
        EXPECT_EQ (t.preFilter.on, c.on) << c.value;
        EXPECT_EQ (t.postFilter.on, c.on) << c.value;

        if (c.on)
        {
            // Compared exactly, so each Q is one of a fixed pair, not an interpolated value.
            EXPECT_EQ (t.preFilter.q, c.preQ) << c.value;
            EXPECT_EQ (t.postFilter.q, c.postQ) << c.value;
        }
    }
}

TEST (ParameterMapping, QuantisationLevelsAndGains)
{
    EXPECT_NEAR (computeChainTargets (makeValues ({ { kBitDepth, 0.0f } }), 48000.0f).quantisationLevels, 6.303026, 1.0e-5);
    EXPECT_EQ (computeChainTargets (makeValues ({ { kBitDepth, 1.0f } }), 48000.0f).quantisationLevels, 8388610.0);

    const auto gains = computeChainTargets (makeValues ({ { kInputGain, 1.0f }, { kOutputGain, 0.0f } }), 48000.0f);
    // The gain ends map to ±24 dB, as the value texts read.
    EXPECT_EQ (gains.inputGainDb, 24.0f);
    EXPECT_EQ (gains.outputGainDb, -24.0f);
}
