// The optimised chain against a literal model of the effect: exact where no low-pass
// contributes, within the tangent's rounding where one does.

#include "support/ProcessorFixture.h"
#include "support/ReferenceModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testing_support;

namespace
{
// Runs the product's processor and a plain reference model side by side over sixty blocks of
// noise, with settings that change from block to block, in seven scenarios of host rate, channel
// count, block sizing and filter use. Each block is copied before processing, so both sides see
// the same input. The model is given the processor's parameter values as read back after
// setValues. Without filters every sample after block 0 must match bit for bit. With filters, the
// largest difference over all blocks must stay below 1e-3.
struct Scenario
{
    const char* name;
    double sampleRate;
    int numChannels;
    bool randomBlockSizes;
    bool filtersOn;
};

// Test lists show the scenario by name, not as raw bytes (which hold a pointer and so change
// with every run).
void PrintTo (const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

// Settings that move every stage: the filters are switched by the caller.
ParameterValues settingsForBlock (int block, bool filtersOn, juce::Random& random)
{
    // Power drops to 0 on blocks where block % 7 == 3 (3, 10, 17 and so on). The three link
    // switches turn on at their own periods (% 5 == 1, % 4 == 2, % 6 == 4), so their combinations
    // vary over the sixty blocks. With filtersOn false the low-pass values stay at 0.1 and 0.2,
    // and those scenarios expect an exact match.
    auto values = makeValues ({ { kBitDepth, 0.3f + 0.6f * random.nextFloat() },
                                { kSaturation, random.nextFloat() },
                                { kSampleRate, 0.4f + 0.6f * random.nextFloat() },
                                { kJitter, random.nextFloat() },
                                { kInputGain, 0.3f + 0.5f * random.nextFloat() },
                                { kOutputGain, 0.3f + 0.4f * random.nextFloat() },
                                { kMix, random.nextFloat() },
                                { kPower, block % 7 == 3 ? 0.0f : 0.5f + 0.5f * random.nextFloat() },
                                { kLowPassPre, filtersOn ? 0.5f + 0.5f * random.nextFloat() : 0.1f },
                                { kLowPassPost, filtersOn ? 0.5f + 0.5f * random.nextFloat() : 0.2f },
                                { kResamplerLink, block % 5 == 1 ? 1.0f : 0.0f },
                                { kBitcrusherLink, block % 4 == 2 ? 1.0f : 0.0f },
                                { kRateDepthLink, block % 6 == 4 ? 1.0f : 0.0f } });

    // Some blocks keep the settings of the block before, so idle ramps are covered too.
    return values;
}

class ChainMatchesModel : public ::testing::TestWithParam<Scenario>
{
};

TEST_P (ChainMatchesModel, BlockByBlock)
{
    const auto scenario = GetParam();

    runOnFreshThread ([&]
    {
        GritwellAudioProcessor processor { testing_support::isolatedRoots() };
        // The model is built from the processor's start-up values, so both begin from the same
        // settings before block 0 changes them.
        ReferenceModel model (processor.getParameterValues());

        processor.prepareToPlay (scenario.sampleRate, 512);
        model.prepare ((float) scenario.sampleRate);

        // Fixed seeds for the settings and for the noise make every run draw the same blocks, so a
        // mismatch can be reproduced.
        juce::Random random (1234);
        const auto noise = makeNoise (1 << 16, 0.9f, 99);
        size_t noisePosition = 0;
        ParameterValues values = processor.getParameterValues();
        float largestDifference = 0.0f;
        int mismatches = 0;

        for (int block = 0; block < 60; ++block)
        {
            if (block % 3 != 2)
                values = settingsForBlock (block, scenario.filtersOn, random);

            // nextInt over the range 1 to 700 gives 1 to 699 samples, so blocks both shorter and
            // longer than the 512 passed to prepareToPlay are covered.
            const int numSamples = scenario.randomBlockSizes ? random.nextInt ({ 1, 700 }) : 512;
            auto buffer = makeBuffer (scenario.numChannels, numSamples, [&] (int c, int i)
            {
                // The noise is read as if it were interleaved stereo. Sample i of channel c takes
                // position noisePosition + 2i + c, and the position advances by two per sample
                // even for mono, so each block continues the stream; the modulo wraps after 65536
                // values.
                return noise[(noisePosition + (size_t) i * 2 + (size_t) c) % noise.size()];
            });
            noisePosition += (size_t) numSamples * 2;

            // The processor works in place, so this copy keeps the untouched input for the model.
            auto expected = buffer;

            setValues (processor, values);
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);

            {
                juce::ScopedNoDenormals noDenormals;
                // The model gets the values the processor holds after setValues, not the values
                // that were written, so any rounding the parameters apply is the same on both
                // sides.
                model.processBlock (processor.getParameterValues(), expected.getArrayOfWritePointers(),
                                    scenario.numChannels, numSamples);
            }

            for (int c = 0; c < scenario.numChannels; ++c)
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto actual = buffer.getSample (c, i);
                    const auto wanted = expected.getSample (c, i);
                    // The largest difference includes block 0, while mismatches skip it, so the
                    // filter scenarios' tolerance also covers the fade of block 0.
                    largestDifference = std::max (largestDifference, std::abs (actual - wanted));
                    // The start-up patch has the pre filter on; it fades out over block 0.
                    if (block > 0)
                        mismatches += actual == wanted ? 0 : 1;
                }
        }

        // Mismatches are counted in every scenario, but only the scenarios without filters check
        // them. There, the largest difference is printed only as a diagnostic.
        if (scenario.filtersOn)
            EXPECT_LT (largestDifference, 1.0e-3f);
        else
            EXPECT_EQ (mismatches, 0) << "largest difference " << largestDifference;
    });
}

// The last argument names each instantiation after its scenario, such as
// Scenarios/ChainMatchesModel.BlockByBlock/Stereo44kFixed, instead of a numeric index.
INSTANTIATE_TEST_SUITE_P (Scenarios, ChainMatchesModel,
                          ::testing::Values (Scenario { "Stereo44kFixed", 44100.0, 2, false, false },
                                             Scenario { "Stereo48kRandom", 48000.0, 2, true, false },
                                             Scenario { "Mono96kRandom", 96000.0, 1, true, false },
                                             Scenario { "Mono44kFixed", 44100.0, 1, false, false },
                                             Scenario { "Stereo48kFilters", 48000.0, 2, true, true },
                                             Scenario { "Mono96kFilters", 96000.0, 1, false, true },
                                             Scenario { "Stereo44kFilters", 44100.0, 2, false, true }),
                          [] (const auto& scenario) { return std::string (scenario.param.name); });
} // namespace
