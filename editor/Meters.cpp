/*
 * collectFrom turns the feed's two collected peaks into dB and hands them to applyReadings.
 * applyReadings lowers each row's held level by the release and takes the new reading when it is
 * at least as high. paint then lights every segment whose threshold the held level reaches, so the
 * drawing depends only on levelsDb.
 */
#include "editor/Meters.h"
#include "plugin/MeterFeed.h"

#include <cmath>

namespace
{
// Indexed through segmentColourIndex: entry 0 for the first five segments, 1 for the next two and
// 2 for the last three.
const juce::Colour segmentColours[] { juce::Colour (0xffd4aa40), juce::Colour (0xffcd7930), juce::Colour (0xffb4422a) };
const juce::Colour outlineColour (0xff1a1a1a);
} // namespace

void Meters::collectFrom (MeterFeed& feed, int numOutputChannels)
{
    feed.collect();

    // A peak of 0 gives minus infinity and a negative one not-a-number: both only let the level fall.
    const auto left = 20.0f * std::log10 (feed.collectedPeaks[0].load());
    const auto right = 20.0f * std::log10 (feed.collectedPeaks[1].load());

    // A mono output shows the left reading on both rows.
    applyReadings (left, numOutputChannels == 1 ? left : right);
    repaint();
}

void Meters::applyReadings (float leftDb, float rightDb)
{
    const float readings[] { leftDb, rightDb };

    for (size_t row = 0; row < 2; ++row)
    {
        // Example: a held level of -10 with a reading of -20 becomes -13; a reading of -5 replaces
        // it with -5.
        levelsDb[row] -= releasePerTickDb;

        if (readings[row] >= levelsDb[row])
            levelsDb[row] = readings[row];
    }
}

bool Meters::isSegmentLit (int row, int segment) const noexcept
{
    // Example: a level of -4 dB reaches the thresholds from -70 to -5, which lights the first six
    // segments.
    return levelsDb[(size_t) row] >= thresholdsDb[(size_t) segment];
}

void Meters::paint (juce::Graphics& g)
{
    const auto rowHeight = (float) getHeight() * 0.5f;
    const auto segmentHeight = rowHeight - 4.0f;
    // Example: a width of 210 gives a pitch of 20, with segments at x = 10, 30 and so on, outlines
    // 16 px wide and fills 12 px wide.
    const auto pitch = (float) (getWidth() - 10) / 10.0f;

    if (channelLabelImage.isValid())
        g.drawImage (channelLabelImage, juce::Rectangle<float> (0.0f, (float) getHeight() * 0.5f - 8.0f, 4.0f, 17.0f));

    for (int i = 0; i < numSegments; ++i)
    {
        const auto x = (float) i * pitch + 10.0f;

        g.setColour (outlineColour);
        g.drawRect (juce::Rectangle<float> (x, 2.0f, pitch - 4.0f, segmentHeight), 1.5f);
        g.drawRect (juce::Rectangle<float> (x, rowHeight + 2.0f, pitch - 4.0f, segmentHeight), 1.5f);

        g.setColour (segmentColours[segmentColourIndex[(size_t) i]]);

        if (isSegmentLit (0, i))
            g.fillRect (juce::Rectangle<float> (x + 2.0f, 4.0f, pitch - 8.0f, segmentHeight - 4.0f));

        if (isSegmentLit (1, i))
            g.fillRect (juce::Rectangle<float> (x + 2.0f, rowHeight + 4.0f, pitch - 8.0f, segmentHeight - 4.0f));
    }
}
