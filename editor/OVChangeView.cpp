/*
 * Draws the read-out label and steps its fade one display tick at a time, setting the component's
 * alpha only when the fade moves.
 */
#include "editor/OVChangeView.h"
#include "editor/SharedReadoutFont.h"

void OVChangeView::stepFade()
{
    // At 0.08 per tick, a full fade takes 13 ticks, with the last tick clamped to 1.
    const auto next = juce::jlimit (0.0f, 1.0f, fade + (active ? fadeStep : -fadeStep));

    if (next != fade)
    {
        fade = next;
        setAlpha (fade);
    }
}

void OVChangeView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff26262b));

    const juce::Colour ink (0xbfffffff);
    g.setColour (ink);
    g.drawRect (getLocalBounds().toFloat(), 1.0f);

    if (const auto* font = SharedReadoutFont::get())
        g.setFont (font->withHeight (10.0f));
    else
        g.setFont (10.0f);

    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}
