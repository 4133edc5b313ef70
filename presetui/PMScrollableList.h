#pragma once

#include "presetui/ScrollerLookAndFeel.h"

/** The viewport of one preset list: a vertical scroll bar when needed, never a horizontal
    one, and a list at least as tall as the visible area minus 5 px. */
class PMScrollableList final : public juce::Viewport
{
public:
    /** How much narrower the list is than the viewport: the scroll bar and a 2 px gap. */
    static constexpr int listInset = ScrollerLookAndFeel::thickness + 2;

    PMScrollableList();
    ~PMScrollableList() override;

    /** Attaches the list (not owned); may be called again for the same list. */
    void setList (juce::Component* list);

    /** Sizes the list by the viewport rule: listInset narrower than the viewport, as tall as
        its rows or the visible area minus 5 px, whichever is larger. */
    void sizeList (int numRows);

    void resized() override;

    ScrollerLookAndFeel scrollerLookAndFeel;
    juce::Component* list = nullptr;

private:
    int rowCount() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMScrollableList)
};
