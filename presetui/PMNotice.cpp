/*
 * Shows a message as a child of a given parent and removes itself on hide or on any click.
 */
#include "presetui/PMNotice.h"
#include "viewcommon/BrowserFonts.h"
#include "viewcommon/FocusMark.h"

PMNotice::PMNotice() : font (BrowserFonts::overpassRegular())
{
    font.setHeight (13.0f);
    setAccessible (true);
}

void PMNotice::show (juce::Component& parent, const juce::String& message)
{
    text = message;
    setTitle (message);
    parent.addAndMakeVisible (this);
    repaint();
}

void PMNotice::hide()
{
    // Calling hide while the notice is not shown does nothing.
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

void PMNotice::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (juce::Colour (0xf0141414));
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour (FocusMark::colour);
    g.drawRoundedRectangle (area, 3.0f, 1.0f);

    g.setFont (font);
    // The message wraps to at most two lines inside an 8 by 2 inset, shrinking to fit if needed.
    g.drawFittedText (text, getLocalBounds().reduced (8, 2), juce::Justification::centredLeft, 2);
}

void PMNotice::mouseDown (const juce::MouseEvent&)
{
    hide();
}
