#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The preset lists' thin scroll bar: a rounded track with a rounded light thumb. */
class ScrollerLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    ScrollerLookAndFeel() = default;

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollerLookAndFeel)
};
