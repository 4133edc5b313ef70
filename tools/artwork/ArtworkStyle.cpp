/*
 * Shared drawing helpers for the artwork images: fonts, labels centred on their cap height,
 * blurred shadows and glows, engraved grooves, recesses, raised keys, lamp bars, grain and points
 * on a circle. Drawing runs in logical units on a Graphics the caller has already scaled, while
 * drawSoftShadow sizes its mask in pixels from canvas.scale so blurs stay sharp at 2x. drawRecess,
 * drawRaisedKey and drawLampBar build on drawSoftShadow and its drawGlow wrapper; drawLabel relies
 * on capHeight.
 */
#include "tools/artwork/ArtworkStyle.h"

#include "viewcommon/ImageResources.h"

namespace Artwork
{
    // Both typefaces are loaded once, on the first call, and every later font is built from them.
    juce::Font overpass (float height, bool semiBold, float extraKerning)
    {
        static const auto regular = getOverpassRegularTypeface();
        static const auto semi = getOverpassSemiBoldTypeface();

        return juce::Font (semiBold ? semi : regular).withHeight (height).withExtraKerningFactor (extraKerning);
    }

    // Takes the height of the outline of "H" as the cap height that drawLabel centres on.
    float capHeight (const juce::Font& font)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, "H", 0.0f, 0.0f);
        return glyphs.getBoundingBox (0, 1, true).getHeight();
    }

    void drawLabel (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                    juce::Rectangle<float> area, juce::Justification justification, juce::Colour colour)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);

        // The trailing extra kerning after the last letter is not part of the visible text.
        const auto bounds = glyphs.getBoundingBox (0, -1, true);
        // Uses the right edge rather than the width: the line starts at x = 0, so any left bearing
        // counts toward the space the text takes.
        const float textWidth = bounds.getRight();
        const float cap = capHeight (font);

        // Any justification other than centred or right leaves the text at the left edge.
        float x = area.getX();
        if (justification.testFlags (juce::Justification::horizontallyCentred))
            x = area.getCentreX() - textWidth * 0.5f;
        else if (justification.testFlags (juce::Justification::right))
            x = area.getRight() - textWidth;

        // The caps span half a cap above and below the centre. In a 13-unit strip at y = 0 with a
        // cap of 7, the baseline is 10 and the caps start at 3.
        const float baseline = area.getCentreY() + cap * 0.5f;

        g.setColour (colour);
        // The line was laid out at 0, 0, so this moves it to x and the baseline.
        glyphs.moveRangeOfGlyphs (0, -1, x, baseline);
        glyphs.draw (g);
    }

    namespace
    {
        // One box-blur pass over the rows or the columns, touching the first byte of each pixel,
        // which is the only byte of a single-channel image. Each line is copied first so that
        // averages read unblurred values. A running sum over 2r + 1 neighbours, clamped at the
        // edges, then slides along the line.
        void boxBlurPass (juce::Image::BitmapData& data, int radius, bool horizontal)
        {
            const int w = data.width, h = data.height;
            const int lines = horizontal ? h : w;
            const int length = horizontal ? w : h;
            std::vector<int> line ((size_t) length);

            for (int l = 0; l < lines; ++l)
            {
                auto pixel = [&] (int i) -> juce::uint8& {
                    return horizontal ? *data.getPixelPointer (i, l) : *data.getPixelPointer (l, i);
                };

                for (int i = 0; i < length; ++i)
                    line[(size_t) i] = pixel (i);

                // Fills the window for i = 0. With radius 1 it sums line[0] twice, once for the
                // clamped index -1, plus line[1].
                int sum = 0;
                for (int i = -radius; i <= radius; ++i)
                    sum += line[(size_t) juce::jlimit (0, length - 1, i)];

                const int window = 2 * radius + 1;
                for (int i = 0; i < length; ++i)
                {
                    pixel (i) = (juce::uint8) (sum / window);
                    // Steps the window on: adds the value entering on the right and drops line[i -
                    // r], clamping both ends.
                    sum += line[(size_t) juce::jmin (length - 1, i + radius + 1)];
                    sum -= line[(size_t) juce::jmax (0, i - radius)];
                }
            }
        }
    }

    // Fills the shape into an alpha mask at the canvas's pixel density, blurs it, then paints
    // colour through the mask over the logical area. The caller's transform maps that area back to
    // pixels.
    void drawSoftShadow (juce::Graphics& g, const Canvas& canvas, const juce::Path& shape,
                         juce::Colour colour, float blurRadius, juce::Point<float> offset)
    {
        // A margin of twice the radius plus one unit keeps the blur's tails inside the mask.
        const auto area = shape.getBounds().translated (offset.x, offset.y).expanded (blurRadius * 2.0f + 1.0f);
        const int pixelWidth = juce::roundToInt (std::ceil (area.getWidth() * canvas.scale));
        const int pixelHeight = juce::roundToInt (std::ceil (area.getHeight() * canvas.scale));

        // A mask under two pixels is too small to blur, so nothing is drawn.
        if (pixelWidth < 2 || pixelHeight < 2)
            return;

        juce::Image mask (juce::Image::SingleChannel, pixelWidth, pixelHeight, true);
        {
            juce::Graphics mg (mask);
            mg.setColour (juce::Colours::white);
            // Moves the shape to the mask's origin and scales it from units to pixels.
            mg.fillPath (shape, juce::AffineTransform::translation (offset.x - area.getX(), offset.y - area.getY())
                                    .scaled (canvas.scale));
        }

        // Three box passes approximate a gaussian of the requested radius.
        const int radius = juce::jmax (1, juce::roundToInt (blurRadius * canvas.scale / 1.7f));
        {
            // The box radius is the blur in pixels over 1.7, at least 1. A blur of 2 at scale 2
            // gives round(2.35) = 2.
            juce::Image::BitmapData data (mask, juce::Image::BitmapData::readWrite);
            for (int pass = 0; pass < 3; ++pass)
            {
                boxBlurPass (data, radius, true);
                boxBlurPass (data, radius, false);
            }
        }

        g.setColour (colour);
        // The final true fills the mask's alpha with the current colour.
        g.drawImage (mask, area, juce::RectanglePlacement::stretchToFit, true);
    }

    void drawEngravedRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, float corner, float alpha)
    {
        // A dim white copy sits 0.8 units down and right, and the dark line is drawn over it.
        // Alpha scales both.
        g.setColour (juce::Colours::white.withAlpha (0.045f * alpha));
        g.drawRoundedRectangle (area.translated (0.8f, 0.8f), corner, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.55f * alpha));
        g.drawRoundedRectangle (area, corner, 1.0f);
    }

    void drawEngravedLine (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, float alpha)
    {
        g.setColour (juce::Colours::white.withAlpha (0.045f * alpha));
        g.drawLine ({ from.translated (0.8f, 0.8f), to.translated (0.8f, 0.8f) }, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.55f * alpha));
        g.drawLine ({ from, to }, 1.0f);
    }

    void drawRecess (juce::Graphics& g, const Canvas& canvas, juce::Rectangle<float> area, float corner, juce::Colour fill)
    {
        // Lit lower-right lip, then the hole, then the shadow its upper-left wall casts inside.
        g.setColour (juce::Colours::white.withAlpha (0.06f));
        g.fillRoundedRectangle (area.translated (0.6f, 0.6f).expanded (0.6f), corner + 0.6f);

        g.setColour (fill);
        g.fillRoundedRectangle (area, corner);

        juce::Path hole;
        hole.addRoundedRectangle (area, corner);

        // Even-odd winding turns the outer rectangle, 6 units beyond the area, and the rounded
        // hole into a frame.
        juce::Path rim;
        rim.addRectangle (area.expanded (6.0f));
        rim.addRoundedRectangle (area, corner);
        rim.setUsingNonZeroWinding (false);

        // The clip is restored when save goes out of scope, so only the shadow is limited to the
        // hole.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (hole);
        // The frame's shadow, shifted down and right, falls inward from the top and left walls;
        // the clip keeps it inside the hole.
        drawSoftShadow (g, canvas, rim, juce::Colours::black.withAlpha (0.75f), 2.0f, { 1.0f, 1.4f });
    }

    juce::Rectangle<float> drawRaisedKey (juce::Graphics& g, const Canvas& canvas, juce::Rectangle<float> area, float corner)
    {
        juce::Path body;
        body.addRoundedRectangle (area, corner);
        // The shadow goes first so the key body covers the part beneath it.
        drawSoftShadow (g, canvas, body, juce::Colours::black.withAlpha (0.7f), 1.6f, { 0.7f, 1.2f });

        g.setGradientFill (juce::ColourGradient (Palette::buttonTop, area.getX(), area.getY(),
                                                 Palette::buttonBottom, area.getRight(), area.getBottom(), false));
        g.fillPath (body);

        // Top-left bevel catches the light, bottom-right falls into shade.
        const auto edge = area.reduced (0.5f);
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.20f), edge.getX(), edge.getY(),
                                                 juce::Colours::black.withAlpha (0.35f), edge.getRight(), edge.getBottom(), false));
        g.drawRoundedRectangle (edge, corner - 0.5f, 1.0f);

        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.drawRoundedRectangle (area.expanded (0.3f), corner + 0.3f, 0.6f);

        // Returns the face inset 1.5 units inside the bevel and outline, for callers to draw on.
        return area.reduced (1.5f);
    }

    void drawLampBar (juce::Graphics& g, const Canvas& canvas, juce::Rectangle<float> bar, bool lit)
    {
        // A corner of half the height rounds the ends into a pill.
        const float corner = bar.getHeight() * 0.5f;

        // The slot the lamp sits in.
        g.setColour (juce::Colours::black.withAlpha (0.85f));
        g.fillRoundedRectangle (bar.expanded (0.8f), corner + 0.8f);
        g.setColour (juce::Colours::white.withAlpha (0.07f));
        g.drawLine (bar.getX(), bar.getBottom() + 1.1f, bar.getRight(), bar.getBottom() + 1.1f, 0.6f);

        juce::Path lamp;
        lamp.addRoundedRectangle (bar, corner);

        // An unlit bar gets a flat fill with no glow or highlight.
        if (! lit)
        {
            g.setColour (juce::Colour (0xff2a2522));
            g.fillPath (lamp);
            return;
        }

        // The glow radius is 1.6 times the bar height.
        drawGlow (g, canvas, lamp, Palette::orange.withAlpha (0.85f), bar.getHeight() * 1.6f);
        g.setGradientFill (juce::ColourGradient (Palette::lamp, bar.getCentreX(), bar.getY(),
                                                 Palette::orange, bar.getCentreX(), bar.getBottom(), false));
        g.fillPath (lamp);
        g.setColour (juce::Colours::white.withAlpha (0.45f));
        // The highlight covers the top 35% of the bar, inset by the corner on each side so it
        // stays on the straight part.
        g.fillRoundedRectangle (bar.withHeight (bar.getHeight() * 0.35f).reduced (corner, 0.0f), corner * 0.3f);
    }

    // One offset is shared by red, green and blue, which keeps the grain grey; alpha is untouched
    // and channels are clamped to 0..255.
    void addGrain (juce::Image& image, juce::int64 seed, int amplitude)
    {
        juce::Random random (seed);
        juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

        for (int y = 0; y < data.height; ++y)
        {
            for (int x = 0; x < data.width; ++x)
            {
                // The offset lies in -amplitude..amplitude: an amplitude of 3 gives one of seven
                // values. Row-major order gives each pixel the same draw from the seeded generator
                // on every run.
                const int n = random.nextInt (2 * amplitude + 1) - amplitude;
                auto c = data.getPixelColour (x, y);
                auto shift = [n] (juce::uint8 v) { return (juce::uint8) juce::jlimit (0, 255, (int) v + n); };
                data.setPixelColour (x, y, juce::Colour (shift (c.getRed()), shift (c.getGreen()), shift (c.getBlue()), c.getAlpha()));
            }
        }
    }

    // The angle is in radians from the top, turning clockwise on a y-down screen: pi/2 gives
    // (centre.x + radius, centre.y).
    juce::Point<float> pointOnCircle (juce::Point<float> centre, float radius, float angleFromTop)
    {
        return { centre.x + radius * std::sin (angleFromTop), centre.y - radius * std::cos (angleFromTop) };
    }
}
