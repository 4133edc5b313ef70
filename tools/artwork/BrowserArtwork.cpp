#include "tools/artwork/BrowserArtwork.h"

#include <cmath>

namespace Artwork
{
    namespace
    {
        //==============================================================================
        // The frame pieces are cut from one 48 x 48 frame: the corners from its corners, the
        // edges and the centre from its middle, where nothing changes along the direction the
        // browser stretches them, so the pieces join without a seam at any size.
        constexpr float frameSize = 48.0f;
        constexpr float pieceSize = 16.0f;
        constexpr float shadowDepth = 11.0f;   // the edge line lies this far in from the outer edge
        constexpr float frameRadius = 3.0f;    // the header bar's radius 2 nests one unit inside it

        const juce::Colour frameBody { 0xff202020 };
        const juce::Colour frameEdge { 0xff343434 };

        struct ShadowSide
        {
            float opacity, extent;
        };

        // Light from above: the shadow is faint and short over the top, longest and darkest below.
        constexpr ShadowSide shadowTop { 0.10f, 5.0f };
        constexpr ShadowSide shadowSides { 0.23f, 8.0f };
        constexpr ShadowSide shadowBottom { 0.37f, 11.0f };

        // Shadow opacity at a point of the 48 x 48 frame. Around a corner the opacity and the
        // reach blend elliptically between the two sides, so the corners stay round and soft.
        float frameShadowAlpha (float x, float y)
        {
            const float inner = shadowDepth + frameRadius;
            const float u = juce::jmax (0.0f, inner - x, x - (frameSize - inner));
            const float v = juce::jmax (0.0f, inner - y, y - (frameSize - inner));
            const auto& vertical = y < frameSize * 0.5f ? shadowTop : shadowBottom;

            const float r2 = u * u + v * v;
            if (r2 <= 0.0f)
                return vertical.opacity;   // under the panel body

            const float across = u * u / r2, along = v * v / r2;
            const float opacity = shadowSides.opacity * across + vertical.opacity * along;
            const float reach = 1.0f / std::sqrt (across / (shadowSides.extent * shadowSides.extent)
                                                  + along / (vertical.extent * vertical.extent));
            const float t = juce::jlimit (0.0f, 1.0f, (std::sqrt (r2) - frameRadius) / reach);
            return opacity * (1.0f - t) * (1.0f - t);
        }

        // The whole frame at a whole number of pixels per unit: the shadow evaluated per pixel,
        // then the edge line and the body over it.
        juce::Image renderFrame (int pixelsPerUnit)
        {
            const int pixels = (int) frameSize * pixelsPerUnit;
            const float unitsPerPixel = 1.0f / (float) pixelsPerUnit;
            juce::Image frame (juce::Image::ARGB, pixels, pixels, true);
            {
                juce::Image::BitmapData data (frame, juce::Image::BitmapData::writeOnly);
                for (int py = 0; py < pixels; ++py)
                    for (int px = 0; px < pixels; ++px)
                        data.setPixelColour (px, py, juce::Colours::black.withAlpha (
                            frameShadowAlpha (((float) px + 0.5f) * unitsPerPixel, ((float) py + 0.5f) * unitsPerPixel)));
            }

            juce::Graphics g (frame);
            g.addTransform (juce::AffineTransform::scale ((float) pixelsPerUnit));
            const auto outer = juce::Rectangle<float> (frameSize, frameSize).reduced (shadowDepth);
            g.setColour (frameEdge);
            g.fillRoundedRectangle (outer, frameRadius);
            g.setColour (frameBody);
            g.fillRoundedRectangle (outer.reduced (1.0f), frameRadius - 1.0f);
            return frame;
        }

        // Each piece is an exact crop of the same frame, so neighbouring pieces always agree.
        void drawFramePiece (juce::Graphics& g, const Canvas& canvas, juce::Point<int> origin)
        {
            const int pixelsPerUnit = canvas.image->getWidth() / (int) pieceSize;
            const auto crop = renderFrame (pixelsPerUnit).getClippedImage (
                juce::Rectangle<int> (origin.x, origin.y, (int) pieceSize, (int) pieceSize) * pixelsPerUnit);
            g.drawImage (crop, { pieceSize, pieceSize }, juce::RectanglePlacement::stretchToFit);
        }

        //==============================================================================
        // Texts are set by their ink: a whole-unit cap height on a whole-unit baseline keeps the
        // flat tops and bottoms of the letters sharp at 1x as well as at 2x.
        juce::Font fontWithCapHeight (float capHeight, float extraKerning)
        {
            static const float capPerHeight = [] {
                juce::GlyphArrangement glyphs;
                glyphs.addLineOfText (overpass (100.0f, true), "H", 0.0f, 0.0f);
                juce::Path ink;
                glyphs.createPath (ink);
                return ink.getBounds().getHeight() / 100.0f;
            }();

            return overpass (capHeight / capPerHeight, true, extraKerning);
        }

        struct TextLine
        {
            juce::GlyphArrangement glyphs;
            juce::Rectangle<float> ink;
        };

