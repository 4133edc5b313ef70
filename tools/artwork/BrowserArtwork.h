#pragma once

#include "tools/artwork/ArtworkStyle.h"

#include <functional>
#include <vector>

namespace Artwork
{
    // One image of the preset browser: its base name, the size the browser draws it at and
    // how to draw it in that space (the generator renders it at 1x and at 2x).
    struct BrowserImage
    {
        juce::String name;
        int width, height;
        std::function<void (juce::Graphics&, const Canvas&)> draw;
    };

    // Every image of the preset browser: frame pieces, captions, header and dialogue buttons
    // in their normal, down and (where they have one) disabled looks, and the row's trash can.
    std::vector<BrowserImage> browserImages();
}
