/*
 * Paints the fixed panel artwork: the window background with its header, slots and column frames,
 * the texture laid over that background, the waveform screen with a cracked-glass pattern, the
 * emblem used both as the icon and in the title with its word mark, and a small maker's mark. Most
 * coordinates are fixed logical units of the 700 x 300 window or of the screen's canvas, and they
 * match by hand the places where the mockup puts the controls. Random-looking textures come from
 * fixed seeds, so each run draws the same images.
 */
#include "tools/artwork/PanelArtwork.h"

namespace Artwork
{
    namespace
    {
        // Column geometry of the 700 x 300 window: three columns of width (700 - 44) / 3
        // starting 12 units in, 10 apart, below a 45 unit header.
        constexpr float columnWidth = (700.0f - 44.0f) / 3.0f;
        // The columns run from y 45 to 288, leaving 12 units below them in the 300 high window.
        constexpr float top = 45.0f;
        constexpr float bottom = top + 243.0f;

        // Left edges are at 12, about 240.7 and about 469.3. Any index other than 0 or 1 gives the
        // third column.
        juce::Rectangle<float> column (int index)
        {
            const float x = index == 0 ? 12.0f : (index == 1 ? columnWidth + 22.0f : 2.0f * columnWidth + 32.0f);
            return { x, top, columnWidth, bottom - top };
        }
    }

