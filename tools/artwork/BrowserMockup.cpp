/*
 * Composes a check image of the preset browser over the window. composeMockup supplies the window
 * at the given scale, and one Graphics scaled by that factor lets every drawing step work in
 * window units. The window title is drawn and then dimmed, and the browser is assembled in its own
 * coordinates: the nine-piece frame, the header keys, the captions, the two list panels and, when
 * asked, an overlay. Every picture is looked up by name through MockupImages. Any overlay also
 * switches the lists to a user state: Save enabled, "User Presets" selected, and trash keys on the
 * preset rows.
 */
#include "tools/artwork/BrowserMockup.h"

#include "presetui/PMScrollableList.h"
#include "viewcommon/ImageResources.h"
#include "tools/artwork/ArtworkStyle.h"
#include "tools/artwork/Mockup.h"

namespace Artwork
{
    namespace
    {
        // The frame pieces are 16 units square, so with W = 370 the top and bottom edges stretch
        // over 338 units.
        constexpr float viewWidth = 370.0f, viewHeight = 310.0f;
        // Serves both as the row stride and, through the row count, as the content height that
        // decides on a scroll bar.
        constexpr float rowHeight = 24.0f;

        // One list's made-up contents. Row `selected` is highlighted, and an index outside the
        // names highlights nothing. deleteButtons puts a trash key at each row's right end.
        struct ListContent
        {
            juce::StringArray names;
            int selected;
            bool deleteButtons;
        };

        // Nine-slice assembly: corners at their native 16 x 16, edges stretched along one axis
        // only, the centre along both. Then the header's dark bar is drawn 12 units in from each
        // side.
        void drawFrame (juce::Graphics& g, const MockupImages& images)
        {
            const float W = viewWidth, H = viewHeight;
            drawStretched (g, images ("pm_frame_top_left"), { 0.0f, 0.0f, 16.0f, 16.0f });
            drawStretched (g, images ("pm_frame_top"), { 16.0f, 0.0f, W - 32.0f, 16.0f });
            drawStretched (g, images ("pm_frame_top_right"), { W - 16.0f, 0.0f, 16.0f, 16.0f });
            drawStretched (g, images ("pm_frame_right"), { W - 16.0f, 16.0f, 16.0f, H - 32.0f });
            drawStretched (g, images ("pm_frame_bottom_right"), { W - 16.0f, H - 16.0f, 16.0f, 16.0f });
            drawStretched (g, images ("pm_frame_bottom"), { 16.0f, H - 16.0f, W - 32.0f, 16.0f });
            drawStretched (g, images ("pm_frame_bottom_left"), { 0.0f, H - 16.0f, 16.0f, 16.0f });
            drawStretched (g, images ("pm_frame_left"), { 0.0f, 16.0f, 16.0f, H - 32.0f });
            drawStretched (g, images ("pm_frame_centre"), { 16.0f, 16.0f, W - 32.0f, H - 32.0f });

            juce::Path header;
            // Only the top corners are rounded, so the bar's square bottom meets the body below
            // it.
            header.addRoundedRectangle (12.0f, 12.0f, W - 24.0f, 40.0f, 2.0f, 2.0f, true, true, false, false);
            g.setColour (juce::Colour (0xff141414));
            g.fillPath (header);
        }

        // A button's image centred in its bounds at its image size, as the browser draws it.
        void drawButton (juce::Graphics& g, const MockupImages& images, const juce::String& name,
                         juce::Rectangle<float> bounds, juce::Point<float> imageSize)
        {
            // The picture keeps its own size and only its centre follows bounds, e.g. an 18 x 18
            // trash key in a 20-unit-wide, 24-high slot has 1 unit to spare on each side and 3
            // above and below.
            drawStretched (g, images (name), juce::Rectangle<float> (imageSize.x, imageSize.y).withCentre (bounds.getCentre()));
        }

