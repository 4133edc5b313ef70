#include "params/ValueText.h"

#include <gtest/gtest.h>

TEST (ValueText, EachParameterReadsInItsUnit)
{
    struct Case
    {
        int index;
        float normalised;
        const char* text;
    };

    const Case cases[] = {
        // Gains: two decimals under 10, one under 100.
        { kInputGain, 0.5f, "0.00 dB" },
        { kInputGain, 0.4323f, "-3.25 dB" },
        { kOutputGain, 1.0f, "24.0 dB" },
        { kOutputGain, 0.0f, "-24.0 dB" },
        { kOutputGain, 0.7f, "9.60 dB" },
        // Percentages round half away from zero, no space.
        { kMix, 0.5f, "50%" },
        { kMix, 0.126f, "13%" },
        { kMix, 0.125f, "13%" },
        { kMix, 0.0f, "0%" },
        { kJitter, 1.0f, "100%" },
        // Sample rate on its fifth-power curve, whole hertz above 100.
        { kSampleRate, 1.0f, "96000 Hz" },
        { kSampleRate, 0.5f, "3242 Hz" },
        { kSampleRate, 0.0f, "250 Hz" },
        // Bit depth as bits: three decimals under 5, two under 10, else one.
        { kBitDepth, 0.0f, "3.000" },
        { kBitDepth, 0.5f, "4.635" },
        { kBitDepth, 0.75f, "11.1" },
        { kBitDepth, 1.0f, "24.0" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (formatValueText (c.index, c.normalised), juce::String (c.text)) << c.index << " at " << c.normalised;
}

TEST (ValueText, PlainFormatterKeepsItsDecimalBands)
{
    const ParameterSpec hz { 0, 0.0f, 1000.0f, 0.0f, "Rate", "Hz", "rate" };

    EXPECT_EQ (formatParameterValue (9.994f, hz), "9.99 Hz");
    EXPECT_EQ (formatParameterValue (10.0f, hz), "10.0 Hz");
    EXPECT_EQ (formatParameterValue (99.94f, hz), "99.9 Hz");
    EXPECT_EQ (formatParameterValue (100.0f, hz), "100 Hz");
    EXPECT_EQ (formatParameterValue (-150.5f, hz), "-151 Hz");
}

TEST (ValueText, BitDepthReadsTwentyFourOnlyAtTheTop)
{
    // The jump of 0.7 bits applies above 22 bits only, so the reading rises steadily below.
    auto previous = 0.0;
    for (int step = 0; step <= 100; ++step)
    {
        const auto bits = formatBitDepth ((float) step / 100.0f).getDoubleValue();
        EXPECT_GE (bits, previous) << step;
        previous = bits;
    }

    EXPECT_LT (formatBitDepth (0.99f).getDoubleValue(), 24.0);
}
