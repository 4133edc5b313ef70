#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The preset lists' thin scroll bar: a rounded track with a rounded light thumb, in the
    scroll-bar colours this look-and-feel holds (only the scroll bars given it take them). */
class ScrollerLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    ScrollerLookAndFeel();

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollerLookAndFeel)
};
