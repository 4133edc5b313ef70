/*
 * Draws the two halves of each knob image: drawDial paints the fixed dial behind a knob and
 * drawCap paints the cap that the knob code rotates. Both look up the cap's radius by CapKind, and
 * the dial also takes its accent colour from it, so a cap of a given kind always fits inside its
 * own dial's groove and tick ring. The dial is laid out in its own image coordinates by carrying
 * the component's pivot through the background's centre, while the cap is simply centred on its
 * own image.
 */
#include "tools/artwork/KnobArtwork.h"

namespace Artwork
{
    namespace
    {
        // Half of the 270 degree travel. The track, ticks and labels all run from -sweep to
        // +sweep, so they line up with knob values 0 to 1.
        constexpr float sweep = juce::MathConstants<float>::pi * 0.75f;   // +-135 degrees

        // The knob component is 93 x 93. Its background is centred horizontally with its
        // vertical centre 44 units down; the cap turns about the component centre moved up
        // by 10 (16 for the raised yellow kind).
        constexpr float knobCentre = 46.5f;
        constexpr float backgroundCentreY = 44.0f;

        // The cap's pivot in component units: 46.5 - 16 = 30.5 for the yellow kind, and 46.5 - 10
        // = 36.5 for the others.
        float pivotY (CapKind kind) { return knobCentre - (kind == CapKind::yellow ? 16.0f : 10.0f); }

        // Cap radii in logical units. The dial builds its well, groove, ticks and labels outward
        // from this value, so changing a radius moves the whole scale with it. The final return
        // covers values outside the three listed kinds.
        float capRadius (CapKind kind)
        {
            switch (kind)
            {
                case CapKind::big:    return 23.5f;
                case CapKind::orange: return 16.0f;
                case CapKind::yellow: return 18.5f;
            }
            return 16.0f;
        }

        // The colour the scale track rises to, chosen to match the cap kind. Values outside the
        // three kinds fall back to orange.
        juce::Colour accentOf (CapKind kind)
        {
            switch (kind)
            {
                case CapKind::big:    return Palette::ember;
                case CapKind::orange: return Palette::orange;
                case CapKind::yellow: return Palette::amber;
            }
            return Palette::orange;
        }

        // Builds a closed toothed outline around c, where each tooth spans one angular step. Five
        // points are emitted per tooth, starting at the root midpoint shared with the previous
        // tooth, so all the teeth chain into one subpath that closeSubPath joins back to its
        // start. With 18 teeth the step is 20 degrees, and each flat top spans about 6.8 degrees.
        juce::Path makeGear (juce::Point<float> c, float outer, float root, int teeth)
        {
            juce::Path gear;
            const float step = juce::MathConstants<float>::twoPi / (float) teeth;

            for (int i = 0; i < teeth; ++i)
            {
                const float a = (float) i * step;
                // A tooth: flat top, sloped flanks, flat root between teeth.
                const juce::Point<float> pts[] = {
                    pointOnCircle (c, root,  a - step * 0.5f),
                    pointOnCircle (c, root,  a - step * 0.30f),
                    pointOnCircle (c, outer, a - step * 0.17f),
                    pointOnCircle (c, outer, a + step * 0.17f),
                    pointOnCircle (c, root,  a + step * 0.30f),
                };

                for (size_t p = 0; p < std::size (pts); ++p)
                {
                    if (i == 0 && p == 0)
                        gear.startNewSubPath (pts[p]);
                    else
                        gear.lineTo (pts[p]);
                }
            }

            gear.closeSubPath();
            return gear;
        }
    }