        TextLine setText (const juce::String& text, const juce::Font& font)
        {
            TextLine line;
            line.glyphs.addLineOfText (font, text, 0.0f, 0.0f);
            juce::Path path;
            line.glyphs.createPath (path);
            line.ink = path.getBounds();
            return line;
        }

        // Draws the line with its ink starting at inkLeft.
        void drawText (juce::Graphics& g, TextLine& line, float inkLeft, float baseline, juce::Colour colour)
        {
            line.glyphs.moveRangeOfGlyphs (0, -1, inkLeft - line.ink.getX(), baseline);
            g.setColour (colour);
            line.glyphs.draw (g);
        }

        // Small spaced capitals over the lists and the name field, left-aligned with the list or
        // field below them: cap height 5 on the baseline 6 of the 7-unit strip.
        void drawCaption (juce::Graphics& g, const juce::String& text)
        {
            auto line = setText (text, fontWithCapHeight (5.0f, 0.05f));
            drawText (g, line, 0.0f, 6.0f, juce::Colour (0xffbbbbbb));
        }

        //==============================================================================
        enum class Symbol
        {
            none,
            plus,
            check,
            import,
            exportOut
        };

        struct ButtonLook
        {
            juce::uint32 fill, symbol = 0, text = 0xffffffff;
        };

        // Symbols are drawn on a 9 x 9 grid whose 1-unit lines fall on pixel centres.
        constexpr float symbolSize = 9.0f;
        constexpr float symbolGap = 5.0f;

        juce::Path symbolPath (Symbol symbol, float x, float y)
        {
            juce::Path p;

            auto line = [&] (std::initializer_list<juce::Point<float>> points)
            {
                auto point = points.begin();
                p.startNewSubPath (x + point->x, y + point->y);
                while (++point != points.end())
                    p.lineTo (x + point->x, y + point->y);
            };

            switch (symbol)
            {
                case Symbol::plus:
                    line ({ { 4.5f, 0.5f }, { 4.5f, 8.5f } });
                    line ({ { 0.5f, 4.5f }, { 8.5f, 4.5f } });
                    break;

                case Symbol::check:
                    line ({ { 0.5f, 4.5f }, { 3.5f, 7.5f }, { 8.5f, 1.5f } });
                    break;

                case Symbol::import:
                    // An arrow entering a bracket that opens towards it.
                    line ({ { 5.5f, 0.5f }, { 8.5f, 0.5f }, { 8.5f, 8.5f }, { 5.5f, 8.5f } });
                    line ({ { 0.5f, 4.5f }, { 6.0f, 4.5f } });
                    line ({ { 3.5f, 2.0f }, { 6.0f, 4.5f }, { 3.5f, 7.0f } });
                    break;

                case Symbol::exportOut:
                    // An arrow leaving a bracket that opens away from it.
                    line ({ { 3.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 8.5f }, { 3.5f, 8.5f } });
                    line ({ { 3.5f, 4.5f }, { 8.5f, 4.5f } });
                    line ({ { 6.0f, 2.0f }, { 8.5f, 4.5f }, { 6, 7 } });
                    break;

                case Symbol::none:
                    break;
            }

            return p;
        }

        // A flat rounded key in the colour of its action, its symbol in the full colour and its
        // text beside it, the two centred together; pressed keys lose their top light.
        void drawButton (juce::Graphics& g, const Canvas& canvas, const juce::String& text, Symbol symbol,
                         ButtonLook look, bool down)
        {
            const auto all = juce::Rectangle<float> (canvas.width, canvas.height);
            const float corner = 3.0f;

            g.setColour (juce::Colour (look.fill));
            g.fillRoundedRectangle (all, corner);

            if (! down)
            {
                juce::Graphics::ScopedSaveState save (g);
                g.reduceClipRegion (all.withHeight (1.0f).getSmallestIntegerContainer());
                g.setColour (juce::Colours::white.withAlpha (0.09f));
                g.fillRoundedRectangle (all, corner);
            }

            // Cap height 6 centred on the key; the symbol sits half a unit higher, on whole pixels.
            auto line = setText (text, fontWithCapHeight (6.0f, 0.02f));
            const bool hasSymbol = symbol != Symbol::none;
            const float symbolWidth = hasSymbol ? symbolSize + symbolGap : 0.0f;
            const float left = std::round (all.getCentreX() - (line.ink.getWidth() + symbolWidth) * 0.5f);
            const float baseline = std::round (all.getCentreY()) + 3.0f;

            if (hasSymbol)
            {
                g.setColour (juce::Colour (look.symbol));
                g.strokePath (symbolPath (symbol, left, baseline - 8.0f),
                              juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::square));
            }

            drawText (g, line, left + symbolWidth, baseline, juce::Colour (look.text));
        }

