#pragma once

#include <juce_graphics/juce_graphics.h>

/** What a preset-name button is built from: its font, colours and optional images. */
struct PresetButtonStyle
{
    juce::Font font;
    float fontHeight = 14.0f;
    juce::Image backgroundImage;
    juce::Colour textColour, dimTextColour;
    juce::Image previousNormalImage, previousDownImage, previousDisabledImage;
    juce::Image nextNormalImage, nextDownImage, nextDisabledImage;
    juce::Point<float> arrowImageSize;
    bool useImageButtons = false;
};
