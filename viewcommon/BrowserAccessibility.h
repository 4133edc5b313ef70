#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Space and Return: the keys that press a browser or zoom button or open a list row. */
bool isPressKey (const juce::KeyPress& key);

/** Up and Down on a list row: gives the keyboard to the row above or below it among its
    parent's children, none past the ends. False for any other key. */
bool focusNeighbourRow (juce::Component& row, const juce::KeyPress& key);

/** What a screen reader learns of a browser or zoom button or row: the component's title, its
    role, a press that does what a click does, and optionally a read-only value text (the
    preset-name button's preset, the zoom button's level) and a selection mark (a row). */
class PressableAccessibilityHandler final : public juce::AccessibilityHandler
{
public:
    PressableAccessibilityHandler (juce::Component& target, juce::AccessibilityRole targetRole,
                                   std::function<void()> press,
                                   std::function<juce::String()> valueText = {},
                                   std::function<bool()> isSelected = {});

    juce::AccessibleState getCurrentState() const override;

private:
    std::function<bool()> isSelected;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PressableAccessibilityHandler)
};
