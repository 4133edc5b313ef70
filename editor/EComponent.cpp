/*
 * Keeps a control's normalised value and parameter index, and asks its OVUICallback for display
 * values, text conversion and gestures; every callback use is skipped or falls back when no
 * callback is set. Changes the user makes by key or assistive client go through
 * changeValueAsOneGesture, which clamps to 0 to 1, quantises, and wraps the change in begin and
 * end gesture calls. Focus and key events are also passed to FocusMark.
 */
#include "EComponent.h"
#include "viewcommon/BrowserAccessibility.h"
#include "viewcommon/FocusMark.h"

EComponent::EComponent()
{
    setWantsKeyboardFocus (true);
}

void EComponent::setCallback (OVUICallback* newCallback) { callback = newCallback; }

void EComponent::setValue (float newValue) { setValue (newValue, true); }

void EComponent::setValue (float newValue, bool repaintNow)
{
    value = newValue;

    if (repaintNow)
        repaint();
}

float EComponent::getValue() const { return value; }

void EComponent::setParameterIndex (int index) { parameterIndex = index; }
int EComponent::getParameterIndex() const { return parameterIndex; }

void EComponent::refreshFromParameter (bool notify)
{
    if (callback == nullptr)
        return;

    const auto shown = callback->getDisplayValue (parameterIndex);

    // Comparing first avoids a repaint, and with notify a report, when the shown value is already
    // current.
    if (shown != value)
    {
        setValue (shown);

        if (notify)
            callback->controlValueChanged (this, parameterIndex, value);
    }
}

juce::String EComponent::getValueText() const
{
    return callback != nullptr ? callback->getValueText (parameterIndex, value) : juce::String();
}

juce::String EComponent::getTooltip()
{
    const auto text = getValueText();
    return text.isEmpty() ? getTitle() : getTitle() + ": " + text;
}

float EComponent::getValueForText (const juce::String& text) const
{
    return callback != nullptr ? callback->getValueForText (parameterIndex, text) : value;
}

void EComponent::changeValueAsOneGesture (float newValue)
{
    newValue = quantise (juce::jlimit (0.0f, 1.0f, newValue));

    if (callback == nullptr || ! acceptsUserChanges() || newValue == value)
        return;

    // A gesture the control still holds open is closed first, so it cannot overlap the one begun
    // here.
    endPendingGesture();
    callback->beginGesture (this, parameterIndex);
    setValue (newValue);
    callback->controlValueChanged (this, parameterIndex, newValue);
    callback->endGesture (this, parameterIndex);
}

bool EComponent::keyPressed (const juce::KeyPress& key)
{
    // After a click the arrows play the control, but Space and Return stay the host's.
    if (isPressKey (key) && ! FocusMark::wasPlacedByKeyboard (*this))
        return false;

    FocusMark::keyPressed (*this);
    // A key steps the value only while the control accepts changes; returning false leaves the key
    // to the parent.
    return acceptsUserChanges() && stepFromKey (key);
}

void EComponent::focusGained (FocusChangeType cause)
{
    FocusMark::focusGained (*this, cause);
}

void EComponent::focusLost (FocusChangeType)
{
    FocusMark::focusLost (*this);
}
