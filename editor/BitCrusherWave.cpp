/*
 * Draws a crushed sine. tracePoints samples one and a half periods of an inverted sine across the
 * width between 20-pixel margins, passes each sample through the crusher's saturation and upward
 * quantiser, and scales it to 90% of half the height less 10 pixels. paint lays the screen image,
 * then the trace as two-pixel segments, then the logo in the bottom-right corner, and finally,
 * once the count reaches two, the broken glass over everything. setInputs returns whether either
 * value changed and does not repaint.
 */
#include "editor/BitCrusherWave.h"
#include "params/CrusherCurves.h"
#include "params/ParameterRules.h"

#include <cmath>

namespace
{
const juce::Colour traceColour (0xffb4422a);
constexpr int margin = 20;
constexpr double pi = 3.141592653589793;
} // namespace

bool BitCrusherWave::setInputs (float newSaturation, float newBitDepth)
{
    const auto changed = newSaturation != saturation || newBitDepth != bitDepth;
    saturation = newSaturation;
    bitDepth = newBitDepth;
    return changed;
}

void BitCrusherWave::setImages (const juce::Image& screen, const juce::Image& logo, const juce::Image& brokenGlass)
{
    screenImage = screen;
    logoImage = logo;
    brokenGlassImage = brokenGlass;
}

float BitCrusherWave::quantisationSteps (float effectiveBitDepth)
{
    // The precision of each step matches the crusher's, so the steps drawn are the steps heard.
    const float levels = ParameterRules::quantisationLevels (effectiveBitDepth);
    // The result is computed in double and rounded to float once; for the header's 4 steps at
    // depth 0, levels there is 6.303026, and (6.303026 + 1.696974) * 0.5 = 4.
    return (float) (((double) levels + 1.696974) * 0.5);
}

float BitCrusherWave::shapingExponent (float effectiveSaturation)
{
    return ParameterRules::saturationExponent (effectiveSaturation);
}

std::vector<juce::Point<float>> BitCrusherWave::tracePoints (int width, int height, float saturationValue, float bitDepthValue)
{
    std::vector<juce::Point<float>> points;

    // Below 41 pixels the span would be zero or negative, and t divides by span.
    if (width < 2 * margin + 1)
        return points;

    const auto q = quantisationSteps (bitDepthValue);
    const auto p = shapingExponent (saturationValue);
    const auto centreY = (float) height * 0.5f;
    const auto amplitude = centreY - 10.0f;
    const auto span = width - 2 * margin;

    points.reserve ((size_t) span + 1);
    // The loop's first point shares this x, so the trace opens with a vertical segment from the
    // centre line to the first crushed value.
    points.push_back ({ (float) margin, centreY });

    // i stops at span - 1, so t stays below 1 and the last column drawn is width - margin - 1.
    for (int i = 0; i <= span - 1; ++i)
    {
        const auto t = (float) i / (float) span;
        const auto s = std::sin ((float) ((double) t * pi * 3.0 + pi));
        const auto stepped = CrusherCurves::quantiseUp (CrusherCurves::saturate (s, p), q);
        // Truncation snaps each point to a whole pixel row, and positive values go down the
        // screen; with height 100, centreY is 50 and amplitude 40, so a stepped value of 1 lands
        // at 0.9 * 40 + 50 = 86.
        const auto y = (int) (((double) stepped * 0.9) * (double) amplitude + (double) centreY);
        points.push_back ({ (float) (i + margin), (float) y });
    }

    return points;
}

void BitCrusherWave::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    g.setOpacity (1.0f);

    if (screenImage.isValid())
        g.drawImage (screenImage, getLocalBounds().toFloat());

    g.setColour (traceColour);

    const auto points = tracePoints (w, h, saturation, bitDepth);

    for (size_t i = 1; i < points.size(); ++i)
        g.drawLine (juce::Line<float> (points[i - 1], points[i]), 2.0f);

    if (logoImage.isValid())
        g.drawImage (logoImage, juce::Rectangle<float> ((float) (w - 48), (float) (h - 14), 45.0f, 12.0f));

    if (clickCount >= 2 && brokenGlassImage.isValid())
    {
        g.setOpacity (1.0f);
        g.drawImage (brokenGlassImage, getLocalBounds().toFloat());
    }
}

void BitCrusherWave::mouseUp (const juce::MouseEvent&)
{
    // The first two clicks only count; from the third on each click shows the cracks at once.
    if (clickCount++ >= 2)
    {
        // Holding the count at 2 keeps further clicks from growing it; isGlassBroken and paint
        // both test for at least 2.
        clickCount = 2;
        repaint();
    }
}
