#pragma once

#include <juce_graphics/juce_graphics.h>

/** The browser's faces, parsed from the embedded font data once while a browser is open and
    shared by every list row, label and notice that asks. Each open browser view holds them
    through a juce::SharedResourcePointer<BrowserFaces>: the first pointer makes them, and the
    last one frees them with their glyphs, long before the process ends. Message thread only. */
class BrowserFaces final
{
public:
    BrowserFaces() = default;

    /** A font of the face, parsed on its first use; the framework's default face if the face
        cannot be made, so text is still drawn. */
    juce::Font overpassRegular();
    juce::Font overpassSemiBold();
    juce::Font ptMono();

private:
    juce::Typeface::Ptr regular, semiBold, mono;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserFaces)
};

/** The browser's fonts: from the faces an open browser holds, or parsed for the one caller
    while none is open. */
namespace BrowserFonts
{
juce::Font overpassRegular();
juce::Font overpassSemiBold();
juce::Font ptMono();
} // namespace BrowserFonts