        void drawList (juce::Graphics& g, const MockupImages& images, juce::Rectangle<float> viewport, const ListContent& content)
        {
            const auto font = overpass (13.0f, true);
            // Rows stop PMScrollableList::listInset units short of the viewport's right edge.
            const float listWidth = viewport.getWidth() - (float) PMScrollableList::listInset;

            for (int i = 0; i < content.names.size(); ++i)
            {
                // Rows go down from the viewport top in steps of 24. In a 219-high viewport, row 9
                // starts at 216 and still draws, clipped to its top 3 units, and any row from 10
                // on is skipped.
                const auto row = juce::Rectangle<float> (viewport.getX(), viewport.getY() + (float) i * rowHeight, listWidth, rowHeight);
                if (row.getY() >= viewport.getBottom())
                    break;

                juce::Graphics::ScopedSaveState save (g);
                // The clip is set inside the per-row save state, so the last row is cut at the
                // viewport bottom and each row starts from the outer state.
                g.reduceClipRegion (viewport.getSmallestIntegerContainer());

                if (i == content.selected)
                {
                    g.setColour (juce::Colour (0xff555555));
                    g.fillRect (row);
                }

                g.setColour (juce::Colours::white);
                g.setFont (font);
                g.drawText (content.names[i], row.withTrimmedLeft (5.0f), juce::Justification::centredLeft, true);

                // The trash key is centred in the row's last 20 units. Row 1 shows the down look.
                if (content.deleteButtons)
                    drawButton (g, images, i == 1 ? "pm_trash_down" : "pm_trash",
                                row.withTrimmedLeft (listWidth - 20.0f), { 18.0f, 18.0f });
            }

            // The viewport's scroll bar, once the rows overflow it, drawn as the lists draw it.
            const float contentHeight = (float) content.names.size() * rowHeight;
            // The thumb length is the visible share of the content, e.g. 10 presets make 240
            // units, so in a 219-unit track the thumb is 219 x 219 / 240 ≈ 199.8 long, sitting at
            // the top. Seven categories make 168 units, so they get no bar.
            if (contentHeight > viewport.getHeight())
            {
                const auto track = viewport.withTrimmedLeft (viewport.getWidth() - (float) ScrollerLookAndFeel::thickness);
                ScrollerLookAndFeel::paintBar (g, track, 0.0f, track.getHeight() * track.getHeight() / contentHeight,
                                               juce::Colour (ScrollerLookAndFeel::railColour),
                                               juce::Colour (ScrollerLookAndFeel::thumbColour));
            }
        }

        // W and H are the overlay area's, 344 x 284 here. The 200-wide name field is centred, so
        // x0 = 72 and y0 = 132.4. Its caption sits 11 units above.
        void drawSaveAsForm (juce::Graphics& g, const MockupImages& images, float W, float H)
        {
            const float x0 = W * 0.5f - 100.0f, y0 = H * 0.5f - 9.6f;
            g.setColour (juce::Colour (0xffeeeeee));
            g.fillRoundedRectangle (x0, y0, 200.0f, 24.0f, 4.0f);
            drawStretched (g, images ("pm_name_label"), { x0, y0 - 11.0f, 53.0f, 7.0f });

            g.setColour (juce::Colour (0xff3d3d3d));
            g.setFont (overpass (18.0f, false));
            g.drawText ("Punch Crush 2", juce::Rectangle<float> (x0 + 4.0f, (float) juce::roundToInt (y0), 192.0f, 24.0f),
                        juce::Justification::centredLeft, true);

            // The truncation keeps the key images on whole units: 132.4 + 29 = 161.4 becomes 161.
            // Save ends flush with the field's right edge (144 + 56 = 200), and Cancel ends 8
            // units before it.
            const float buttonY = (float) (int) (y0 + 29.0f);
            drawStretched (g, images ("pm_form_save"), { (float) (int) (x0 + 144.0f), buttonY, 56.0f, 24.0f });
            drawStretched (g, images ("pm_cancel"), { (float) (int) (x0 + 88.0f), buttonY, 48.0f, 24.0f });
        }

        void drawDeleteConfirmation (juce::Graphics& g, const MockupImages& images, float W, float H)
        {
            // a and c are the top-left corner of the 250 x 120 box that drawOverlay fills. The
            // texts are centred in 240-wide strips inset 5 units.
            const float a = W * 0.5f - 125.0f, c = H * 0.5f - 60.0f;
            g.setColour (juce::Colours::white);
            g.setFont (overpass (22.0f, false));
            g.drawText ("Delete preset?", juce::Rectangle<float> (a + 5.0f, c + 10.0f, 240.0f, 20.0f), juce::Justification::centred, true);
            g.setFont (overpass (16.0f, false));
            g.drawText ("Tape Hiss", juce::Rectangle<float> (a + 5.0f, c + 45.0f, 240.0f, 15.0f), juce::Justification::centred, true);

            const float buttonY = (float) (int) (c + 86.0f);
            // Delete ends 10 units inside the box's right edge, and Cancel ends 10 units before
            // Delete. Cancel is shown in its down look.
            drawStretched (g, images ("pm_delete"), { (float) (int) (a + 192.0f), buttonY, 48.0f, 24.0f });
            drawStretched (g, images ("pm_cancel_down"), { (float) (int) (a + 134.0f), buttonY, 48.0f, 24.0f });
        }

        // Both overlays dim the browser's inner area and hold their controls in a dark box.
        void drawOverlay (juce::Graphics& g, const MockupImages& images, juce::Rectangle<float> area, BrowserOverlay overlay)
        {
            // Drawing happens in the area's own coordinates. The save state undoes both the origin
            // and the colour when the overlay is done.
            const float W = area.getWidth(), H = area.getHeight();
            const bool saveAs = overlay == BrowserOverlay::saveAs;

            juce::Graphics::ScopedSaveState save (g);
            g.setOrigin (area.getPosition().toInt());
            g.setColour (juce::Colour (0xaa000000));
            g.fillRect (juce::Rectangle<float> (W, H));
            g.setColour (juce::Colour (0xff333333));
            // The save-as box starts 7 units left of the 200-wide field and 18.4 units above it.
            g.fillRoundedRectangle (saveAs ? juce::Rectangle<float> (W * 0.5f - 107.0f, H * 0.5f - 28.0f, 214.0f, 78.0f)
                                           : juce::Rectangle<float> (W * 0.5f - 125.0f, H * 0.5f - 60.0f, 250.0f, 120.0f),
                                    4.0f);

            if (saveAs)
                drawSaveAsForm (g, images, W, H);
            else
                drawDeleteConfirmation (g, images, W, H);
        }
    }

