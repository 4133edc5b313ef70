/*
 * Exposes an EComponent to screen readers. ControlValue reads the control's normalised value and
 * its read-out text, and sends every change an assistive client makes through
 * changeValueAsOneGesture. There the value is clamped, quantised and recorded as one host gesture.
 * The handler adds checkable state for toggle buttons, checked when the value is above 0.5.
 */
#include "editor/ControlAccessibility.h"

namespace
{
class ControlValue final : public juce::AccessibilityValueInterface
{
public:
    ControlValue (EComponent& c, double step) : control (c), interval (step) {}

    // Read-only follows acceptsUserChanges, so a disabled or linked control reports itself as
    // read-only.
    bool isReadOnly() const override { return ! control.acceptsUserChanges(); }
    double getCurrentValue() const override { return control.getValue(); }
    juce::String getCurrentValueAsString() const override { return control.getValueText(); }
    void setValue (double newValue) override { control.changeValueAsOneGesture ((float) newValue); }
    // Text is turned into a normalised value by the control's callback; with no callback the
    // current value comes back, and changeValueAsOneGesture then does nothing.
    void setValueAsString (const juce::String& text) override { control.changeValueAsOneGesture (control.getValueForText (text)); }
    // The range is 0 to 1 in steps of interval, matching the control's normalised value.
    AccessibleValueRange getRange() const override { return { { 0.0, 1.0 }, interval }; }

private:
    EComponent& control;
    const double interval;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlValue)
};
} // namespace

ControlAccessibilityHandler::ControlAccessibilityHandler (EComponent& c, juce::AccessibilityRole controlRole, double interval,
                                                          juce::AccessibilityActions controlActions)
    : AccessibilityHandler (c, controlRole, std::move (controlActions), { std::make_unique<ControlValue> (c, interval) }),
      control (c)
{
}

juce::AccessibleState ControlAccessibilityHandler::getCurrentState() const
{
    auto state = AccessibilityHandler::getCurrentState();

    if (getRole() != juce::AccessibilityRole::toggleButton)
        return state;

    state = state.withCheckable();
    return control.getValue() > 0.5f ? state.withChecked() : state;
}
