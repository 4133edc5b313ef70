#include "tools/artwork/HistoryArtwork.h"

namespace Artwork
{
    namespace
    {
        const juce::Colour glyphColour { 0xffc8c1b3 };

        // A hook that turns back over the top and an arrowhead at its end; mirrored for redo.
        juce::Path hookedArrow (juce::Rectangle<float> area, bool back)
        {
            const auto cx = area.getCentreX(), cy = area.getCentreY();
            const auto r = area.getWidth() * 0.3f;

            juce::Path arrow;
            arrow.addCentredArc (cx, cy + r * 0.35f, r, r, 0.0f,
                                 juce::MathConstants<float>::pi * 0.75f, juce::MathConstants<float>::pi * -0.5f, true);

            // The arc ends at the left, heading down: the head points down and left.
            const juce::Point<float> tip { cx - r, cy + r * 0.35f };
            arrow.startNewSubPath (tip.translated (-1.8f, -2.0f));
            arrow.lineTo (tip.translated (0.0f, 0.6f));
            arrow.lineTo (tip.translated (2.2f, -1.2f));

            if (! back)
                arrow.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, cx, cy));

            return arrow;
        }

        // The sheet of a slot, left up for the one copied from, right down for the one it goes to.
        juce::Rectangle<float> sheetOf (juce::Rectangle<float> face, bool front)
        {
            const auto sheet = face.withSizeKeepingCentre (face.getWidth() * 0.45f, face.getHeight() * 0.52f);
            return sheet.translated (front ? 1.4f : -1.4f, front ? 1.4f : -1.4f);
        }
    }

    void drawHistoryKey (juce::Graphics& g, const Canvas& canvas, HistoryGlyph glyph)
    {
        const auto all = juce::Rectangle<float> (canvas.width, canvas.height);
        const auto face = drawRaisedKey (g, canvas, all.reduced (1.0f), 2.5f);

        switch (glyph)
        {
            case HistoryGlyph::undo:
            case HistoryGlyph::redo:
                g.setColour (glyphColour);
                g.strokePath (hookedArrow (face, glyph == HistoryGlyph::undo),
                              juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                break;

            case HistoryGlyph::slotA:
            case HistoryGlyph::slotB:
                // The active slot's letter, lit like the keys' lamps.
                drawLabel (g, glyph == HistoryGlyph::slotA ? "A" : "B", overpass (9.5f, true), face.translated (0.0f, 0.2f),
                           juce::Justification::centred, Palette::amber);
                break;

            case HistoryGlyph::copySlot:
                // Two sheets, the front one covering the back one's corner.
                g.setColour (glyphColour);
                g.drawRoundedRectangle (sheetOf (face, false), 0.8f, 1.0f);
                g.setColour (Palette::buttonBottom);
                g.fillRoundedRectangle (sheetOf (face, true), 0.8f);
                g.setColour (glyphColour);
                g.drawRoundedRectangle (sheetOf (face, true), 0.8f, 1.0f);
                break;
        }
    }
}
