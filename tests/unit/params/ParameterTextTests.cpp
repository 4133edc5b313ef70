// What a host shows for each parameter and what typed texts set, through the parameter
// objects a host holds.
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testing_support;

namespace
{
class HostText : public ::testing::Test
{
protected:
    juce::AudioProcessorParameter& parameter (int index) { return *processor.getParameters()[index]; }

    GritwellAudioProcessor processor { isolatedRoots() };
};

constexpr float refused = -1.0f;
} // namespace

TEST_F (HostText, EveryValueShowsItsTextAndTheTextLeadsBack)
{
    struct Case
    {
        int index;
        float value;
        const char* text;
        float back; // the value the text sets: v itself where the text is exact
    };

    // Values back worked out by hand from the curves: dB = 48v - 24, Hz = 95750 v^5 + 250,
    // bits = log2 ((0.45 + 0.55 v^4)^18 * 2^23 + 1.5) + 0.344.
    const Case cases[] = {
        { kInputGain, 0.0f, "-24.0 dB", 0.0f },
        { kInputGain, 0.5f, "0.00 dB", 0.5f },
        { kInputGain, 0.4323f, "-3.25 dB", 0.4322917f },
        { kInputGain, 1.0f, "24.0 dB", 1.0f },
        { kOutputGain, 0.7f, "9.60 dB", 0.7f },
        { kMix, 0.0f, "0%", 0.0f },
        { kMix, 0.126f, "13%", 0.13f },
        { kMix, 1.0f, "100%", 1.0f },
        // Power is an amount the whole effect is scaled by, so it shows the amount.
        { kPower, 1.0f, "100%", 1.0f },
        { kPower, 0.7f, "70%", 0.7f },
        { kPower, 0.0f, "0%", 0.0f },
        { kBitDepth, 0.0f, "3.000 bits", 0.0f },
        { kBitDepth, 0.5f, "4.635 bits", 0.5000308f },
        { kBitDepth, 0.75f, "11.1 bits", 0.7500168f },
        { kBitDepth, 1.0f, "24.0 bits", 1.0f },
        { kSaturation, 0.0f, "0%", 0.0f },
        { kSaturation, 1.0f, "100%", 1.0f },
        { kSampleRate, 0.0f, "250 Hz", 0.0f },
        { kSampleRate, 0.5f, "3242 Hz", 0.4999937f },
        { kSampleRate, 0.9f, "56789 Hz", 0.8999987f },
        { kSampleRate, 1.0f, "96000 Hz", 1.0f },
        { kJitter, 0.35f, "35%", 0.35f },
        { kJitter, 1.0f, "100%", 1.0f },
        // Switches show the position the processor hears and lead back to its own value.
        { kLowPassPre, 0.0f, "Off", 0.0f },
        { kLowPassPre, 0.2f, "Off", 0.0f },
        { kLowPassPre, 0.5f, "Mild", 0.5f },
        { kLowPassPost, 0.33f, "Mild", 0.5f },
        { kLowPassPost, 0.66f, "Strong", 1.0f },
        { kLowPassPost, 1.0f, "Strong", 1.0f },
        { kResamplerLink, 0.0f, "Off", 0.0f },
        { kBitcrusherLink, 0.5f, "Off", 0.0f },
        { kRateDepthLink, 0.7f, "On", 1.0f },
        { kRateDepthLink, 1.0f, "On", 1.0f },
    };

    for (const auto& c : cases)
    {
        auto& p = parameter (c.index);
        const auto text = p.getText (c.value, 128);
        EXPECT_EQ (text, juce::String (c.text)) << c.index << " at " << c.value;

        const auto back = p.getValueForText (text);
        EXPECT_NEAR (back, c.back, 2.0e-6f) << c.text;
        EXPECT_EQ (p.getText (back, 128), text) << c.text;
    }

    // The defaults a fresh instance starts with, as a host first shows them.
    const char* defaults[] = { "0.00 dB", "0.00 dB", "100%", "100%", "24.0 bits", "0%", "96000 Hz",
                               "0%", "Mild", "Off", "Off", "Off", "Off" };

    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_EQ (parameter (i).getText (parameter (i).getDefaultValue(), 128), juce::String (defaults[i])) << i;

    // A host's short field gets the start of the text.
    EXPECT_EQ (parameter (kSampleRate).getText (1.0f, 5), "96000");
}

