#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Artwork
{
    // The images of a folder at one display scale: name + ".png" at 1, name + "2x.png" at 2.
    struct MockupImages
    {
        juce::File folder;
        int scale;

        juce::Image operator() (const juce::String& name) const;
    };

    // Draws an image stretched into an area; a missing image draws nothing.
    void drawStretched (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area);

    // Composes the 700 x 300 window from the image files in a folder, placing every element
    // where the editor puts it (with a few representative control values), at display
    // scale 1 or 2. A visual check of the artwork only; the editor draws itself.
    juce::Image composeMockup (const juce::File& imagesFolder, int scale);
}
