#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Artwork
{
    enum class BrowserOverlay
    {
        none,
        saveAs,
        deleteConfirmation
    };

    // Composes the window with the preset browser open over it (370 x 310, centred), built
    // from the frame pieces, captions and buttons in the images folder and laid out as the
    // browser lays itself out, with made-up list contents; optionally with the save-as form
    // or the delete confirmation shown. A visual check of the artwork only.
    juce::Image composeBrowserMockup (const juce::File& imagesFolder, int scale, BrowserOverlay overlay);
}
