/*
 * Draws the window's small controls into a Canvas in unit coordinates: filter and power keys, the
 * link toggle, caption strips, the L/R letters and the zoom key. The keys start from drawRaisedKey
 * and place their glyphs relative to the face it returns; a lamp bar from drawLampBar follows.
 * Every line glyph passes through strokeGlyph, which outlines the stroke, lays a glow (on) or a
 * soft shadow (off) under it, then fills it. The on and pressed flags pick the lit or dark look.
 */
#include "tools/artwork/ControlArtwork.h"

namespace Artwork
{
    namespace
    {
        // On glyphs are a warm light tone, off ones take the dim text colour.
        juce::Colour glyphColour (bool on) { return on ? juce::Colour (0xfff7dcaa) : Palette::textDim; }

        void strokeGlyph (juce::Graphics& g, const Canvas& canvas, const juce::Path& glyph, float thickness, bool on)
        {
            const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
            juce::Path outline;
            // The glow or shadow and the fill below both use this one outline, so they follow the
            // stroke's real shape, caps included.
            stroke.createStrokedPath (outline, glyph);

            // The glow radius grows with the stroke, e.g. 1.3 × 1.6 = 2.08.
            if (on)
                drawGlow (g, canvas, outline, Palette::orange.withAlpha (0.7f), thickness * 1.6f);
            else
                drawSoftShadow (g, canvas, outline, juce::Colours::black.withAlpha (0.7f), 0.6f, { 0.4f, 0.6f });

            g.setColour (glyphColour (on));
            g.fillPath (outline);
        }
    }

    // Position 0 gives a flat line and 1 a gentle roll-off. Any other value gives the steep curve
    // with a resonant peak.
    void drawFilterKey (juce::Graphics& g, const Canvas& canvas, int position, bool on)
    {
        const auto face = drawRaisedKey (g, canvas, juce::Rectangle<float> (canvas.width, canvas.height).reduced (1.5f), 4.0f);

        // Response curve: level against frequency, left to right.
        const auto plot = juce::Rectangle<float> (face.getX() + 5.0f, face.getY() + 5.0f, face.getWidth() - 10.0f, 10.0f);
        juce::Path curve;
        curve.startNewSubPath (plot.getX(), plot.getY() + 3.0f);

        // y grows downwards, so level, 3 units under the plot top, is the pass band and floor is 7
        // units below it; level - 2.6 lifts above the pass band.
        const float x0 = plot.getX(), w = plot.getWidth(), level = plot.getY() + 3.0f, floor = plot.getBottom();

        if (position == 0)
        {
            curve.lineTo (plot.getRight(), level);
        }
        else if (position == 1)
        {
            curve.lineTo (x0 + w * 0.3f, level);
            // Flat for the first 30%, then bending down to reach the floor exactly at the right
            // edge.
            curve.cubicTo (x0 + w * 0.62f, level, x0 + w * 0.85f, level + 2.5f, plot.getRight(), floor);
        }
        else
        {
            // Steeper, with the resonant lift just before the cutoff.
            curve.lineTo (x0 + w * 0.28f, level);
            // The peak's top is flat between 46% and 54% of the width. The drop then reaches the
            // floor at 74%, and a flat floor follows to the end.
            curve.cubicTo (x0 + w * 0.42f, level, x0 + w * 0.46f, level - 2.6f, x0 + w * 0.54f, level - 2.6f);
            curve.cubicTo (x0 + w * 0.62f, level - 2.6f, x0 + w * 0.64f, floor - 2.0f, x0 + w * 0.74f, floor);
            curve.lineTo (plot.getRight(), floor);
        }

        strokeGlyph (g, canvas, curve, 1.3f, on);

        // A 14-wide lamp, centred, 6 units above the face bottom.
        drawLampBar (g, canvas, { face.getCentreX() - 7.0f, face.getBottom() - 6.0f, 14.0f, 2.2f }, on);
    }

