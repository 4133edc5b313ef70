#pragma once

#include <juce_graphics/juce_graphics.h>

/** The browser's faces from the embedded font data; the framework's default face if a face
    cannot be made, so text is still drawn. */
namespace BrowserFonts
{
juce::Font overpassRegular();
juce::Font overpassSemiBold();
juce::Font ptMono();
} // namespace BrowserFonts
