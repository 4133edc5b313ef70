/*
 * Wraps one list component in a viewport that scrolls it vertically and keeps it sized to the
 * viewport. setList must come first: until it has run, `list` is null and sizeList does nothing.
 * After that, every resize lays the list out again from its row count and scrolls back to the top.
 * The scroll bar is drawn by the viewport's own look-and-feel member.
 */
#include "presetui/PMScrollableList.h"
#include "presetui/PMList.h"

PMScrollableList::PMScrollableList() : juce::Viewport (juce::String())
{
    // Tab goes from row to row; the viewport itself is no stop.
    setWantsKeyboardFocus (false);
}

PMScrollableList::~PMScrollableList()
{
    // The look-and-feel goes before the scroll bar that uses it.
    getVerticalScrollBar().setLookAndFeel (nullptr);
}

void PMScrollableList::setList (juce::Component* newList)
{
    // A vertical bar only when the list is taller than the view, never a horizontal one, and no
    // scrolling on an axis without its bar.
    setScrollBarsShown (true, false, false, false);
    setScrollBarThickness (ScrollerLookAndFeel::thickness);

    list = newList;
    // False: the viewport does not delete the list; the list's owner does.
    setViewedComponent (newList, false);

    getVerticalScrollBar().setLookAndFeel (&scrollerLookAndFeel);
}

int PMScrollableList::rowCount() const
{
    // For a PMList the rows are its items; any other component counts its children; with no list
    // there are none.
    if (auto* rows = dynamic_cast<PMList*> (list))
        return rows->getItems().size();

    return list != nullptr ? list->getNumChildComponents() : 0;
}

void PMScrollableList::sizeList (int numRows)
{
    if (list == nullptr)
        return;

    // Once the list is in the viewport, its parent is the viewport's content holder, whose height
    // is the visible area; before that, the viewport's maximum visible height stands in.
    const auto visible = list->getParentComponent() != nullptr ? list->getParentHeight() : getMaximumVisibleHeight();
    // Example: with 300 px visible, rows totalling 100 px give 295 px, and rows totalling 600 px
    // give 600 px, so the view scrolls.
    const auto height = juce::jmax ((float) visible - 5.0f, (float) numRows * (float) PMList::rowHeight);
    list->setBounds (0, 0, getWidth() - listInset, (int) height);
}

void PMScrollableList::resized()
{
    juce::Viewport::resized();
    sizeList (rowCount());
    // Each resize returns the view to the first row.
    setViewPosition (0, 0);
}
