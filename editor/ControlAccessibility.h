#pragma once

#include "editor/EComponent.h"

/** What a screen reader learns of a parameter control and how it operates it: the control's
    title (its parameter's name), its value in the read-out's words, the value itself from 0
    to 1 to set or step by interval, and, for a toggle, whether it is on. */
class ControlAccessibilityHandler final : public juce::AccessibilityHandler
{
public:
    ControlAccessibilityHandler (EComponent& control, juce::AccessibilityRole controlRole, double interval,
                                 juce::AccessibilityActions controlActions = {});

    juce::AccessibleState getCurrentState() const override;

private:
    EComponent& control;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlAccessibilityHandler)
};
