#include "viewcommon/FocusMark.h"

namespace
{
// Shared by every control: once the user tabs, the focus moved by the browser opening or
// closing is marked too.
bool keyboardIsDriving = false;

// How the control with the focus got it: a click, or anything else (Tab, a key's action).
bool placedByKeyboard = false;

constexpr float lineThickness = 1.5f;
constexpr float cornerSize = 3.0f;
} // namespace

namespace FocusMark
{
void focusGained (juce::Component& control, juce::Component::FocusChangeType cause)
{
    if (cause == juce::Component::focusChangedByTabKey)
        keyboardIsDriving = true;
    else if (cause == juce::Component::focusChangedByMouseClick)
        keyboardIsDriving = false;

    placedByKeyboard = cause != juce::Component::focusChangedByMouseClick;

    control.repaint();
}

void focusLost (juce::Component& control)
{
    control.repaint();
}

void keyPressed (juce::Component& control)
{
    if (keyboardIsDriving)
        return;

    keyboardIsDriving = true;
    control.repaint();
}

bool isShown (const juce::Component& control)
{
    return keyboardIsDriving && control.hasKeyboardFocus (false);
}

bool wasPlacedByKeyboard (const juce::Component& control)
{
    return placedByKeyboard && control.hasKeyboardFocus (false);
}

void paintIfShown (const juce::Component& control, juce::Graphics& g, juce::Rectangle<float> area)
{
    if (! isShown (control))
        return;

    g.setColour (colour);
    g.drawRoundedRectangle (area.reduced (lineThickness * 0.5f), cornerSize, lineThickness);
}

void moveTo (juce::Component& control)
{
    if (control.isShowing())
        control.grabKeyboardFocus();
}
} // namespace FocusMark
