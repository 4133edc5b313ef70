/*
 * Decides the density editor artwork is chosen for. A scoped override replaces the primary
 * display's scale and restores the previous value when it ends, so overrides can nest.
 */
#include "EditorDisplayScale.h"
#include "ImageResources.h"

namespace
{
// 0 means no override.
float overriddenScale = 0.0f;
} // namespace

float getEditorDisplayScale()
{
    // An override counts only when positive, so 0 or a negative scale falls back to the display.
    return overriddenScale > 0.0f ? overriddenScale : getPrimaryDisplayScale();
}

float getArtworkScale (float zoom)
{
    return getEditorDisplayScale() * zoom;
}

bool needsHighDensityArtwork (float artworkScale)
{
    return artworkScale > 1.0f;
}

juce::Image loadEditorImage (const char* baseName)
{
    return loadEditorImage (baseName, getEditorDisplayScale());
}

juce::Image loadEditorImage (const char* baseName, float artworkScale)
{
    return loadImageResourceForScale (baseName, artworkScale);
}

ScopedDisplayScaleOverride::ScopedDisplayScaleOverride (float scale)
    : previous (overriddenScale)
{
    overriddenScale = scale;
}

ScopedDisplayScaleOverride::~ScopedDisplayScaleOverride()
{
    overriddenScale = previous;
}
