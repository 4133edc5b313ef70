#pragma once

#include <juce_graphics/juce_graphics.h>

class EComponent;

/** What a parameter control calls to report user actions and to learn the value it shows.
    The editor is the one implementation. */
class OVUICallback
{
public:
    virtual ~OVUICallback() = default;

    /** The user set a new normalised value. */
    virtual void controlValueChanged (EComponent* control, int parameterIndex, float value) = 0;

    /** Mouse hover begins or ends. */
    virtual void controlEntered (EComponent* control, int parameterIndex) = 0;
    virtual void controlExited (EComponent* control, int parameterIndex) = 0;

    /** A knob was pressed; centre is its hit-circle centre in its own coordinates. */
    virtual void controlPressed (EComponent* control, int parameterIndex, juce::Point<float> centre) = 0;
    virtual void controlReleased (EComponent* control, int parameterIndex) = 0;

    /** A key stepped a knob (its value may have stayed, at an end). */
    virtual void controlStepped (EComponent* control, int parameterIndex) = 0;

    /** The parameter's normalised default. */
    virtual float getDefaultValue (int parameterIndex) = 0;

    /** The normalised value a control of this parameter must show. */
    virtual float getDisplayValue (int parameterIndex) = 0;

    /** The words for a normalised value of the parameter, as the read-out writes them. */
    virtual juce::String getValueText (int parameterIndex, float value) = 0;

    /** The normalised value a text names, as a host parses what the user typed. */
    virtual float getValueForText (int parameterIndex, const juce::String& text) = 0;

    /** Bracket one user interaction so the host records it as one automation gesture. */
    virtual void beginGesture (EComponent* control, int parameterIndex) = 0;
    virtual void endGesture (EComponent* control, int parameterIndex) = 0;
};
