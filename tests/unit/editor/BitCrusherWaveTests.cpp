#include "editor/BitCrusherWave.h"
#include "viewcommon/EditorDisplayScale.h"
#include "viewcommon/ImageResources.h"
#include "support/EditorTestSupport.h"

#include <set>

using namespace testing_support;

namespace
{
// The editor's instance: 198 x 120, centre line 60, amplitude 50.
constexpr int width = 198, height = 120;

std::set<int> levelsOf (const std::vector<juce::Point<float>>& points)
{
    std::set<int> levels;
    for (const auto& p : points)
        levels.insert ((int) p.y);
    return levels;
}

// Effective bit depth is the square of the "Bit Depth" parameter.
float effectiveDepth (float parameter) { return parameter * parameter; }
} // namespace

TEST (BitCrusherWave, QuantisationStepsFollowTheCrusher)
{
    EXPECT_FLOAT_EQ (BitCrusherWave::quantisationSteps (effectiveDepth (0.0f)), 4.0f);
    EXPECT_NEAR (BitCrusherWave::quantisationSteps (effectiveDepth (0.5f)), 10.63f, 0.01f);
    EXPECT_NEAR (BitCrusherWave::quantisationSteps (effectiveDepth (0.75f)), 865.1f, 0.1f);
    EXPECT_FLOAT_EQ (BitCrusherWave::quantisationSteps (effectiveDepth (1.0f)), 4194306.0f);

    EXPECT_FLOAT_EQ (BitCrusherWave::shapingExponent (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (BitCrusherWave::shapingExponent (1.0f), 0.4f);
}

TEST (BitCrusherWave, TracePointsForBitDepthsAndSaturations)
{
    struct Case
    {
        const char* name;
        float saturation, bitDepth;
        int yAt0, yAt10, yAt40, yAt53;
    };

    // At i = 10 the sine is -0.5617: a smooth trace puts it at 60 - 25.3 = 34.7, truncated
    // to 34; four steps per unit round it up (towards the centre) to -0.5, at 37; the
    // saturation exponent 0.4 pulls it out to -0.794, at 24. At i = 53 the sine has just
    // crossed to +0.02: the ceiling lifts even that to a full step (71). At i = 0 the
    // single-precision sine of pi is -8.7e-8, which the exponent 0.4 makes -0.0015: just
    // enough to truncate to the pixel above the centre line.
    const Case cases[] = {
        { "smooth", 0.0f, 1.0f, 60, 34, 29, 60 },
        { "four steps", 0.0f, 0.0f, 60, 37, 37, 71 },
        { "saturated", 1.0f, 1.0f, 59, 24, 21, 69 },
        { "saturated four steps", 1.0f, 0.0f, 60, 26, 26, 71 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto points = BitCrusherWave::tracePoints (width, height, c.saturation, c.bitDepth);

        // A vertical start at x = 20 from the centre line, then one point per pixel to x = 177.
        ASSERT_EQ (points.size(), 159u);
        EXPECT_EQ (points.front(), juce::Point<float> (20.0f, 60.0f));
        EXPECT_EQ (points[1].x, 20.0f);
        EXPECT_EQ (points.back().x, 177.0f);

        EXPECT_EQ ((int) points[1].y, c.yAt0);
        EXPECT_EQ ((int) points[1 + 10].y, c.yAt10);
        EXPECT_EQ ((int) points[1 + 40].y, c.yAt40);
        EXPECT_EQ ((int) points[1 + 53].y, c.yAt53);
    }
}

TEST (BitCrusherWave, FourStepsGiveQuarterLevelsAndFullDepthASmoothSineAtNinetyPercent)
{
    // Quarters of 90 % of the amplitude; the ceiling never reaches the top quarter (-1)
    // because the sine's peak falls between pixels, but reaches the bottom one (+1).
    const auto stepped = levelsOf (BitCrusherWave::tracePoints (width, height, 0.0f, 0.0f));
    EXPECT_EQ (stepped, (std::set<int> { 26, 37, 48, 60, 71, 82, 93, 105 }));

    const auto smooth = levelsOf (BitCrusherWave::tracePoints (width, height, 0.0f, 1.0f));
    EXPECT_GT (smooth.size(), 60u);
    EXPECT_EQ (*smooth.begin(), 15);   // 60 - 45
    EXPECT_EQ (*smooth.rbegin(), 105); // 60 + 45

    // Up first: screen y shrinks before it grows.
    const auto points = BitCrusherWave::tracePoints (width, height, 0.0f, 1.0f);
    EXPECT_LT (points[10].y, 60.0f);
    EXPECT_GT (points[70].y, 60.0f);
}

TEST (BitCrusherWave, SaturationSquaresTheWave)
{
    auto farFromCentre = [] (float saturation)
    {
        int count = 0;
        for (const auto& p : BitCrusherWave::tracePoints (width, height, saturation, 1.0f))
            count += std::abs (p.y - 60.0f) >= 40.0f ? 1 : 0;
        return count;
    };

    // Within 5 px of the crests: about 30 % of a sine, about 47 % of |sin|^0.4.
    EXPECT_NEAR (farFromCentre (0.0f), 51, 3);
    EXPECT_NEAR (farFromCentre (1.0f), 79, 3);
}

TEST (BitCrusherWave, ANarrowDisplayDrawsNoWave)
{
    EXPECT_TRUE (BitCrusherWave::tracePoints (40, height, 0.0f, 1.0f).empty());
    EXPECT_EQ (BitCrusherWave::tracePoints (41, height, 0.0f, 1.0f).size(), 2u);
}

TEST (BitCrusherWave, TheGlassBreaksAfterTwoClicksAndShowsFromTheThird)
{
    juce::ScopedJuceInitialiser_GUI framework;
    BitCrusherWave wave;
    wave.setImages (loadEditorImage ("monitor"), loadEditorImage ("ostrov"), loadEditorImage ("broken_glass"));
    wave.setBounds (0, 0, width, height);

    const auto intact = paintOf (wave);

    click (wave, { 10.0f, 10.0f });
    EXPECT_FALSE (wave.isGlassBroken());
    EXPECT_EQ (countDifferingPixels (intact, paintOf (wave)), 0);

    click (wave, { 10.0f, 10.0f });
    EXPECT_TRUE (wave.isGlassBroken());
    EXPECT_GT (countDifferingPixels (intact, paintOf (wave)), 1000);

    click (wave, { 10.0f, 10.0f });
    EXPECT_TRUE (wave.isGlassBroken());
}