    void drawPowerKey (juce::Graphics& g, const Canvas& canvas, bool on)
    {
        const auto face = drawRaisedKey (g, canvas, juce::Rectangle<float> (canvas.width, canvas.height).reduced (2.0f), 6.0f);

        const juce::Point<float> c { face.getCentreX(), face.getY() + 14.5f };
        const float r = 7.0f;
        juce::Path symbol;
        // Angles count clockwise from 12 o'clock, so the ring leaves a gap of 0.62 rad on each
        // side of the top for the stem.
        symbol.addCentredArc (c.x, c.y, r, r, 0.0f, 0.62f, juce::MathConstants<float>::twoPi - 0.62f, true);
        symbol.startNewSubPath (c.x, c.y - r - 1.5f);
        // The stem starts 1.5 units above the ring and stops 1 unit above its centre.
        symbol.lineTo (c.x, c.y - 1.0f);
        strokeGlyph (g, canvas, symbol, 1.7f, on);

        drawLampBar (g, canvas, { face.getCentreX() - 9.0f, face.getBottom() - 8.5f, 18.0f, 2.6f }, on);
    }

    void drawLinkToggle (juce::Graphics& g, const Canvas& canvas, bool on)
    {
        const auto all = juce::Rectangle<float> (canvas.width, canvas.height);
        const auto pill = all.reduced (1.0f);
        drawRecess (g, canvas, pill, pill.getHeight() * 0.5f, juce::Colour (0xff151517));

        // Two chain links side by side; on, they interlock; off, they part and tilt.
        const float linkW = on ? 9.2f : 8.2f, linkH = on ? 5.4f : 5.0f;
        // When off, a negative overlap opens a gap: offset = (8.2 + 3) / 2 = 5.6, so the centres
        // are 11.2 apart and the links stand 3 units apart. When on, offset = (9.2 - 2.6) / 2 =
        // 3.3, and the links overlap by 2.6.
        const float overlap = on ? 2.6f : -3.0f;
        const float cx = all.getCentreX(), cy = all.getCentreY();

        auto link = [&] (float centreX, float tilt)
        {
            juce::Path p;
            p.addRoundedRectangle (juce::Rectangle<float> (linkW, linkH).withCentre ({ centreX, cy }), linkH * 0.5f);
            // Each link turns about its own centre, so the tilt does not shift the two apart.
            p.applyTransform (juce::AffineTransform::rotation (tilt, centreX, cy));
            return p;
        };

        const float offset = (linkW - overlap) * 0.5f;
        const auto left = link (cx - offset, on ? 0.0f : -0.42f);
        const auto right = link (cx + offset, on ? 0.0f : -0.42f);

        strokeGlyph (g, canvas, left, 1.25f, on);
        strokeGlyph (g, canvas, right, 1.25f, on);

        if (on)
        {
            // The left link passes over the right one below the centre line: they interlock.
            juce::Graphics::ScopedSaveState save (g);
            // This band, 2 × overlap wide and from the centre line down, repaints the left link
            // over the right one. The plain stroke adds no second glow.
            g.reduceClipRegion (juce::Rectangle<float> (cx - overlap, cy, overlap * 2.0f, linkH).getSmallestIntegerContainer());
            g.setColour (glyphColour (true));
            g.strokePath (left, juce::PathStrokeType (1.25f));
        }
    }

    void drawTextStrip (juce::Graphics& g, const Canvas& canvas, const juce::String& text, bool withRules)
    {
        const auto all = juce::Rectangle<float> (canvas.width, canvas.height);
        // Ten units tall at most, or 86% of a shorter strip.
        const auto font = overpass (juce::jmin (10.0f, canvas.height * 0.86f), true, 0.14f);

        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        // The text width, whitespace included, places the rules 5 units clear of the text on each
        // side.
        const float textWidth = glyphs.getBoundingBox (0, -1, true).getWidth();

        drawLabel (g, text, font, all.translated (0.0f, 0.2f), juce::Justification::horizontallyCentred, Palette::text);

        if (withRules)
        {
            const float gap = 5.0f;
            const float y = all.getCentreY() + 0.25f;
            const float leftEnd = all.getCentreX() - textWidth * 0.5f - gap;
            const float rightStart = all.getCentreX() + textWidth * 0.5f + gap;
            // Each rule fades in from transparent at 1 unit from the strip's edge to full colour
            // at the text, and the right rule mirrors it. Both are 0.8 thick, centred on y.
            g.setGradientFill (juce::ColourGradient (Palette::textDim.withAlpha (0.0f), 1.0f, y, Palette::textDim, leftEnd, y, false));
            g.fillRect (1.0f, y - 0.4f, leftEnd - 1.0f, 0.8f);
            g.setGradientFill (juce::ColourGradient (Palette::textDim, rightStart, y, Palette::textDim.withAlpha (0.0f), all.getRight() - 1.0f, y, false));
            g.fillRect (rightStart, y - 0.4f, all.getRight() - 1.0f - rightStart, 0.8f);
        }
    }

