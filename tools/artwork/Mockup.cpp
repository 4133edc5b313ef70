/*
 * Builds a preview of the whole window from the exported PNG files. composeMockup scales one
 * Graphics context by the display scale, so every position below is in 700 x 300 logical units,
 * then calls local helpers that each draw one kind of element at fixed bounds. MockupImages turns
 * a name into the 1x or 2x file, and the helpers that transform images themselves divide image
 * sizes by that scale, so both sets land at the same logical size. A missing file comes back as an
 * invalid image, which drawStretched skips, so a partly filled folder still composes.
 */
#include "tools/artwork/Mockup.h"
#include "editor/BitCrusherWave.h"

#include <cmath>

namespace Artwork
{
    juce::Image MockupImages::operator() (const juce::String& name) const
    {
        // The 2x suffix is appended straight after the name, so "monitor" loads monitor2x.png at
        // scale 2. A missing or unreadable file yields an invalid image.
        return juce::ImageFileFormat::loadFrom (folder.getChildFile (name + (scale > 1 ? "2x.png" : ".png")));
    }

    void drawStretched (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area)
    {
        // An invalid image is skipped here, which is how missing files are tolerated.
        if (image.isValid())
            g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
    }

    namespace
    {
        using Images = MockupImages;

        void drawKnob (juce::Graphics& g, const Images& images, juce::Rectangle<int> bounds, const char* background,
                       const char* cap, bool raised, float value, bool disabled)
        {
            // Restores the origin set below once the knob has been drawn.
            juce::Graphics::ScopedSaveState save (g);
            g.setOrigin (bounds.getPosition());

            const float w = (float) bounds.getWidth(), h = (float) bounds.getHeight();
            const float s = (float) images.scale;
            const float top = -4.0f;

            const auto bg = images (background);
            // Scaling by 1/s draws a 2x image at its logical size. The translation centres it
            // horizontally and puts its vertical centre at 40 - top = 44, the same centre the dial
            // artwork is drawn around.
            g.drawImageTransformed (bg, juce::AffineTransform::scale (1.0f / s)
                                            .translated (w / 2.0f - (float) bg.getWidth() / (2.0f * s),
                                                         40.0f - top - (float) bg.getHeight() / (2.0f * s)));

            // Only the cap dims when disabled, and opacity is reset to 1 after it is drawn.
            g.setOpacity (disabled ? 0.5f : 1.0f);
            const auto knob = images (cap);
            const float kw = (float) knob.getWidth() / s, kh = (float) knob.getHeight() / s;
            const auto fit = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                                 .getTransformToFit (knob.getBounds().toFloat(), { w / 2.0f - kw / 2.0f, h / 2.0f - kw / 2.0f, kw, kh });
            // Maps the value to -135 degrees at 0, 0 at 0.5 and +135 degrees at 1. For example,
            // 0.62 gives about 32 degrees.
            const float angle = value * 1.5f * juce::MathConstants<float>::pi - 0.75f * juce::MathConstants<float>::pi;
            // The cap is rotated about the component centre first and shifted up afterwards. It
            // therefore turns about its own centre and then rises 10 units, or 16 for a raised
            // cap, matching the pivots the dial is drawn for.
            g.drawImageTransformed (knob, fit.rotated (angle, w / 2.0f, h / 2.0f).translated (0.0f, raised ? -16.0f : -10.0f));
            g.setOpacity (1.0f);
        }

        void drawThreeSwitch (juce::Graphics& g, const Images& images, juce::Point<int> at, const char* label, int selected)
        {
            for (int i = 0; i < 3; ++i)
            {
                // Three 30 x 30 keys placed 55 units apart. selected chooses which key loads its
                // "_on" image, and any value outside 0 to 2 shows all three off.
                const auto area = juce::Rectangle<float> ((float) (at.x + 55 * i), (float) at.y, 30.0f, 30.0f);
                drawStretched (g, images ("filter_btn" + juce::String (i + 1) + (i == selected ? "_on" : "_off")), area);
            }
            // The label sits 38 units below the tops of the keys and starts 24 units right of the
            // first key.
            drawStretched (g, images (label), { (float) at.x + 24.0f, (float) at.y + 38.0f, 92.0f, 13.0f });
        }

