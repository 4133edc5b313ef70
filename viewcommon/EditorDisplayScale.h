#pragma once

#include <juce_graphics/juce_graphics.h>

/** The density the editor draws for: the primary display's scale factor (1 without a primary
    display), unless a ScopedDisplayScaleOverride is in force.

    The override lets a renderer without any display, and the tests, produce the high-density
    window. Message thread only.
*/
float getEditorDisplayScale();

/** The pixels per window unit the artwork meets at a window zoom: the display's density times
    the zoom (and any scale the host puts on the window). */
float getArtworkScale (float zoom);

/** True when artwork drawn at this scale needs the 2x images to stay sharp. */
bool needsHighDensityArtwork (float artworkScale);

/** One of the editor's images, 1x or 2x artwork by getEditorDisplayScale(); with no override
    in force this is exactly loadImageResource. */
juce::Image loadEditorImage (const char* baseName);

/** One of the editor's images for an artwork scale (see getArtworkScale): 2x above 1. */
juce::Image loadEditorImage (const char* baseName, float artworkScale);

class ScopedDisplayScaleOverride final
{
public:
    explicit ScopedDisplayScaleOverride (float scale);
    ~ScopedDisplayScaleOverride();

private:
    float previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedDisplayScaleOverride)
};
