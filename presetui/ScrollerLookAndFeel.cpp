#include "presetui/ScrollerLookAndFeel.h"

ScrollerLookAndFeel::ScrollerLookAndFeel()
{
    setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0x00000000));
    setColour (juce::ScrollBar::trackColourId, juce::Colour (0xff4e4e4e));
    setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffcccccc));
}

void ScrollerLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollBar, int, int, int width, int height,
                                         bool, int thumbStart, int thumbSize, bool, bool)
{
    g.setColour (scrollBar.findColour (juce::ScrollBar::trackColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) (height - 2), 2.0f);

    g.setColour (scrollBar.findColour (juce::ScrollBar::thumbColourId));
    g.fillRoundedRectangle (0.0f, (float) thumbStart, (float) width, (float) (thumbSize - 2), 2.0f);
}
