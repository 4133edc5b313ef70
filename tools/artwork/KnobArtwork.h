#pragma once

#include "tools/artwork/ArtworkStyle.h"

namespace Artwork
{
    enum class CapKind
    {
        big,      // gear-shaped, pivot 10 px above the component centre
        orange,   // round, pivot 10 px above the centre
        yellow    // round, raised pivot 16 px above the centre
    };

    struct DialStyle
    {
        const char* caption;
        const char* lowLabel;
        const char* highLabel;
        CapKind cap;
    };

    // The fixed artwork under a knob: the cap's shadow, the 270 degree scale with seven
    // ticks, its range ends and the caption strip. Drawn in the image's own logical size,
    // centred where the knob code puts the rotating cap.
    void drawDial (juce::Graphics& g, const Canvas& canvas, const DialStyle& style);

    // The rotating cap, pointing up. Its shading is rotationally symmetric so the light
    // stays where it is while the cap turns; the dial carries the cap's drop shadow.
    void drawCap (juce::Graphics& g, const Canvas& canvas, CapKind kind);
}
