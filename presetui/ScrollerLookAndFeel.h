#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The preset lists' scroll bar: a dark rounded rail with a light rounded thumb across the
    bar's width, brighter under the pointer, in the scroll-bar colours this look-and-feel holds
    (only the scroll bars given it take them). */
class ScrollerLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    /** Wide enough to grab: the width of the bar, which the thumb fills but for 1 px a side. */
    static constexpr int thickness = 10;

    static constexpr juce::uint32 railColour = 0xff3d3d3d;
    static constexpr juce::uint32 thumbColour = 0xffb8b8b8;
    static constexpr juce::uint32 thumbHighlightColour = 0xffe4e4e4;

    ScrollerLookAndFeel();

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;

    /** Draws a vertical bar in area (also what the artwork tool's picture of the browser
        draws). */
    static void paintBar (juce::Graphics&, juce::Rectangle<float> area, float thumbStart, float thumbSize,
                          juce::Colour rail, juce::Colour thumb);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollerLookAndFeel)
};