    void drawBackground (juce::Graphics& g, const Canvas& canvas)
    {
        const auto all = juce::Rectangle<float> (canvas.width, canvas.height);

        // The base vertical gradient; the light, the vignette and the header band are laid over it
        // in that order.
        g.setGradientFill (juce::ColourGradient (Palette::panelTop, 0.0f, 0.0f, Palette::panelBottom, 0.0f, canvas.height, false));
        g.fillRect (all);

        // Soft light falling in from the top left, and a vignette towards the far corner.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.055f), 60.0f, -40.0f,
                                                 juce::Colours::transparentWhite, 520.0f, 260.0f, true));
        // A radial light centred above the top left at (60, -40), fading out about 549 units away
        // at (520, 260).
        g.fillRect (all);
        // A radial vignette that darkens with distance from (350, 130) in every direction,
        // reaching about a quarter of black at the window's bottom right corner.
        g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, 350.0f, 130.0f,
                                                 juce::Colours::black.withAlpha (0.32f), 760.0f, 400.0f, true));
        g.fillRect (all);

        // Header: a slightly darker band with an engraved edge under it.
        g.setColour (juce::Colours::black.withAlpha (0.12f));
        // The header band is 41 units high, with its edge engraved at y 41.
        g.fillRect (all.withHeight (41.0f));
        drawEngravedLine (g, { 0.0f, 41.0f }, { canvas.width, 41.0f }, 0.8f);

        // Slots for the preset name and the meters.
        drawRecess (g, canvas, { 218.0f, 9.0f, 254.0f, 27.0f }, 4.0f, juce::Colour (0xff161618));
        // The preset name slot spans x 218 to 472 and the meter slot x 500 to 692. The mockup's
        // meters at (504, 11, 184, 22) sit 4 units in from this slot's sides and 2 from its top
        // and bottom.
        drawRecess (g, canvas, { 500.0f, 9.0f, 192.0f, 26.0f }, 4.0f, juce::Colour (0xff141416));

        // The three columns framed by a fine groove, with a hairline dividing the knob row
        // from the controls above it.
        for (int i = 0; i < 3; ++i)
            drawEngravedRoundedRect (g, column (i).reduced (2.5f), 6.0f, 0.9f);

        // Hairlines 12 units in from each side of the first and third columns, half a unit apart
        // in height. The middle column gets none.
        drawEngravedLine (g, { column (0).getX() + 12.0f, 184.5f }, { column (0).getRight() - 12.0f, 184.5f }, 0.55f);
        drawEngravedLine (g, { column (2).getX() + 12.0f, 185.5f }, { column (2).getRight() - 12.0f, 185.5f }, 0.55f);

        // The well the waveform screen (242, 55, 198, 120) is set into.
        drawRecess (g, canvas, { 239.5f, 52.5f, 203.0f, 125.0f }, 9.0f, juce::Colour (0xff0e0e10));
    }

    void texturiseBackground (juce::Image& image)
    {
        // Large soft mottling, then fine grain: a powder-coated metal plate.
        juce::Random random (0x6772697477656c6cLL);
        // 48 x 21 random bytes, close to the window's aspect ratio. Stretched with high-quality
        // resampling, they blur into large soft patches.
        juce::Image blotches (juce::Image::SingleChannel, 48, 21, true);
        {
            juce::Image::BitmapData data (blotches, juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < data.height; ++y)
                for (int x = 0; x < data.width; ++x)
                    *data.getPixelPointer (x, y) = (juce::uint8) random.nextInt (256);
        }

        {
            juce::Graphics g (image);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            g.setColour (juce::Colours::black.withAlpha (0.10f));
            // With the last argument true, the single-channel image acts as an alpha mask filled
            // with the current 10% black, so brighter noise darkens the plate more.
            g.drawImage (blotches, image.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit, true);
        }

        // The mottling's Graphics context is destroyed before addGrain touches the image.
        addGrain (image, 0x5eed, 3);
    }

    void drawMonitor (juce::Graphics& g, const Canvas& canvas)
    {
        const auto all = juce::Rectangle<float> (canvas.width, canvas.height);

        // Bezel.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff36363b), 0.0f, 0.0f, juce::Colour (0xff1b1b1e), 0.0f, canvas.height, false));
        // The bezel fills the whole canvas with 8 unit corners. An edge highlight follows, lighter
        // at the top left and darker at the bottom right.
        g.fillRoundedRectangle (all, 8.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.16f), 0.0f, 0.0f,
                                                 juce::Colours::black.withAlpha (0.4f), canvas.width, canvas.height, false));
        g.drawRoundedRectangle (all.reduced (0.5f), 7.5f, 1.0f);

        // Glass.
        const auto glass = all.reduced (5.0f);
        // The glass is inset 5 units with 5 unit corners, with a radial gradient from a dark
        // centre to the screen colour at the bottom right corner.
        juce::ColourGradient glow (juce::Colour (0xff1c201e), glass.getCentreX(), glass.getCentreY(),
                                   Palette::screen, glass.getRight(), glass.getBottom(), true);
        g.setGradientFill (glow);
        g.fillRoundedRectangle (glass, 5.0f);

        // The save state lasts to the end of the function, so the clip to the glass keeps the
        // graticule, scan lines, shadow and sheen inside it.
        juce::Graphics::ScopedSaveState save (g);
        juce::Path glassShape;
        glassShape.addRoundedRectangle (glass, 5.0f);
        g.reduceClipRegion (glassShape);

        // Graticule: the trace's centre line and its amplitude limits, faint divisions.
        const float cy = canvas.height * 0.5f;
        // The same span as the mockup's trace, (cy - 10) scaled by 0.9, so the outer lines mark
        // the trace's peaks. On a 120 high canvas that is 45 units either side of the centre.
        const float amplitude = (cy - 10.0f) * 0.9f;
        g.setColour (juce::Colour (0xffd8c9a8).withAlpha (0.05f));
        // Vertical divisions every 19.7 units starting at x 20, where the trace begins.
        for (float x = 20.0f; x < glass.getRight(); x += 19.7f)
            g.drawLine (x, glass.getY(), x, glass.getBottom(), 0.6f);
        for (float y : { cy - amplitude, cy - amplitude * 0.5f, cy + amplitude * 0.5f, cy + amplitude })
            g.drawLine (glass.getX(), y, glass.getRight(), y, 0.6f);
        g.setColour (juce::Colour (0xffd8c9a8).withAlpha (0.10f));
        g.drawLine (glass.getX(), cy, glass.getRight(), cy, 0.8f);

        // Scan lines.
        g.setColour (juce::Colours::black.withAlpha (0.16f));
        // Half-unit dark lines every 2 units down the glass.
        for (float y = glass.getY() + 1.0f; y < glass.getBottom(); y += 2.0f)
            g.fillRect (glass.getX(), y, glass.getWidth(), 0.5f);

        // The bezel's shadow on the glass, and a sheen from the light in the top left.
        juce::Path frame;
        // With even-odd winding, the outer rectangle minus the glass becomes a frame around it.
        // Its soft shadow falls inward, and the clip keeps only the part on the glass.
        frame.addRectangle (all.expanded (8.0f));
        frame.addRoundedRectangle (glass, 5.0f);
        frame.setUsingNonZeroWinding (false);
        drawSoftShadow (g, canvas, frame, juce::Colours::black.withAlpha (0.85f), 3.0f, { 1.0f, 1.6f });

        // A four-sided sheen, 120 wide at the top and narrowing to 40 at the bottom. Its gradient
        // reaches transparent about 70 units right and 60 down from the glass corner.
        juce::Path sheen;
        sheen.startNewSubPath (glass.getX(), glass.getY());
        sheen.lineTo (glass.getX() + 120.0f, glass.getY());
        sheen.lineTo (glass.getX() + 40.0f, glass.getBottom());
        sheen.lineTo (glass.getX(), glass.getBottom());
        sheen.closeSubPath();
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.045f), glass.getX(), glass.getY(),
                                                 juce::Colours::transparentWhite, glass.getX() + 70.0f, glass.getY() + 60.0f, false));
        g.fillPath (sheen);
    }

    void drawBrokenGlass (juce::Graphics& g, const Canvas& canvas)
    {
        // With a fixed seed, the pattern is the same every run. The random values are drawn in
        // order, so adding, removing or reordering any call changes every crack drawn after it.
        juce::Random random (0x676c617373LL);
        // The impact point sits 63% across and 36% down.
        const juce::Point<float> impact { canvas.width * 0.63f, canvas.height * 0.36f };
        const auto bounds = juce::Rectangle<float> (canvas.width, canvas.height).reduced (5.0f);

        juce::Path cracks, fine;

        // Walks a crack from 'from' in steps of 6 to 15 units until its length is covered or it
        // would leave the glass. Angle 0 heads up the image and positive angles turn clockwise,
        // because y grows downward.
        auto jagged = [&] (juce::Path& path, juce::Point<float> from, float angle, float length, float roughness)
        {
            path.startNewSubPath (from);
            auto p = from;
            float travelled = 0.0f;
            while (travelled < length)
            {
                // Mostly straight runs with the odd sharp kink, as glass breaks.
                const float step = 6.0f + random.nextFloat() * 9.0f;
                // Each step drifts by up to half the roughness either way, and about 18% of steps
                // add a kink of 0.35 radians.
                angle += (random.nextFloat() - 0.5f) * roughness
                       + (random.nextFloat() < 0.18f ? (random.nextBool() ? 0.35f : -0.35f) : 0.0f);
                p = { p.x + std::sin (angle) * step, p.y - std::cos (angle) * step };
                travelled += step;
                // The point that leaves the bounds is not drawn, so cracks stop short of the edge
                // instead of crossing it.
                if (! bounds.contains (p))
                    break;
                path.lineTo (p);
            }
            return p;
        };

        // Radial cracks, each with a branch or two.
        const int spokes = 11;
        std::vector<float> spokeAngles;
        for (int i = 0; i < spokes; ++i)
        {
            // Each spoke's angle is jittered by at most 0.6 of its share, so the spokes stay in
            // increasing order around the circle. The ring segments below rely on this order when
            // joining neighbours.
            const float angle = juce::MathConstants<float>::twoPi * ((float) i + random.nextFloat() * 0.6f) / (float) spokes;
            spokeAngles.push_back (angle);
            // Lengths run from 40 to 150 units, each walked with little roughness.
            const float length = 40.0f + random.nextFloat() * 110.0f;
            jagged (cracks, impact, angle, length, 0.12f);

            // A 60% chance of a fine branch. It starts 14 to 44 units out along the spoke's first
            // heading and turns 0.55 radians either way.
            if (random.nextFloat() < 0.6f)
            {
                const float branchAt = 14.0f + random.nextFloat() * 30.0f;
                const auto start = pointOnCircle (impact, branchAt, angle);
                jagged (fine, start, angle + (random.nextBool() ? 0.55f : -0.55f), 12.0f + random.nextFloat() * 30.0f, 0.2f);
            }
        }

        // Concentric fractures between neighbouring spokes.
        for (float ring : { 6.0f, 13.0f, 30.0f })
        {
            for (int i = 0; i < spokes; ++i)
            {
                // Skips 20% of segments on the two inner rings and 65% on the outer one.
                if (random.nextFloat() < (ring < 20.0f ? 0.2f : 0.65f))
                    continue;
                const float a0 = spokeAngles[(size_t) i];
                // The last spoke joins the first, and adding a full turn keeps a1 after a0.
                const float a1 = spokeAngles[(size_t) ((i + 1) % spokes)] + (i + 1 == spokes ? juce::MathConstants<float>::twoPi : 0.0f);
                // Each end's radius varies by up to 15% around the ring, so the segments look
                // broken rather than circular.
                const float r0 = ring * (0.85f + random.nextFloat() * 0.3f);
                const float r1 = ring * (0.85f + random.nextFloat() * 0.3f);
                // The inner rings go into the heavy crack path and the 30 unit ring into the fine
                // one.
                auto& path = ring < 20.0f ? cracks : fine;
                path.startNewSubPath (pointOnCircle (impact, r0, a0));
                path.lineTo (pointOnCircle (impact, r1, a1));
            }
        }

        // Crushed centre: a few pale shards.
        for (int i = 0; i < 7; ++i)
        {
            // Seven pale triangles from the impact point, each 4 to 10 units long, with their
            // outer corners 0.5 to 0.9 radians apart.
            juce::Path shard;
            const float a = random.nextFloat() * juce::MathConstants<float>::twoPi;
            shard.startNewSubPath (impact);
            shard.lineTo (pointOnCircle (impact, 5.0f + random.nextFloat() * 5.0f, a));
            shard.lineTo (pointOnCircle (impact, 4.0f + random.nextFloat() * 5.0f, a + 0.5f + random.nextFloat() * 0.4f));
            shard.closeSubPath();
            g.setColour (juce::Colours::white.withAlpha (0.06f + random.nextFloat() * 0.12f));
            g.fillPath (shard);
        }

        const juce::PathStrokeType heavy (0.9f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
        const juce::PathStrokeType light (0.55f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);

        // Each crack: a dark refraction edge under and right of a bright edge.
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        // The shifted dark copies are drawn first, so the bright edges sit over them.
        g.strokePath (cracks, heavy, juce::AffineTransform::translation (0.7f, 0.7f));
        g.strokePath (fine, light, juce::AffineTransform::translation (0.6f, 0.6f));
        g.setColour (juce::Colour (0xffeef4f2).withAlpha (0.55f));
        g.strokePath (cracks, heavy);
        g.setColour (juce::Colour (0xffeef4f2).withAlpha (0.32f));
        g.strokePath (fine, light);

        juce::Path centre;
        // A 6 unit disc at the impact, given a glow.
        centre.addEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre (impact));
        drawGlow (g, canvas, centre, juce::Colours::white.withAlpha (0.35f), 2.5f);
    }

    void drawEmblem (juce::Graphics& g, const Canvas& canvas, juce::Point<float> topLeft)
    {
        // One and a half periods of a sine, quantised into steps, in a dark badge.
        const auto badge = juce::Rectangle<float> (25.0f, 25.0f) + topLeft;
        juce::Path badgeShape;
        badgeShape.addRoundedRectangle (badge, 5.0f);
        // The shadow goes first, then the badge fill, then a faint edge highlight.
        drawSoftShadow (g, canvas, badgeShape, juce::Colours::black.withAlpha (0.6f), 1.2f, { 0.6f, 1.0f });
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff343439), badge.getX(), badge.getY(),
                                                 juce::Colour (0xff1c1c1f), badge.getRight(), badge.getBottom(), false));
        g.fillPath (badgeShape);
        g.setColour (juce::Colours::white.withAlpha (0.14f));
        g.drawRoundedRectangle (badge.reduced (0.5f), 4.5f, 0.7f);

        juce::Path steps;
        const int count = 9;
        // The trace area is inset 5 units horizontally and 6 vertically, leaving 15 x 13 inside
        // the 25 unit badge.
        const auto inner = badge.reduced (5.0f, 6.0f);
        for (int i = 0; i < count; ++i)
        {
            const float t = ((float) i + 0.5f) / (float) count;
            // Samples the sine at each step's centre and rounds to the nearest half, giving levels
            // of -1, -0.5, 0, 0.5 or 1. Step 0 at t = 1/18 gives round(-0.68) = -1, halved to
            // -0.5, which is drawn 3.25 units above the centre.
            const float level = std::round (-std::sin (t * juce::MathConstants<float>::pi * 2.0f) * 2.0f) / 2.0f;
            const float x0 = inner.getX() + inner.getWidth() * (float) i / (float) count;
            const float x1 = inner.getX() + inner.getWidth() * (float) (i + 1) / (float) count;
            const float y = inner.getCentreY() + level * inner.getHeight() * 0.5f;
            // The first step starts the path. Each later step adds a vertical riser to its own
            // height before its flat run.
            if (i == 0)
                steps.startNewSubPath (x0, y);
            else
                steps.lineTo (x0, y);
            steps.lineTo (x1, y);
        }
        juce::Path trace;
        // Turns the stepped line into a filled outline with square ends and sharp corners, so the
        // glow and the fill share one shape.
        juce::PathStrokeType (1.7f, juce::PathStrokeType::mitered, juce::PathStrokeType::square).createStrokedPath (trace, steps);
        drawGlow (g, canvas, trace, Palette::rust.withAlpha (0.8f), 2.0f);
        g.setColour (Palette::ember.brighter (0.2f));
        g.fillPath (trace);
    }

    void drawIcon (juce::Graphics& g, const Canvas& canvas)
    {
        // Centred, with room below for the badge's shadow.
        drawEmblem (g, canvas, { 1.5f, 1.0f });
    }

    void drawTitle (juce::Graphics& g, const Canvas& canvas)
    {
        drawEmblem (g, canvas, { 1.0f, 2.0f });

        // Word mark.
        const auto font = overpass (27.0f, true, 0.02f);
        // The word mark starts at x 33, just right of the 25 unit badge placed at x 1, and is
        // raised half a unit.
        const auto textArea = juce::Rectangle<float> (33.0f, 0.0f, canvas.width - 34.0f, canvas.height).translated (0.0f, -0.5f);

        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, "gritwell", 0.0f, 0.0f);
        // addLineOfText puts the baseline at y 0. Moving the baseline to the area's centre plus
        // half the cap height centres the capitals vertically, and the extra 2 lifts them
        // slightly.
        const float xHeightCentre = textArea.getCentreY() + capHeight (font) * 0.5f - 2.0f;
        glyphs.moveRangeOfGlyphs (0, -1, textArea.getX(), xHeightCentre);

        // The glyphs become one path, so the shadow and the fill share an outline, and the
        // vertical gradient spans the word's own bounds.
        juce::Path word;
        glyphs.createPath (word);
        drawSoftShadow (g, canvas, word, juce::Colours::black.withAlpha (0.7f), 1.3f, { 0.6f, 1.1f });

        const auto wordBounds = word.getBounds();
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff2ece0), 0.0f, wordBounds.getY(),
                                                 juce::Colour (0xffc9c0ae), 0.0f, wordBounds.getBottom(), false));
        g.fillPath (word);
    }

    void drawMakerLogo (juce::Graphics& g, const Canvas& canvas)
    {
        const auto all = juce::Rectangle<float> (canvas.width, canvas.height);

        // A small ring mark, then the name spaced out to the right edge.
        const auto mark = juce::Rectangle<float> (6.0f, 6.0f).withCentre ({ 4.0f, all.getCentreY() });
        // A 6 unit ring at x 4, centred vertically, with a 1.6 unit dot filled inside it.
        g.setColour (Palette::textDim.withAlpha (0.85f));
        g.drawEllipse (mark, 1.1f);
        g.fillEllipse (mark.reduced (2.2f));

        // The name fills the space from x 9 to half a unit short of the right edge and is
        // right-justified.
        drawLabel (g, "OSTROVANE", overpass (6.4f, true, 0.06f), all.withTrimmedLeft (9.0f).withTrimmedRight (0.5f),
                   juce::Justification::right, Palette::textDim.withAlpha (0.85f));
    }
}
