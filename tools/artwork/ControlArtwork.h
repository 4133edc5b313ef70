#pragma once

#include "tools/artwork/ArtworkStyle.h"

namespace Artwork
{
    // Filter-position keys: 0 = flat (off), 1 = gentle roll-off, 2 = steep resonant roll-off.
    void drawFilterKey (juce::Graphics& g, const Canvas& canvas, int position, bool on);

    void drawPowerKey (juce::Graphics& g, const Canvas& canvas, bool on);

    // Chain link: closed and lit when on, parted and dark when off.
    void drawLinkToggle (juce::Graphics& g, const Canvas& canvas, bool on);

    // A capitalised label strip; withRules adds hairlines either side of the text.
    void drawTextStrip (juce::Graphics& g, const Canvas& canvas, const juce::String& text, bool withRules);

    // The meter's channel letters, L over R, aligned with the two meter rows.
    void drawChannelLetters (juce::Graphics& g, const Canvas& canvas);

    // The zoom button's 32 x 32 icons.
    void drawZoomIcon (juce::Graphics& g, const Canvas& canvas, bool pressed);
}
