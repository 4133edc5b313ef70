/*
 * Paints the preset lists' scroll bars. The constructor puts the rail and thumb colours into this
 * look-and-feel's colour table. drawScrollbar reads them back through the scroll bar being drawn
 * and passes its geometry to paintBar, which can also be called with no scroll bar at all.
 */
#include "presetui/ScrollerLookAndFeel.h"

ScrollerLookAndFeel::ScrollerLookAndFeel()
{
    // Fully transparent, so only the rail and the thumb show over the list.
    setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0x00000000));
    setColour (juce::ScrollBar::trackColourId, juce::Colour (railColour));
    setColour (juce::ScrollBar::thumbColourId, juce::Colour (thumbColour));
}

void ScrollerLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollBar, int x, int y, int width, int height,
                                         bool, int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown)
{
    const auto thumb = scrollBar.findColour (juce::ScrollBar::thumbColourId);

    // The orientation flag is ignored, so a bar is always drawn vertically.
    paintBar (g, juce::Rectangle<int> (x, y, width, height).toFloat(), (float) thumbStart, (float) thumbSize,
              scrollBar.findColour (juce::ScrollBar::trackColourId),
              isMouseOver || isMouseDown ? juce::Colour (thumbHighlightColour) : thumb);
}

void ScrollerLookAndFeel::paintBar (juce::Graphics& g, juce::Rectangle<float> area, float thumbStart, float thumbSize,
                                    juce::Colour rail, juce::Colour thumb)
{
    // A rail of a third of the width down the middle, the thumb across all but 1 px a side:
    // the thumb reads as the part to take hold of.
    const auto railWidth = juce::jmax (2.0f, std::round (area.getWidth() / 3.0f));
    g.setColour (rail);
    // For a 10 px bar: round (10 / 3) = 3, so a 3 px rail, centred, 1 px short at each end.
    g.fillRoundedRectangle (area.withSizeKeepingCentre (railWidth, area.getHeight()).reduced (0.0f, 1.0f), railWidth * 0.5f);

    // thumbStart is measured from the top of the area; a 10 px bar gives an 8 px thumb with radius
    // 4, so its ends are fully round.
    const auto thumbArea = juce::Rectangle<float> (area.getX(), area.getY() + thumbStart, area.getWidth(), thumbSize).reduced (1.0f);
    g.setColour (thumb);
    g.fillRoundedRectangle (thumbArea, thumbArea.getWidth() * 0.5f);
}