        //==============================================================================
        // The row's delete button: a trash can on whole units so its 1-unit outline is sharp.
        void drawTrashCan (juce::Graphics& g, juce::Colour colour)
        {
            juce::Path can;
            can.startNewSubPath (3.5f, 4.5f);          // lid
            can.lineTo (14.5f, 4.5f);
            can.startNewSubPath (7.5f, 4.5f);          // handle
            can.lineTo (7.5f, 2.5f);
            can.lineTo (10.5f, 2.5f);
            can.lineTo (10.5f, 4.5f);
            can.startNewSubPath (4.5f, 6.5f);          // body, upright so its sides stay sharp
            can.lineTo (4.5f, 14.5f);
            can.quadraticTo (4.5f, 15.5f, 5.5f, 15.5f);
            can.lineTo (12.5f, 15.5f);
            can.quadraticTo (13.5f, 15.5f, 13.5f, 14.5f);
            can.lineTo (13.5f, 6.5f);
            can.startNewSubPath (7.5f, 8.5f);          // ribs
            can.lineTo (7.5f, 13.5f);
            can.startNewSubPath (10.5f, 8.5f);
            can.lineTo (10.5f, 13.5f);

            g.setColour (colour);
            g.strokePath (can, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::square));
        }
    }

    std::vector<BrowserImage> browserImages()
    {
        std::vector<BrowserImage> images;

        const std::pair<const char*, juce::Point<int>> pieces[] = {
            { "pm_frame_top_left",     { 0,  0 } },
            { "pm_frame_top",          { 16, 0 } },
            { "pm_frame_top_right",    { 32, 0 } },
            { "pm_frame_left",         { 0,  16 } },
            { "pm_frame_right",        { 32, 16 } },
            { "pm_frame_bottom_left",  { 0,  32 } },
            { "pm_frame_bottom",       { 16, 32 } },
            { "pm_frame_bottom_right", { 32, 32 } },
        };

        for (const auto& [name, origin] : pieces)
            images.push_back ({ name, 16, 16, [origin = origin] (auto& g, auto& c) { drawFramePiece (g, c, origin); } });

        images.push_back ({ "pm_frame_centre", 16, 16, [] (auto& g, auto&) { g.fillAll (frameBody); } });

        images.push_back ({ "pm_category_label", 41, 7, [] (auto& g, auto&) { drawCaption (g, "CATEGORY"); } });
        images.push_back ({ "pm_preset_label",   30, 7, [] (auto& g, auto&) { drawCaption (g, "PRESET"); } });
        images.push_back ({ "pm_name_label",     53, 7, [] (auto& g, auto&) { drawCaption (g, "PRESET NAME"); } });

        struct Button
        {
            const char* name;
            int width;
            const char* text;
            Symbol symbol;
            ButtonLook normal, down, disabled;   // disabled.fill 0: no disabled image
        };

        const ButtonLook greyHeader { 0x59787878, 0xff777777, 0xff6b6b6b };
        const ButtonLook greyForm { 0x58777777, 0, 0xff6b6b6b };

        // Each key in the colour of what it does: Cancel, harmless wherever it is, a neutral
        // grey; Delete the trash cans' red, unlike any safe choice.
        const Button buttons[] = {
            { "pm_save_as",    72, "Save as\xe2\x80\xa6", Symbol::plus,      { 0x596aa63f, 0xff69a63e }, { 0x3369a53c, 0xff69a63e }, {} },
            { "pm_save",       53, "Save",                Symbol::check,     { 0x596aa63f, 0xff69a63e }, { 0x3369a53c, 0xff69a63e }, greyHeader },
            { "pm_load",       60, "Load\xe2\x80\xa6",    Symbol::import,    { 0x5964a6d6, 0xff63a5d8 }, { 0x3364a5d7, 0xff63a5d8 }, {} },
            { "pm_export",     68, "Export\xe2\x80\xa6",  Symbol::exportOut, { 0x59c85e5e, 0xffc95d5d }, { 0x33c85f5f, 0xffc95d5d }, {} },
            { "pm_cancel",     48, "Cancel",              Symbol::none,      { 0x99777777 },             { 0x34777777 },             {} },
            { "pm_form_save",  56, "Save",                Symbol::none,      { 0x9969a73e },             { 0x3467a740 },             greyForm },
            { "pm_overwrite",  56, "Overwrite",           Symbol::none,      { 0x99c3b144 },             { 0x34c4b145 },             {} },
            { "pm_delete",     48, "Delete",              Symbol::none,      { 0x99ca5d5d },             { 0x34c95d5d },             {} },
        };

        for (const auto& b : buttons)
        {
            const auto text = juce::String::fromUTF8 (b.text);
            const auto add = [&] (const juce::String& suffix, ButtonLook look, bool down)
            {
                images.push_back ({ juce::String (b.name) + suffix, b.width, 24,
                                    [text, symbol = b.symbol, look, down] (auto& g, auto& c) { drawButton (g, c, text, symbol, look, down); } });
            };

            add ({}, b.normal, false);
            add ("_down", b.down, true);
            if (b.disabled.fill != 0)
                add ("_disabled", b.disabled, false);
        }

        images.push_back ({ "pm_trash",      18, 18, [] (auto& g, auto&) { drawTrashCan (g, juce::Colour (0xffc44343)); } });
        images.push_back ({ "pm_trash_down", 18, 18, [] (auto& g, auto&) { drawTrashCan (g, juce::Colour (0xffe70c0c)); } });

        return images;
    }
}
