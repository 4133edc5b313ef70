/*
 * Looks up embedded resources by name in the generated binary-data table and turns them into
 * images and typefaces, choosing 1x or 2x artwork by a display scale. A lookup that misses yields
 * an invalid EmbeddedData, which becomes a null image or a null typeface rather than an error.
 */
#include "viewcommon/ImageResources.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "GritwellBinaryData.h"

namespace
{
    juce::Image decode (const EmbeddedData& bytes)
    {
        if (! bytes.isValid())
            return {};

        // ImageCache decodes these bytes and can hand back the cached image for later calls with
        // the same data.
        return juce::ImageCache::getFromMemory (bytes.data, bytes.size);
    }

    juce::Typeface::Ptr makeTypeface (const EmbeddedData& bytes)
    {
        if (! bytes.isValid())
            return nullptr;

        // Each call builds a new typeface, so callers such as BrowserFaces keep the result instead
        // of calling again.
        return juce::Typeface::createSystemTypefaceFor (bytes.data, (size_t) bytes.size);
    }
}

float getPrimaryDisplayScale()
{
    // With no primary display, as in a renderer without a screen, the scale is 1 and 1x artwork is
    // picked.
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return (float) display->scale;

    return 1.0f;
}

juce::Image loadImageResource (const char* baseName)
{
    return loadImageResourceForScale (baseName, getPrimaryDisplayScale());
}

juce::Image loadImageResourceForScale (const char* baseName, float displayScale)
{
    if (baseName == nullptr)
        return {};

    // For example, "big_bg" at scale 2 gives the key "big_bg2x_png", and at scale 1 gives
    // "big_bg_png". A scale of exactly 1.0 stays 1x.
    const juce::String key = juce::String (juce::CharPointer_UTF8 (baseName))
                           + (displayScale > 1.0f ? "2x_png" : "_png");

    return decode (getEmbeddedResource (key.toRawUTF8()));
}

EmbeddedData getEmbeddedResource (const char* key)
{
    if (key == nullptr)
        return {};

    int size = 0;
    const char* data = GritwellBinaryData::getNamedResource (key, size);

    // A missing name and an empty entry both count as not found.
    if (data == nullptr || size <= 0)
        return {};

    return { data, size };
}

EmbeddedData getReadoutFontData()
{
    return { GritwellBinaryData::PTMono_Regular_ttf, GritwellBinaryData::PTMono_Regular_ttfSize };
}

EmbeddedData getOverpassRegularFontData()
{
    return { GritwellBinaryData::Overpass_Regular_ttf, GritwellBinaryData::Overpass_Regular_ttfSize };
}

EmbeddedData getOverpassSemiBoldFontData()
{
    return { GritwellBinaryData::Overpass_SemiBold_ttf, GritwellBinaryData::Overpass_SemiBold_ttfSize };
}

juce::Typeface::Ptr getReadoutTypeface()          { return makeTypeface (getReadoutFontData()); }
juce::Typeface::Ptr getOverpassRegularTypeface()  { return makeTypeface (getOverpassRegularFontData()); }
juce::Typeface::Ptr getOverpassSemiBoldTypeface() { return makeTypeface (getOverpassSemiBoldFontData()); }

EmbeddedData getZoomNormalIconData()
{
    return { GritwellBinaryData::zoom_normal_png, GritwellBinaryData::zoom_normal_pngSize };
}

EmbeddedData getZoomPressedIconData()
{
    return { GritwellBinaryData::zoom_pressed_png, GritwellBinaryData::zoom_pressed_pngSize };
}

juce::Image loadZoomNormalIcon()  { return decode (getZoomNormalIconData()); }
juce::Image loadZoomPressedIcon() { return decode (getZoomPressedIconData()); }
