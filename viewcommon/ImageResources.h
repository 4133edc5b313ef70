#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's embedded artwork and fonts.
//
// Every image exists as 1x artwork under the key baseName + "_png" and as 2x artwork under
// baseName + "2x_png". The loader picks the variant by the primary display's scale factor;
// a missing image yields a null image.

// The primary display's scale factor, 1.0 when there is no primary display (no DISPLAY).
float getPrimaryDisplayScale();

// Loads baseName's 2x artwork when the primary display's scale is greater than 1.0,
// else its 1x artwork. Unknown names (and a null name) give a null image.
juce::Image loadImageResource (const char* baseName);

// The testable core of loadImageResource: the same rule for a given display scale.
juce::Image loadImageResourceForScale (const char* baseName, float displayScale);

// Raw bytes of one embedded resource.
struct EmbeddedData
{
    const void* data = nullptr;
    int size = 0;

    bool isValid() const noexcept { return data != nullptr && size > 0; }
};

// Exact-key lookup in the resource table (e.g. "big_bg2x_png", "PTMono_Regular_ttf").
EmbeddedData getEmbeddedResource (const char* key);

// Font data: PT Mono Regular (the read-out font), Overpass Regular and SemiBold.
EmbeddedData getReadoutFontData();
EmbeddedData getOverpassRegularFontData();
EmbeddedData getOverpassSemiBoldFontData();

// New typefaces made from the embedded font data (juce::Typeface::createSystemTypefaceFor).
juce::Typeface::Ptr getReadoutTypeface();
juce::Typeface::Ptr getOverpassRegularTypeface();
juce::Typeface::Ptr getOverpassSemiBoldTypeface();

// The zoom button's two 32 x 32 icons: raw PNG bytes, outside the 1x/2x rule.
EmbeddedData getZoomNormalIconData();
EmbeddedData getZoomPressedIconData();

// The same icons decoded (through juce::ImageCache).
juce::Image loadZoomNormalIcon();
juce::Image loadZoomPressedIcon();
