#include "viewcommon/BrowserFonts.h"
#include "viewcommon/ImageResources.h"

namespace
{
juce::Font fontFrom (const juce::Typeface::Ptr& typeface)
{
    return typeface != nullptr ? juce::Font (typeface) : juce::Font();
}

// Each face is parsed from its embedded data once, on first use, and kept for the process:
// every list row and label that asks shares it.
struct Faces
{
    juce::Typeface::Ptr overpassRegular = getOverpassRegularTypeface();
    juce::Typeface::Ptr overpassSemiBold = getOverpassSemiBoldTypeface();
    juce::Typeface::Ptr ptMono = getReadoutTypeface();
};

const Faces& faces()
{
    static const Faces parsed;
    return parsed;
}
} // namespace

namespace BrowserFonts
{
juce::Font overpassRegular()  { return fontFrom (faces().overpassRegular); }
juce::Font overpassSemiBold() { return fontFrom (faces().overpassSemiBold); }
juce::Font ptMono()           { return fontFrom (faces().ptMono); }
} // namespace BrowserFonts