TEST_F (HostText, TypedTextsSetTheValueAndGarbageLeavesItAsItIs)
{
    struct Case
    {
        int index;
        const char* typed;
        float expected; // refused: the present value stays
    };

    const auto hz8000 = 0.6048290f; // ((8000 - 250) / 95750)^(1/5)

    const Case cases[] = {
        // A bare number is the value in the unit the parameter shows; units in any case and spacing.
        { kInputGain, "-6 dB", 0.375f },
        { kInputGain, "-6", 0.375f },
        { kInputGain, " +3dB ", 0.5625f },
        { kOutputGain, "6 DB", 0.625f },
        { kSampleRate, "8 kHz", hz8000 },
        { kSampleRate, "8000", hz8000 },
        { kSampleRate, "8000 hz", hz8000 },
        { kMix, "50%", 0.5f },
        { kMix, "50", 0.5f },
        { kSaturation, " 35 % ", 0.35f },
        { kBitDepth, "12 bits", 0.7726925f },
        { kBitDepth, "12", 0.7726925f },
        { kBitDepth, "16 bit", 0.8620024f },
        { kBitDepth, "50%", 0.5f },
        { kPower, "Off", 0.0f },
        { kPower, "on", 1.0f },
        { kPower, "30", 0.3f },
        { kLowPassPre, "strong", 1.0f },
        { kLowPassPre, "Mild", 0.5f },
        { kLowPassPost, "0", 0.0f },
        { kLowPassPost, "1", 0.5f },
        { kLowPassPost, "2", 1.0f },
        { kResamplerLink, "ON", 1.0f },
        { kBitcrusherLink, "off", 0.0f },
        { kRateDepthLink, "1", 1.0f },
        // Beyond the range: the nearest end, as a knob turned past its stop.
        { kInputGain, "-40 dB", 0.0f },
        { kSampleRate, "100 Hz", 0.0f },
        { kSampleRate, "192 kHz", 1.0f },
        { kMix, "150%", 1.0f },
        { kBitDepth, "2 bits", 0.0f },
        { kBitDepth, "30 bits", 1.0f },
        // Garbage, wrong units and numbers that are no switch position.
        { kInputGain, "", refused },
        { kInputGain, "loud", refused },
        { kInputGain, "3 Hz", refused },
        { kInputGain, "nan dB", refused },
        { kInputGain, "inf", refused },
        { kSampleRate, "8 kHz please", refused },
        { kSampleRate, "-", refused },
        { kMix, "1.2.3", refused },
        { kMix, "0.5 dB", refused },
        { kJitter, "lots", refused },
        { kBitDepth, "12 Hz", refused },
        { kPower, "maybe", refused },
        { kLowPassPre, "1.5", refused },
        { kLowPassPre, "3", refused },
        { kLowPassPre, "On", refused },
        { kLowPassPost, "Loud", refused },
        { kResamplerLink, "0.5", refused },
        { kResamplerLink, "2", refused },
        { kBitcrusherLink, "Mild", refused },
    };

    constexpr auto present = 0.3f;

    for (const auto& c : cases)
    {
        auto& p = parameter (c.index);
        p.setValueNotifyingHost (present);

        const auto expected = c.expected == refused ? present : c.expected;
        EXPECT_NEAR (p.getValueForText (c.typed), expected, 2.0e-6f) << c.index << " \"" << c.typed << "\"";
        EXPECT_EQ (p.getValue(), present) << "reading a text sets nothing by itself";
    }
}