    void drawChannelLetters (juce::Graphics& g, const Canvas& canvas)
    {
        juce::ignoreUnused (canvas);

        // Hand-set letters on whole units: the strip is only 4 units wide, where a font blurs.
        // Rows: L centred on the upper meter row (2.5), R on the lower one (13.5).
        g.setColour (Palette::textDim);

        // L
        g.fillRect (0.0f, 0.0f, 1.0f, 6.0f);
        // The foot of the L is 3.5 units long, on the row of the stem's last unit.
        g.fillRect (0.0f, 5.0f, 3.5f, 1.0f);

        // R
        juce::Path r;
        // The R's lines lie on half units, so the 1-unit stroke fills whole pixel columns at 1x.
        // The bowl spans 11.5 to 14.3, and the leg runs from under the bowl to the baseline at 17.
        r.startNewSubPath (0.5f, 17.0f);
        r.lineTo (0.5f, 11.5f);
        r.lineTo (2.3f, 11.5f);
        r.quadraticTo (3.5f, 11.5f, 3.5f, 12.9f);
        r.quadraticTo (3.5f, 14.3f, 2.3f, 14.3f);
        r.lineTo (0.5f, 14.3f);
        r.startNewSubPath (1.9f, 14.3f);
        r.lineTo (3.5f, 17.0f);
        g.strokePath (r, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    void drawZoomIcon (juce::Graphics& g, const Canvas& canvas, bool pressed)
    {
        const auto all = juce::Rectangle<float> (canvas.width, canvas.height);
        const auto key = all.reduced (1.0f);

        // Pressed swaps the light top-left to bottom-right gradient for two near-black tones.
        g.setGradientFill (juce::ColourGradient (pressed ? juce::Colour (0xff1a1a1d) : Palette::buttonTop, key.getX(), key.getY(),
                                                 pressed ? juce::Colour (0xff232326) : Palette::buttonBottom, key.getRight(), key.getBottom(), false));
        g.fillRoundedRectangle (key, 5.0f);
        g.setColour (pressed ? juce::Colours::black.withAlpha (0.6f) : juce::Colours::white.withAlpha (0.18f));
        // Unpressed keys get a faint inner highlight ring and pressed ones a dark ring. The outer
        // dark outline below is the same for both.
        g.drawRoundedRectangle (key.reduced (0.75f), 4.5f, 1.2f);
        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.drawRoundedRectangle (key, 5.0f, 0.9f);

        // Magnifier with a plus: the window's size.
        const juce::Point<float> lens { 13.5f, 13.5f };
        const float r = 6.5f;
        juce::Path glyph;
        glyph.addEllipse (juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (lens));
        // 0.72 × 6.5 ≈ 4.7 units out along the diagonal, about where the ring crosses it, so the
        // handle starts at the lens.
        glyph.startNewSubPath (lens.x + r * 0.72f, lens.y + r * 0.72f);
        glyph.lineTo (24.5f, 24.5f);
        // The plus arms reach 3.2 units from the lens centre, well inside the 6.5 ring.
        glyph.startNewSubPath (lens.x - 3.2f, lens.y);
        glyph.lineTo (lens.x + 3.2f, lens.y);
        glyph.startNewSubPath (lens.x, lens.y - 3.2f);
        glyph.lineTo (lens.x, lens.y + 3.2f);

        g.setColour (pressed ? Palette::amber : juce::Colour (0xffc8c1b3));
        g.strokePath (glyph, juce::PathStrokeType (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}