    // The images are loaded at the output scale, and the transform maps units to output pixels.
    // High-quality resampling governs the stretched frame pieces.
    juce::Image composeBrowserMockup (const juce::File& imagesFolder, int scale, BrowserOverlay overlay)
    {
        const MockupImages images { imagesFolder, scale };
        auto out = composeMockup (imagesFolder, scale);
        juce::Graphics g (out);
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

        // The preset-name button in the window, then the dimming plate over everything.
        g.setColour (juce::Colour (0xffe5d4c0));
        // The title is drawn first so that the fillAll below dims it together with the rest of the
        // window.
        g.setFont (juce::Font (getReadoutTypeface()).withHeight (14.0f));
        g.drawText ("Punch Crush", juce::Rectangle<float> (220.0f, 10.0f, 250.0f, 30.0f), juce::Justification::centred, true);
        g.fillAll (juce::Colour (0x99000000));

        // setOrigin works in the already scaled space, so the browser's top-left sits at (165, -5)
        // in window units.
        g.setOrigin ({ 165, -5 });
        const float W = viewWidth, H = viewHeight;
        const bool user = overlay != BrowserOverlay::none;

        drawFrame (g, images);

        // The header strip's panel at (23, 20, W - 45, 24): Save and Save as left, Load and Export right.
        const float panelX = 23.0f, panelY = 20.0f, PW = W - 45.0f;
        // Save sits at the panel's left, and Save as follows after an 8-unit gap (53 + 8 = 61).
        // Export ends at the panel's right edge (PW = 325). Load ends 8 units before Export (136 -
        // 60 = 76 = 68 + 8).
        drawButton (g, images, user ? "pm_save" : "pm_save_disabled", { panelX, panelY, 53.0f, 24.0f }, { 53.0f, 24.0f });
        drawButton (g, images, "pm_save_as", { panelX + 61.0f, panelY, 72.0f, 24.0f }, { 72.0f, 24.0f });
        drawButton (g, images, "pm_load", { panelX + PW - 136.0f, panelY, 60.0f, 24.0f }, { 60.0f, 24.0f });
        drawButton (g, images, "pm_export", { panelX + PW - 68.0f, panelY, 68.0f, 24.0f }, { 68.0f, 24.0f });

        // With W = 370, split is 135.2. The preset caption and panel start at 171.2, next to the
        // preset viewport at 171.
        const float split = 0.4f * (W - 32.0f);
        drawStretched (g, images ("pm_category_label"), { 19.0f, 60.0f, 41.0f, 7.0f });
        drawStretched (g, images ("pm_preset_label"), { split + 36.0f, 60.0f, 30.0f, 7.0f });

        g.setColour (juce::Colour (0xff2b2b2b));
        // The panel widths work out to 145.2 and 178.8, each 2 units wider than the viewport
        // inside it.
        g.fillRoundedRectangle (19.0f, 70.0f, split - 2.0f + 10.0f + 2.0f, H - 91.0f, 2.0f);
        g.fillRoundedRectangle (split + 36.0f, 70.0f, 0.6f * (W - 32.0f) - 26.0f + 2.0f, H - 91.0f, 2.0f);

        const juce::StringArray categories { "General", "Drums", "Bass", "Keys", "Vocals", "Extreme", "User Presets" };
        // Seven categories fit without a scroll bar. Index 6 highlights "User Presets" and index 1
        // highlights "Drums".
        drawList (g, images, { 19.0f, 71.0f, 143.0f, 219.0f }, { categories, user ? 6 : 1, false });

        if (user)
        {
            const juce::StringArray presets { "Bright Tape", "Tape Hiss", "Cassette Wobble", "Broken Walkman", "Dub Siren Crush",
                                              "Night Drive", "Old Radio", "Shortwave", "Toy Drum Machine", "Vinyl Ghost" };
            // Ten presets overflow the 219-unit viewport and so bring up the scroll bar, with row
            // 2 highlighted.
            drawList (g, images, { 171.0f, 71.0f, 176.0f, 219.0f }, { presets, 2, true });
        }
        else
        {
            const juce::StringArray presets { "Punch Crush", "Sampler 26k", "Dusty Loop", "Trash Kit", "Room Grit" };
            drawList (g, images, { 171.0f, 71.0f, 176.0f, 219.0f }, { presets, 0, false });
        }

        // The overlay area is the frame inset by 13 units on every side, 344 x 284.
        if (overlay != BrowserOverlay::none)
            drawOverlay (g, images, { 13.0f, 13.0f, W - 26.0f, H - 26.0f }, overlay);

        return out;
    }
}
