#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Artwork
{
    // Composes the 700 x 300 window from the image files in a folder, placing every element
    // where the editor puts it (with a few representative control values), at display
    // scale 1 or 2. A visual check of the artwork only; the editor draws itself.
    juce::Image composeMockup (const juce::File& imagesFolder, int scale);
}