        void drawWave (juce::Graphics& g, const Images& images, juce::Rectangle<int> bounds, float saturation, float bitDepth)
        {
            juce::Graphics::ScopedSaveState save (g);
            g.setOrigin (bounds.getPosition());
            const int W = bounds.getWidth(), H = bounds.getHeight();

            drawStretched (g, images ("monitor"), { 0.0f, 0.0f, (float) W, (float) H });

            // The trace takes its step count and exponent from BitCrusherWave, so the preview
            // changes whenever those functions do.
            const float q = BitCrusherWave::quantisationSteps (bitDepth);
            const float p = BitCrusherWave::shapingExponent (saturation);
            g.setColour (juce::Colour (0xffb4422a));

            const float cy = (float) H * 0.5f, A = cy - 10.0f;
            float px = 0.0f, py = cy;
            // The trace spans W - 40 units starting at x 20. For W = 198, i runs from 0 to 157 and
            // the last point lands at x 177.
            for (int i = 0; i <= W - 41; ++i)
            {
                const float t = (float) i / (float) (W - 40);
                // One and a half periods of a sine starting at pi, so s is negative first and the
                // trace begins above the centre line on screen.
                float s = std::sin ((float) ((double) t * 3.141592653589793 * 3.0 + 3.141592653589793));
                // A sign-preserving power: each half keeps its sign while the exponent p reshapes
                // its size, and zero stays zero.
                s = s < 0.0f ? -std::pow (-s, p) : (s > 0.0f ? std::pow (s, p) : 0.0f);
                // Rounds up to a multiple of 1/q. With q = 4, s = 0.3 becomes 0.5.
                float y = std::ceil (s * q) / q;
                // Scaled to 90% of A about the centre and truncated to whole pixels. With H = 120,
                // A is 50, so the peaks reach 45 units from the centre.
                y = (float) (int) ((y * 0.9f) * A + cy);
                // Each segment joins the previous point to this one, both shifted 20 units right.
                // The first segment therefore starts at (20, cy).
                g.drawLine (px + 20.0f, py, (float) i + 20.0f, y, 2.0f);
                px = (float) i;
                py = y;
            }

            drawStretched (g, images ("ostrov"), { (float) W - 48.0f, (float) H - 14.0f, 45.0f, 12.0f });
        }

        void drawMeters (juce::Graphics& g, const Images& images, juce::Rectangle<int> bounds, float leftDb, float rightDb)
        {
            juce::Graphics::ScopedSaveState save (g);
            g.setOrigin (bounds.getPosition());
            const float W = (float) bounds.getWidth(), H = (float) bounds.getHeight();
            // Segment i of each row lights when that channel's level is at least thresholds[i].
            // Here -6 dB lights the first five segments and -9 dB the first four.
            const float thresholds[] = { -70, -50, -30, -15, -8, -5, -3, 0, 3, 6 };
            const juce::uint32 colours[] = { 0xffd4aa40, 0xffd4aa40, 0xffd4aa40, 0xffd4aa40, 0xffd4aa40,
                                             0xffcd7930, 0xffcd7930, 0xffb4422a, 0xffb4422a, 0xffb4422a };
            // Each row is half the height less 4 units. The ten segments share the width left
            // after a 10 unit margin for the channel letters, which is 17.4 units per segment when
            // W is 184.
            const float h = H * 0.5f, sh = h - 4.0f, sw = (W - 10.0f) / 10.0f;

            drawStretched (g, images ("left_right"), { 0.0f, H * 0.5f - 8.0f, 4.0f, 17.0f });

            for (int i = 0; i < 10; ++i)
            {
                const float x = (float) i * sw + 10.0f;
                g.setColour (juce::Colour (0xff1a1a1a));
                // Every segment's frame is drawn whether it is lit or not, and the lit fill sits 2
                // units inside the frame.
                g.drawRect (juce::Rectangle<float> (x, 2.0f, sw - 4.0f, sh), 1.5f);
                g.drawRect (juce::Rectangle<float> (x, h + 2.0f, sw - 4.0f, sh), 1.5f);
                g.setColour (juce::Colour (colours[i]));
                if (leftDb >= thresholds[i])
                    g.fillRect (x + 2.0f, 4.0f, sw - 8.0f, sh - 4.0f);
                if (rightDb >= thresholds[i])
                    g.fillRect (x + 2.0f, h + 4.0f, sw - 8.0f, sh - 4.0f);
            }
        }

