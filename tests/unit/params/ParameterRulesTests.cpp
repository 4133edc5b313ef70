// The one home of the parameter maths: the inverses the tools use really invert what the
// processor hears, and each build announces its own parameter IDs.
#include "params/ParameterRules.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace ParameterRules;
using namespace testing_support;

TEST (ParameterRules, PhysicalValuesSurviveTheWayThereAndBack)
{
    for (const double hz : { 250.0, 1000.0, 8000.0, 44100.0, 96000.0 })
        EXPECT_NEAR (rateHzForCurve (sampleRateCurve (valueForRateHz (hz))), hz, hz * 1.0e-5) << hz;

    for (const double bits : { 3.0, 8.0, 12.0, 16.0, 22.0 })
        EXPECT_NEAR (std::log2 (quantisationLevels (bitDepthCurve (valueForBits (bits)))), bits, 1.0e-3) << bits;

    for (const double dB : { -24.0, -3.0, 0.0, 6.0, 24.0 })
        EXPECT_EQ (gainDbForValue (valueForGainDb (dB)), (float) dB) << dB;

    for (const float v : { 0.0f, 0.1f, 0.5f, 0.93f, 1.0f })
    {
        EXPECT_NEAR (valueForSampleRateCurve (sampleRateCurve (v)), v, 1.0e-6f) << v;
        EXPECT_NEAR (valueForBitDepthCurve (bitDepthCurve (v)), v, 1.0e-6f) << v;
    }

    // Outside the range the value stops at its ends.
    EXPECT_EQ (valueForRateHz (100.0), 0.0f);
    EXPECT_EQ (valueForRateHz (192000.0), 1.0f);
    EXPECT_EQ (valueForBits (1.0), 0.0f);
    EXPECT_EQ (valueForBits (30.0), 1.0f);
}

TEST (ParameterRules, SwitchPositionsAndTheValuesThatSelectThem)
{
    for (const auto position : { FilterPosition::off, FilterPosition::mild, FilterPosition::strong })
        EXPECT_EQ (filterPosition (valueForFilterPosition (position)), position);

    EXPECT_FALSE (isSwitchOn (0.5f));
    EXPECT_TRUE (isSwitchOn (std::nextafter (0.5f, 1.0f)));
}

TEST (ParameterRules, EachBuildAnnouncesItsOwnIds)
{
    // Every format but LV2 keeps the decimal indexes its sessions and automation know.
    GritwellAudioProcessor plain { isolatedRoots() };

    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_EQ (plain.getFloatParameter (i).getParameterID(), juce::String (i));

    // LV2 makes IDs into Turtle names: each must be a distinct name as it stands.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);
    GritwellAudioProcessor lv2 { isolatedRoots() };
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    std::set<juce::String> ids;

    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto id = lv2.getFloatParameter (i).getParameterID();
        EXPECT_EQ (id, juce::String (parameterSpecs[(size_t) i].lv2Id));
        EXPECT_TRUE (juce::CharacterFunctions::isLetter (id[0])) << id;
        EXPECT_TRUE (id.containsOnly ("abcdefghijklmnopqrstuvwxyz_")) << id;
        ids.insert (id);
    }

    EXPECT_EQ (ids.size(), (size_t) kNumParameters);
}
