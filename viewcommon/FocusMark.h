#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The thin warm outline a control draws around itself while it holds the keyboard focus and
    the keyboard is what moves the focus: Tab, or a key used on a control, shows it; a click
    hides it again, so mouse users never see it. Message thread only.

    Each control tells it when it gains focus and when it sees a key, repaints on focus changes,
    and asks isShown from its paint. */
namespace FocusMark
{
/** The window's warm accent (the meters' middle segment). */
const juce::Colour colour { 0xffcd7930 };

/** From a control's focusGained: Tab turns the mark on, a click turns it off. Repaints it. */
void focusGained (juce::Component& control, juce::Component::FocusChangeType cause);

/** From a control's focusLost: repaints it without the mark. */
void focusLost (juce::Component& control);

/** From a control's keyPressed, for every key it is sent: repaints it when its mark appears. */
void keyPressed (juce::Component& control);

bool isShown (const juce::Component& control);

/** True while control holds the focus and the keyboard (or a key's action) put it there, not a
    click: Space and Return act on a control only then, and otherwise belong to the host. */
bool wasPlacedByKeyboard (const juce::Component& control);

/** Moves the keyboard focus to a control, only when it is on screen: a window not yet shown
    (or drawn without a display) has no focus to give. */
void moveTo (juce::Component& control);

/** Draws the outline just inside area when the control's mark is shown. */
void paintIfShown (const juce::Component& control, juce::Graphics& g, juce::Rectangle<float> area);
} // namespace FocusMark
