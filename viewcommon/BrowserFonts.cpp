#include "viewcommon/BrowserFonts.h"
#include "viewcommon/ImageResources.h"

namespace
{
juce::Font fontFrom (juce::Typeface::Ptr typeface)
{
    return typeface != nullptr ? juce::Font (typeface) : juce::Font();
}
} // namespace

namespace BrowserFonts
{
juce::Font overpassRegular()  { return fontFrom (getOverpassRegularTypeface()); }
juce::Font overpassSemiBold() { return fontFrom (getOverpassSemiBoldTypeface()); }
juce::Font ptMono()           { return fontFrom (getReadoutTypeface()); }
} // namespace BrowserFonts
