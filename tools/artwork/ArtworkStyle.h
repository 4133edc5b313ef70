#pragma once

#include <juce_graphics/juce_graphics.h>

// Shared palette and drawing helpers of the artwork generator. Every image is drawn in
// logical units (the size it occupies in the 700 x 300 window); the canvas's scale maps
// them to pixels, so the 2x images are drawn at 2x rather than upscaled.
// Light comes from the top left: highlights on top and left edges, shadows down and right.
namespace Artwork
{
    namespace Palette
    {
        const juce::Colour panelTop     { 0xff2b2b2f };
        const juce::Colour panelBottom  { 0xff1d1d20 };
        const juce::Colour recess       { 0xff131315 };
        const juce::Colour buttonTop    { 0xff37373c };
        const juce::Colour buttonBottom { 0xff232326 };
        const juce::Colour text         { 0xffd8d2c5 };
        const juce::Colour textDim      { 0xff8e897f };
        const juce::Colour tick         { 0xffb9b2a4 };
        const juce::Colour amber        { 0xffd4aa40 };
        const juce::Colour orange       { 0xffcd7930 };
        const juce::Colour rust         { 0xffb4422a };
        const juce::Colour ember        { 0xffd2603a };   // rust lifted for small lit details
        const juce::Colour lamp         { 0xffffc766 };   // the core of a lit bar
        const juce::Colour screen       { 0xff101312 };
    }

    struct Canvas
    {
        float width = 0, height = 0;   // logical drawing space
        float scale = 1;               // pixels per logical unit (the larger axis ratio)
        juce::Image* image = nullptr;  // the pixels being drawn, for texture passes
    };

    juce::Font overpass (float height, bool semiBold, float extraKerning = 0.0f);

    // Text laid out in one line, centred vertically on the cap height rather than the em box,
    // so short capitalised labels sit optically in the middle of their strip.
    void drawLabel (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                    juce::Rectangle<float> area, juce::Justification justification, juce::Colour colour);

    float capHeight (const juce::Font& font);

    // A blurred shadow of a path (blur radius and offset in logical units), drawn at the
    // canvas's pixel resolution.
    void drawSoftShadow (juce::Graphics& g, const Canvas& canvas, const juce::Path& shape,
                         juce::Colour colour, float blurRadius, juce::Point<float> offset);

    // Same blur for a glow around a shape.
    inline void drawGlow (juce::Graphics& g, const Canvas& canvas, const juce::Path& shape,
                          juce::Colour colour, float blurRadius)
    {
        drawSoftShadow (g, canvas, shape, colour, blurRadius, {});
    }

    // A groove cut into the panel: dark line, lit line one unit below and right of it.
    void drawEngravedRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, float corner, float alpha = 1.0f);
    void drawEngravedLine (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, float alpha = 1.0f);

    // A dark recess whose inner wall shades the top-left edge.
    void drawRecess (juce::Graphics& g, const Canvas& canvas, juce::Rectangle<float> area, float corner, juce::Colour fill);

    // A raised, dark key cap with a top-left highlight; returns the face area.
    juce::Rectangle<float> drawRaisedKey (juce::Graphics& g, const Canvas& canvas, juce::Rectangle<float> area, float corner);

    // The lit (or unlit) indicator bar of the keys.
    void drawLampBar (juce::Graphics& g, const Canvas& canvas, juce::Rectangle<float> bar, bool lit);

    // Adds fine monochrome grain to every pixel (deterministic for a given seed).
    void addGrain (juce::Image& image, juce::int64 seed, int amplitude);

    juce::Point<float> pointOnCircle (juce::Point<float> centre, float radius, float angleFromTop);
}
