#pragma once

#include "tools/artwork/ArtworkStyle.h"

namespace Artwork
{
    // The 700 x 300 window background: textured dark plate, header, and engraved frames
    // around the three columns of controls.
    void drawBackground (juce::Graphics& g, const Canvas& canvas);

    // Texture pass over the finished background pixels.
    void texturiseBackground (juce::Image& image);

    // The waveform screen and its hidden overlay, both drawn in the 198 x 120 space the
    // display stretches them into, so they are not distorted on screen.
    void drawMonitor (juce::Graphics& g, const Canvas& canvas);
    void drawBrokenGlass (juce::Graphics& g, const Canvas& canvas);

    // Product title and maker logo strips.
    void drawTitle (juce::Graphics& g, const Canvas& canvas);

    // The title's emblem, badge top-left at a point, 25 x 25 units.
    void drawEmblem (juce::Graphics& g, const Canvas& canvas, juce::Point<float> topLeft);

    // The program's icon: the emblem alone, in a square of 28 x 28 units.
    void drawIcon (juce::Graphics& g, const Canvas& canvas);
    void drawMakerLogo (juce::Graphics& g, const Canvas& canvas);
}
