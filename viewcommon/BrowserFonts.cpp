/*
 * Hands out the browser's three fonts from faces parsed lazily from embedded data. The free
 * functions reach the faces through a shared pointer, so the faces live only while some pointer
 * holds them.
 */
#include "viewcommon/BrowserFonts.h"
#include "viewcommon/ImageResources.h"

namespace
{
// Parses only while the cached face is still null, so a failed parse is retried on the next call
// and meanwhile yields the default font.
juce::Font fontOf (juce::Typeface::Ptr& face, juce::Typeface::Ptr (*parse)())
{
    if (face == nullptr)
        face = parse();

    return face != nullptr ? juce::Font (face) : juce::Font();
}
} // namespace

juce::Font BrowserFaces::overpassRegular()  { return fontOf (regular, getOverpassRegularTypeface); }
juce::Font BrowserFaces::overpassSemiBold() { return fontOf (semiBold, getOverpassSemiBoldTypeface); }
juce::Font BrowserFaces::ptMono()           { return fontOf (mono, getReadoutTypeface); }

namespace BrowserFonts
{
juce::Font overpassRegular()  { return juce::SharedResourcePointer<BrowserFaces>()->overpassRegular(); }
juce::Font overpassSemiBold() { return juce::SharedResourcePointer<BrowserFaces>()->overpassSemiBold(); }
juce::Font ptMono()           { return juce::SharedResourcePointer<BrowserFaces>()->ptMono(); }
} // namespace BrowserFonts
