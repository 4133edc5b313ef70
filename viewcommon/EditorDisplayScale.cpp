#include "EditorDisplayScale.h"
#include "ImageResources.h"

namespace
{
// 0 means no override.
float overriddenScale = 0.0f;
} // namespace

float getEditorDisplayScale()
{
    return overriddenScale > 0.0f ? overriddenScale : getPrimaryDisplayScale();
}

juce::Image loadEditorImage (const char* baseName)
{
    return loadImageResourceForScale (baseName, getEditorDisplayScale());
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