        void drawReadout (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text)
        {
            g.setColour (juce::Colour (0xff26262b));
            g.fillRect (area);
            // A 75% white outline. The text is centred and may be cut short with an ellipsis if it
            // doesn't fit.
            g.setColour (juce::Colour (0xbfffffff));
            g.drawRect (area.toFloat(), 1.0f);
            g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 10.0f, juce::Font::plain));
            g.drawText (text, area, juce::Justification::centred, true);
        }
    }

    juce::Image composeMockup (const juce::File& imagesFolder, int scale)
    {
        const Images images { imagesFolder, scale };
        // The RGB image is cleared to black. After the transform below, all positions are in
        // logical units.
        juce::Image out (juce::Image::RGB, 700 * scale, 300 * scale, true);
        juce::Graphics g (out);
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

        const float W = 700.0f, H = 300.0f;
        // The column width of about 218.7 and the top of 45 match the column geometry the panel
        // artwork uses.
        const float a = (W - 44.0f) / 3.0f;
        const float top = H - 255.0f;

        drawStretched (g, images ("big_bg"), { 0.0f, 0.0f, W, H });
        g.setColour (juce::Colour (0x08ffffff));
        // A faint white wash: one span covers the first two columns and their 10 unit gap, and the
        // other covers the third column.
        g.fillRect (juce::Rectangle<float> (12.0f, top, 2.0f * a + 10.0f, 243.0f));
        g.fillRect (juce::Rectangle<float> (2.0f * a + 32.0f, top, a, 243.0f));
        g.setOpacity (1.0f);
        drawStretched (g, images ("gritwell"), { 12.0f, top - 38.0f, 190.0f, 29.0f });
        // Centres the 93 wide label over the third column.
        drawStretched (g, images ("master"), { 2.0f * a + 32.0f + a / 2.0f - 46.5f, top + 12.0f, 93.0f, 12.0f });
        drawStretched (g, images ("power"), { W - 104.0f, 265.0f, 67.0f, 13.0f });

        // At scale 2, two knobs sit one unit higher; these are the only positions that depend on
        // scale.
        const bool high = scale > 1;
        drawWave (g, images, { 242, 55, 198, 120 }, 0.25f, 0.45f);
        drawKnob (g, images, { 479, 93, 93, 93 }, "input_bg", "small_knob_orange", false, 0.5f, false);
        drawKnob (g, images, { 584, 93, 93, 93 }, "output_bg", "small_knob_orange", false, 0.62f, false);
        drawKnob (g, images, { 479, high ? 191 : 192, 93, 93 }, "mix_bg", "small_knob_orange", false, 1.0f, false);
        drawStretched (g, images ("power_btn_on"), { 608.0f, 207.0f, 44.0f, 44.0f });
        drawKnob (g, images, { 243, 188, 93, 93 }, "bit_depth", "big_knob", false, 0.35f, false);
        drawKnob (g, images, { 348, 191, 93, 93 }, "saturation_bg", "small_knob_yellow", true, 0.25f, false);
        drawKnob (g, images, { 127, 188, 93, 93 }, "sample_rate_bg", "big_knob", false, 0.7f, false);
        drawKnob (g, images, { 22, high ? 190 : 191, 93, 93 }, "jitter_bg", "small_knob_yellow", true, 0.1f, true);
        drawThreeSwitch (g, images, { 51, 56 }, "pre_filter_label", 0);
        drawThreeSwitch (g, images, { 51, 126 }, "post_filter_label", 2);
        drawStretched (g, images ("parameter_link_on"), { 101.0f, 216.0f, 25.0f, 15.0f });
        drawStretched (g, images ("parameter_link_off"), { 336.0f, 216.0f, 25.0f, 15.0f });
        drawStretched (g, images ("parameter_link_off"), { 218.0f, 216.0f, 25.0f, 15.0f });
        // Loads the same file at every scale, without the 2x suffix.
        drawStretched (g, juce::ImageFileFormat::loadFrom (imagesFolder.getChildFile ("zoom_normal.png")), { 18.0f, 51.0f, 18.0f, 18.0f });
        drawReadout (g, { 504, 79, 42, 14 }, "0.00 dB");
        drawMeters (g, images, { 504, 11, 184, 22 }, -6.0f, -9.0f);

        return out;
    }
}