    void drawDial (juce::Graphics& g, const Canvas& canvas, const DialStyle& style)
    {
        const float w = canvas.width, h = canvas.height;
        // The knob centres the background horizontally with its centre at y 44, so a component y
        // maps to image y by subtracting 44 and adding half the image height. For an image 100
        // high and an orange cap this gives 36.5 - (44 - 50) = 42.5.
        const juce::Point<float> c { w * 0.5f, pivotY (style.cap) - (backgroundCentreY - h * 0.5f) };
        const float r = capRadius (style.cap);
        const auto accent = accentOf (style.cap);

        // The well the cap sits in, and the cap's own shadow falling down and right.
        juce::Path capShape;
        capShape.addEllipse (juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (c));
        drawSoftShadow (g, canvas, capShape, juce::Colours::black.withAlpha (0.55f), 3.5f, { 0.8f, 2.6f });

        g.setColour (juce::Colours::black.withAlpha (0.35f));
        // A dark ring 1.5 units beyond the cap's edge marks the rim of the well.
        g.drawEllipse (juce::Rectangle<float> (r * 2.0f + 3.0f, r * 2.0f + 3.0f).withCentre (c), 1.0f);

        // Scale track: a dark groove with the accent rising towards the top of the range.
        const float trackR = r + 4.0f;
        juce::Path track;
        // The groove sits 4 units outside the cap and spans the same 270 degrees as the ticks. The
        // wide dark stroke goes first, so the thinner gradient stroke lies along its middle.
        track.addCentredArc (c.x, c.y, trackR, trackR, 0.0f, -sweep, sweep, true);

        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.strokePath (track, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        const auto low = pointOnCircle (c, trackR, -sweep);
        const auto high = pointOnCircle (c, trackR, sweep);
        // A straight-line gradient from the arc's low end to its high end. It fades from 12% to
        // 90% accent alpha, with a 45% stop halfway.
        juce::ColourGradient ramp (accent.withAlpha (0.12f), low.x, low.y, accent.withAlpha (0.9f), high.x, high.y, false);
        ramp.addColour (0.5, accent.withAlpha (0.45f));
        g.setGradientFill (ramp);
        g.strokePath (track, juce::PathStrokeType (1.1f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        // Seven ticks, 45 degrees apart; the two ends and the centre a little longer.
        for (int i = 0; i < 7; ++i)
        {
            // Seven positions 45 degrees apart, from -135 to +135, so i = 3 falls at the top of
            // the range.
            const float angle = -sweep + (float) i * (sweep / 3.0f);
            const bool major = (i == 0 || i == 3 || i == 6);
            // For the big cap (radius 23.5), minor ticks run from 30 to 32.5 units out and major
            // ones reach 34.
            const float inner = r + 6.5f;
            const float outer = r + (major ? 10.5f : 9.0f);

            juce::Line<float> tick (pointOnCircle (c, inner, angle), pointOnCircle (c, outer, angle));

            g.setColour (juce::Colours::black.withAlpha (0.6f));
            // A negative shortening lengthens the line by 0.2 at each end, so this wider dark copy
            // shows as an outline around the lighter tick drawn over it.
            g.drawLine (tick.withShortenedStart (-0.2f).withShortenedEnd (-0.2f).toFloat(), 2.0f);
            g.setColour (Palette::tick.withAlpha (major ? 0.95f : 0.8f));
            g.drawLine (tick, major ? 1.4f : 1.1f);
        }

        // Range ends below the end ticks.
        const auto rangeFont = overpass (8.2f, false);
        // The labels sit 15.5 units outside the cap, 5 beyond the longest tick.
        const float labelR = r + 15.5f;
        const auto lowAt = pointOnCircle (c, labelR, -sweep);
        const auto highAt = pointOnCircle (c, labelR, sweep);
        const float labelWidth = 30.0f;

        auto lowBox = juce::Rectangle<float> (labelWidth, 9.0f).withCentre (lowAt);
        auto highBox = juce::Rectangle<float> (labelWidth, 9.0f).withCentre (highAt);
        // Keep the range ends inside the image.
        lowBox.setX (juce::jmax (1.0f, lowBox.getX()));
        // Each 30 wide box is clamped to stay at least 1 unit inside the image. A box centred at x
        // 12 would start at -3, so it is moved to 1.
        highBox.setX (juce::jmin (w - 1.0f - labelWidth, highBox.getX()));

        // A clamped box is justified towards the edge it was pushed against, so its text hugs that
        // edge instead of centring in a shifted box. Boxes that were not clamped stay centred on
        // their point on the circle.
        const auto justifyLow = lowBox.getX() <= 1.0f ? juce::Justification::left : juce::Justification::horizontallyCentred;
        const auto justifyHigh = highBox.getRight() >= w - 1.0f ? juce::Justification::right : juce::Justification::horizontallyCentred;
        drawLabel (g, style.lowLabel, rangeFont, lowBox, justifyLow, Palette::textDim.brighter (0.25f));
        drawLabel (g, style.highLabel, rangeFont, highBox, justifyHigh, Palette::textDim.brighter (0.25f));

        // Caption strip at the foot of the image.
        const auto captionFont = overpass (8.2f, true, 0.09f);
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (captionFont, style.caption, 0.0f, 0.0f);
        // Measures the caption's width, including any trailing spaces, so the strip can be sized
        // to fit it.
        const float textWidth = glyphs.getBoundingBox (0, -1, true).getWidth();

        const float stripHeight = 11.0f;
        // The strip is the text plus 6 units on each side, capped at the image width less 2, and
        // its foot sits 1 unit above the image's bottom edge. A caption 40 wide gives a strip 52
        // wide.
        auto strip = juce::Rectangle<float> (juce::jmin (w - 2.0f, textWidth + 12.0f), stripHeight)
                         .withCentre ({ w * 0.5f, h - 1.0f - stripHeight * 0.5f });
        drawRecess (g, canvas, strip, 3.0f, juce::Colour (0xff18181b));
        drawLabel (g, style.caption, captionFont, strip.translated (0.0f, 0.1f), juce::Justification::horizontallyCentred, Palette::text);
    }

    void drawCap (juce::Graphics& g, const Canvas& canvas, CapKind kind)
    {
        juce::ignoreUnused (canvas);

        // The knob code turns the cap about the point half its width down from the top.
        const juce::Point<float> c { canvas.width * 0.5f, canvas.width * 0.5f };
        const float r = capRadius (kind);

        // The big cap is a gear with a raised face and returns early. The orange and yellow kinds
        // share the round knurled path below.
        if (kind == CapKind::big)
        {
            // 18 teeth with an outer radius of 23.5, and roots 2.6 units lower at 20.9.
            const auto gear = makeGear (c, r, r - 2.6f, 18);

            // A radial gradient centred on the pivot, lighter at the centre and darker towards
            // radius r.
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff45454b), c.x, c.y,
                                                     juce::Colour (0xff27272b), c.x + r, c.y, true));
            g.fillPath (gear);
            g.setColour (juce::Colours::black.withAlpha (0.75f));
            g.strokePath (gear, juce::PathStrokeType (0.7f));

            // The raised face over the teeth.
            const float faceR = r - 5.0f;
            // The face is inset 5 units from the teeth tips, giving a radius of 18.5.
            const auto face = juce::Rectangle<float> (faceR * 2.0f, faceR * 2.0f).withCentre (c);
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.drawEllipse (face.expanded (0.9f), 1.4f);

            juce::ColourGradient faceFill (juce::Colour (0xff3e3e44), c.x, c.y, juce::Colour (0xff2b2b30), c.x + faceR, c.y, true);
            faceFill.addColour (0.85, juce::Colour (0xff333338));
            g.setGradientFill (faceFill);
            g.fillEllipse (face);

            // Machined rings on the face.
            for (float ringR = 3.0f; ringR < faceR - 1.0f; ringR += 2.2f)
            {
                // Faint rings every 2.2 units, starting at radius 3 and stopping below faceR - 1.
                // For the big cap that makes seven rings, the last at 16.2.
                g.setColour (juce::Colours::white.withAlpha (0.025f));
                g.drawEllipse (juce::Rectangle<float> (ringR * 2.0f, ringR * 2.0f).withCentre (c), 0.6f);
            }

            g.setColour (juce::Colours::white.withAlpha (0.16f));
            g.drawEllipse (face.reduced (0.4f), 0.7f);

            // Indicator: a lit slot from the face's middle to its edge.
            const juce::Line<float> pointer (c.x, c.y - faceR + 2.0f, c.x, c.y - faceR * 0.35f);
            // The pointer runs from 2 units inside the face's edge to 35% of its radius from the
            // centre. It is a dark 3.6 wide line with a 2 wide lit line over it.
            g.setColour (juce::Colours::black.withAlpha (0.7f));
            g.drawLine (pointer, 3.6f);
            g.setColour (Palette::ember.brighter (0.35f));
            g.drawLine (pointer, 2.0f);
            return;
        }

        // The orange and yellow caps differ only in radius, body colour and knurl count.
        const auto bodyColour = kind == CapKind::orange ? Palette::orange : Palette::amber;
        const auto outer = juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (c);

        // Knurled dark skirt.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3a3f), c.x, c.y, juce::Colour (0xff202023), c.x + r, c.y, true));
        g.fillEllipse (outer);

        // With the orange cap's radius of 16, its 30 knurls fall 12 degrees apart.
        const int knurls = kind == CapKind::orange ? 30 : 36;
        for (int i = 0; i < knurls; ++i)
        {
            const float a = juce::MathConstants<float>::twoPi * (float) i / (float) knurls;
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            // Each knurl is a short radial line running from 2.6 to 0.3 units inside the rim.
            g.drawLine ({ pointOnCircle (c, r - 2.6f, a), pointOnCircle (c, r - 0.3f, a) }, 0.7f);
        }

        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.drawEllipse (outer.reduced (0.3f), 0.7f);

        // Coloured top.
        const float topR = r - 3.2f;
        // The coloured top is inset 3.2 units from the skirt: radius 12.8 for orange and 15.3 for
        // yellow.
        const auto top = juce::Rectangle<float> (topR * 2.0f, topR * 2.0f).withCentre (c);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawEllipse (top.expanded (0.6f), 1.0f);

        // Brighter at the centre, the plain body colour at 75% of the radius, and darker at the
        // rim.
        juce::ColourGradient topFill (bodyColour.brighter (0.22f), c.x, c.y, bodyColour.darker (0.3f), c.x + topR, c.y, true);
        topFill.addColour (0.75, bodyColour);
        g.setGradientFill (topFill);
        g.fillEllipse (top);

        g.setColour (juce::Colours::white.withAlpha (0.22f));
        g.drawEllipse (top.reduced (0.5f), 0.6f);

        // Indicator line, cream on the colour, with a dark keyline so it reads at 1x.
        const juce::Line<float> pointer (c.x, c.y - topR + 1.6f, c.x, c.y - topR * 0.3f);
        // The pointer runs from 1.6 units inside the top's edge to 30% of its radius from the
        // centre.
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.drawLine (pointer, 3.0f);
        g.setColour (juce::Colour (0xfff6ecd8));
        g.drawLine (pointer, 1.5f);
    }
}
