#include "editor/Meters.h"
#include "plugin/MeterFeed.h"
#include "support/EditorTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
int litSegments (const Meters& meters, int row)
{
    int lit = 0;
    for (int i = 0; i < Meters::numSegments; ++i)
        lit += meters.isSegmentLit (row, i) ? 1 : 0;
    return lit;
}

float gainForDb (float db) { return std::pow (10.0f, db / 20.0f); }

struct MeterFixture : public ::testing::Test
{
    void play (float left, float right)
    {
        const float peaks[] { left, right };
        feed.publishBlock (peaks);
    }

    juce::ScopedJuceInitialiser_GUI framework;
    MeterFeed feed;
    Meters meters;
};
} // namespace

TEST (MeterSegments, LevelsLightSegmentsUpToTheirThresholds)
{
    struct Case
    {
        float db;
        int lit;
    };

    const Case cases[] = {
        { -100.0f, 0 }, { -70.1f, 0 }, { -70.0f, 1 }, { -50.0f, 2 }, { -15.0f, 4 }, { -5.01f, 5 },
        { -5.0f, 6 },   { -3.0f, 7 },  { 0.0f, 8 },   { 3.0f, 9 },   { 6.0f, 10 },  { 40.0f, 10 },
    };

    for (const auto& c : cases)
    {
        Meters meters;
        meters.applyReadings (c.db, -100.0f);
        EXPECT_EQ (litSegments (meters, 0), c.lit) << c.db;
        EXPECT_EQ (litSegments (meters, 1), 0);
    }
}

TEST_F (MeterFixture, FullScaleLightsEightSegmentsAndSilenceReleasesThreeDbPerTick)
{
    play (1.0f, gainForDb (6.0f));
    meters.collectFrom (feed, 2);
    EXPECT_FLOAT_EQ (meters.getLevelDb (0), 0.0f);
    EXPECT_EQ (litSegments (meters, 0), 8);
    EXPECT_EQ (litSegments (meters, 1), 10);

    // Silence: the processor's floor is -100 dB; the level falls by 3 dB every tick.
    int ticks = 0;
    while (litSegments (meters, 0) > 0)
    {
        play (0.0f, 0.0f);
        meters.collectFrom (feed, 2);
        ++ticks;
        EXPECT_FLOAT_EQ (meters.getLevelDb (0), -3.0f * (float) ticks);
    }

    // -72 dB on the 24th tick puts out the -70 dB segment.
    EXPECT_EQ (ticks, 24);
}

TEST_F (MeterFixture, AttackIsInstantAndAPeakBetweenTicksIsNotMissed)
{
    play (gainForDb (-30.0f), gainForDb (-30.0f));
    meters.collectFrom (feed, 2);

    // Several blocks before the next tick: the loudest one counts.
    play (gainForDb (-20.0f), gainForDb (-40.0f));
    play (gainForDb (-6.0f), gainForDb (-40.0f));
    play (gainForDb (-12.0f), gainForDb (-40.0f));
    meters.collectFrom (feed, 2);

    EXPECT_NEAR (meters.getLevelDb (0), -6.0f, 1.0e-4f);
    EXPECT_NEAR (meters.getLevelDb (1), -33.0f, 1.0e-4f); // falling, not jumping down to -40
}

TEST_F (MeterFixture, MonoFeedsBothRowsFromTheFirstLane)
{
    play (gainForDb (-5.0f), 0.0f);
    meters.collectFrom (feed, 1);
    EXPECT_NEAR (meters.getLevelDb (0), -5.0f, 1.0e-4f);
    EXPECT_NEAR (meters.getLevelDb (1), -5.0f, 1.0e-4f);
    EXPECT_EQ (litSegments (meters, 1), 6);
}

TEST_F (MeterFixture, WithoutNewBlocksTheLastPeakIsHeld)
{
    play (1.0f, 1.0f);
    meters.collectFrom (feed, 2);

    // The host stopped: no block marks new data, so the collected peak is used again.
    for (int i = 0; i < 30; ++i)
        meters.collectFrom (feed, 2);

    EXPECT_FLOAT_EQ (meters.getLevelDb (0), 0.0f);
    EXPECT_EQ (litSegments (meters, 0), 8);
}

TEST_F (MeterFixture, NotANumberOnlyLetsTheLevelFall)
{
    meters.applyReadings (0.0f, 0.0f);
    meters.applyReadings (std::nanf (""), -std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ (meters.getLevelDb (0), -3.0f);
    EXPECT_FLOAT_EQ (meters.getLevelDb (1), -3.0f);
}

TEST_F (MeterFixture, LitSegmentsAreDrawnInTheirColoursInsideDarkOutlines)
{
    meters.setBounds (0, 0, 184, 22);
    meters.applyReadings (3.0f, -100.0f);

    const auto canvas = testing_support::paintOf (meters);

    // Segment i's bar is at x = i * 17.4 + 12 .. + 9.4, y = 4 .. 7 on the left row.
    auto barPixel = [&canvas] (int segment, bool rightRow)
    {
        return canvas.getPixelAt ((int) ((float) segment * 17.4f + 16.0f), rightRow ? 16 : 5);
    };

    EXPECT_EQ (barPixel (0, false), juce::Colour (0xffd4aa40));
    EXPECT_EQ (barPixel (5, false), juce::Colour (0xffcd7930));
    EXPECT_EQ (barPixel (8, false), juce::Colour (0xffb4422a));
    EXPECT_EQ (barPixel (9, false).getAlpha(), 0);  // unlit: only the outline
    EXPECT_EQ (barPixel (0, true).getAlpha(), 0);   // the right row is silent

    // The outline's left edge of segment 0.
    EXPECT_EQ (canvas.getPixelAt (10, 5).withAlpha ((juce::uint8) 255), juce::Colour (0xff1a1a1a));
}
