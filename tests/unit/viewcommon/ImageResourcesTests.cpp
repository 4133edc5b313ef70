/*
 * Checks the images and fonts the editor loads from its embedded resources. A table of every image
 * name with its expected 1x and 2x pixel sizes drives the first test. Others check that the preset
 * browser's frame edges continue their corners' touching lines at both scales, and that only a
 * scale strictly above one picks the 2x artwork. They also check that names match exactly, and
 * that the zoom icons and the embedded fonts load as distinct data. The tests share nothing but
 * the read-only table.
 */
#include "viewcommon/ImageResources.h"

#include <gtest/gtest.h>

namespace
{
    // One row per image: the base name without any density suffix, then the exact width and height
    // expected at 1x and at 2x.
    struct ImageCase
    {
        const char* baseName;
        // The 2x size is not always double the 1x size (gritwell is 190 then 379, left_right 4
        // then 7), so each row gives both sizes rather than deriving one from the other.
        int width1x, height1x, width2x, height2x;
    };

    // Every image the editor and its preset browser draw, with the pixel sizes their drawing
    // code relies on.
    const ImageCase imageCases[] = {
        { "big_bg",             700, 300, 1400, 600 },
        { "gritwell",           190,  29,  379,  58 },
        { "master",              93,  12,  185,  24 },
        { "power",               67,  13,  134,  26 },
        { "input_bg",            78,  80,  156, 160 },
        { "output_bg",           78,  81,  156, 161 },
        { "mix_bg",              82,  87,  163, 173 },
        { "bit_depth",           93,  92,  185, 183 },
        { "saturation_bg",       93,  87,  185, 174 },
        { "sample_rate_bg",      92,  92,  184, 184 },
        { "jitter_bg",           81,  87,  162, 174 },
        { "big_knob",            53,  51,  106, 101 },
        { "small_knob_orange",   38,  36,   75,  71 },
        { "small_knob_yellow",   44,  44,   88,  88 },
        { "power_btn_on",        44,  44,   88,  88 },
        { "power_btn_off",       44,  44,   88,  88 },
        { "parameter_link_on",   25,  15,   49,  29 },
        { "parameter_link_off",  24,  14,   48,  28 },
        { "filter_btn1_on",      30,  30,   60,  60 },
        { "filter_btn2_on",      30,  30,   60,  60 },
        { "filter_btn3_on",      30,  30,   60,  60 },
        { "filter_btn1_off",     30,  30,   60,  60 },
        { "filter_btn2_off",     30,  30,   60,  60 },
        { "filter_btn3_off",     30,  30,   60,  60 },
        { "pre_filter_label",    92,  13,  183,  26 },
        { "post_filter_label",   92,  13,  184,  26 },
        { "monitor",            211, 107,  421, 213 },
        { "ostrov",              45,  12,   90,  23 },
        { "broken_glass",       150, 104,  300, 207 },
        { "left_right",           4,  17,    7,  33 },

        // The preset browser's images: the 2x artwork is exactly twice the drawn size.
        { "pm_frame_centre",        16,  16,   32,  32 },
        { "pm_frame_top",           16,  16,   32,  32 },
        { "pm_frame_left",          16,  16,   32,  32 },
        { "pm_frame_right",         16,  16,   32,  32 },
        { "pm_frame_bottom",        16,  16,   32,  32 },
        { "pm_frame_top_left",      16,  16,   32,  32 },
        { "pm_frame_top_right",     16,  16,   32,  32 },
        { "pm_frame_bottom_left",   16,  16,   32,  32 },
        { "pm_frame_bottom_right",  16,  16,   32,  32 },
        { "pm_category_label",      41,   7,   82,  14 },
        { "pm_preset_label",        30,   7,   60,  14 },
        { "pm_name_label",          53,   7,  106,  14 },
        { "pm_save_as",             72,  24,  144,  48 },
        { "pm_save_as_down",        72,  24,  144,  48 },
        { "pm_save",                53,  24,  106,  48 },
        { "pm_save_down",           53,  24,  106,  48 },
        { "pm_save_disabled",       53,  24,  106,  48 },
        { "pm_load",                60,  24,  120,  48 },
        { "pm_load_down",           60,  24,  120,  48 },
        { "pm_export",              68,  24,  136,  48 },
        { "pm_export_down",         68,  24,  136,  48 },
        { "pm_trash",               18,  18,   36,  36 },
        { "pm_trash_down",          18,  18,   36,  36 },
        { "pm_cancel",              48,  24,   96,  48 },
        { "pm_cancel_down",         48,  24,   96,  48 },
        { "pm_form_save",           56,  24,  112,  48 },
        { "pm_form_save_down",      56,  24,  112,  48 },
        { "pm_form_save_disabled",  56,  24,  112,  48 },
        { "pm_overwrite",           56,  24,  112,  48 },
        { "pm_overwrite_down",      56,  24,  112,  48 },
        { "pm_delete",              48,  24,   96,  48 },
        { "pm_delete_down",         48,  24,   96,  48 },
    };
}

TEST (ImageResources, EveryImageResolvesAtBothDensitiesWithItsExactSize)
{
    for (const auto& c : imageCases)
    {
        SCOPED_TRACE (c.baseName);

        const auto at1x = loadImageResourceForScale (c.baseName, 1.0f);
        // ASSERT returns from the whole test body, so the first image that fails to load ends the
        // run and later rows go unchecked; the EXPECTs on sizes let every mismatch in a row show.
        ASSERT_TRUE (at1x.isValid());
        EXPECT_EQ (at1x.getWidth(), c.width1x);
        EXPECT_EQ (at1x.getHeight(), c.height1x);

        const auto at2x = loadImageResourceForScale (c.baseName, 2.0f);
        ASSERT_TRUE (at2x.isValid());
        EXPECT_EQ (at2x.getWidth(), c.width2x);
        EXPECT_EQ (at2x.getHeight(), c.height2x);
    }
}

TEST (ImageResources, BrowserFramePiecesJoinWithoutSeams)
{
    // The browser stretches each edge piece along its length between two corners: every line
    // along an edge must be the same, and the corners' touching lines must continue it.
    struct Seam
    {
        const char* edge;
        const char* firstCorner;    // top or left end
        const char* secondCorner;   // bottom or right end
        // True when the edge runs left to right, so "along" is x and "across" is y; false swaps
        // the two inside pixel below.
        bool horizontal;
    };

    const Seam seams[] = {
        { "pm_frame_top",    "pm_frame_top_left",    "pm_frame_top_right",    true },
        { "pm_frame_bottom", "pm_frame_bottom_left", "pm_frame_bottom_right", true },
        { "pm_frame_left",   "pm_frame_top_left",    "pm_frame_bottom_left",  false },
        { "pm_frame_right",  "pm_frame_top_right",   "pm_frame_bottom_right", false },
    };

    for (const float scale : { 1.0f, 2.0f })
    {
        for (const auto& seam : seams)
        {
            SCOPED_TRACE (juce::String (seam.edge) + " at " + juce::String (scale));

            const auto edge = loadImageResourceForScale (seam.edge, scale);
            const auto first = loadImageResourceForScale (seam.firstCorner, scale);
            const auto second = loadImageResourceForScale (seam.secondCorner, scale);
            ASSERT_TRUE (edge.isValid() && first.isValid() && second.isValid());

            // The edge's width serves as the length both along and across, for the edge and for
            // both corners, which holds because every frame piece is square (16 by 16 at 1x, 32 by
            // 32 at 2x in the table).
            const int n = edge.getWidth();
            auto pixel = [&seam] (const juce::Image& image, int along, int across)
            {
                // The packed ARGB value is compared, so alpha must match as well as colour.
                return (seam.horizontal ? image.getPixelAt (along, across) : image.getPixelAt (across, along)).getARGB();
            };

            for (int across = 0; across < n; ++across)
            {
                const auto expected = pixel (edge, 0, across);
                for (int along = 1; along < n; ++along)
                    ASSERT_EQ (pixel (edge, along, across), expected) << "along " << along << ", across " << across;

                EXPECT_EQ (pixel (first, n - 1, across), expected) << "across " << across;
                EXPECT_EQ (pixel (second, 0, across), expected) << "across " << across;
            }
        }
    }
}

TEST (ImageResources, OnlyAScaleAboveOnePicksTheDoubleDensityArtwork)
{
    // Widths of 700 at 0.75 and at 1.0 but 1400 at 1.25 show the switch happens only strictly
    // above one, with no rounding of the scale.
    EXPECT_EQ (loadImageResourceForScale ("big_bg", 0.75f).getWidth(), 700);
    EXPECT_EQ (loadImageResourceForScale ("big_bg", 1.0f).getWidth(), 700);
    EXPECT_EQ (loadImageResourceForScale ("big_bg", 1.25f).getWidth(), 1400);

    // The display-driven loader follows the same rule for whatever display this run has
    // (none at all counts as scale 1).
    const auto expectedWidth = getPrimaryDisplayScale() > 1.0f ? 1400 : 700;
    // The expected width is derived from the same display scale the loader reads, so the check
    // holds on any display or none.
    EXPECT_EQ (loadImageResource ("big_bg").getWidth(), expectedWidth);
}

TEST (ImageResources, UnknownOrPartialNamesGiveANullImage)
{
    // Keys match exactly: no case folding, no trimming, no key given twice its suffix.
    for (const char* name : { "no_such_image", "", "BIG_BG", "big_bg ", "big_bg_png", "PTMono_Regular" })
    {
        SCOPED_TRACE (name);
        EXPECT_TRUE (loadImageResourceForScale (name, 1.0f).isNull());
        EXPECT_TRUE (loadImageResourceForScale (name, 2.0f).isNull());
    }

    // A null name pointer must also give a null image.
    EXPECT_TRUE (loadImageResourceForScale (nullptr, 1.0f).isNull());
    EXPECT_TRUE (loadImageResource ("no_such_image").isNull());
}

TEST (ImageResources, ZoomIconsAreRawPngBytesOf32By32)
{
    for (const auto& bytes : { getZoomNormalIconData(), getZoomPressedIconData() })
    {
        ASSERT_TRUE (bytes.isValid());
        // The size guard keeps the three bytes read at offsets 1 to 3 inside the block.
        ASSERT_GT (bytes.size, 8);
        // Only the three letters after the first byte are compared, which shows the data is an
        // encoded PNG file rather than decoded pixels.
        EXPECT_EQ (juce::String (juce::CharPointer_UTF8 (static_cast<const char*> (bytes.data) + 1), 3), "PNG");
    }

    for (const auto& icon : { loadZoomNormalIcon(), loadZoomPressedIcon() })
    {
        ASSERT_TRUE (icon.isValid());
        // Both icons must decode to 32 by 32 pixels, whatever density the rest of the editor draws
        // at.
        EXPECT_EQ (icon.getWidth(), 32);
        EXPECT_EQ (icon.getHeight(), 32);
    }

    // Two distinct states, not the same picture twice.
    EXPECT_NE (getZoomNormalIconData().data, getZoomPressedIconData().data);
}

TEST (ImageResources, EmbeddedFontsLoadAsTheirOwnTypefaces)
{
    struct FontCase
    {
        // Typeface::Ptr is reference-counted, so each row keeps its typeface alive for the whole
        // test.
        juce::Typeface::Ptr typeface;
        const char* family;
    };

    const FontCase fonts[] = {
        { getReadoutTypeface(),          "PT Mono" },
        { getOverpassRegularTypeface(),  "Overpass" },
        { getOverpassSemiBoldTypeface(), "Overpass" },
    };

    for (const auto& f : fonts)
    {
        SCOPED_TRACE (f.family);
        ASSERT_NE (f.typeface, nullptr);
        // startsWith lets a typeface name that carries a style after the family still pass.
        EXPECT_TRUE (f.typeface->getName().startsWith (f.family));
        // A positive width for a sample read-out text shows the typeface has glyphs for digits,
        // the minus sign, the point and letters.
        EXPECT_GT (f.typeface->getStringWidth ("-3.25 dB"), 0.0f);
    }

    // The read-out font is monospaced, so its value texts keep their width while dragging.
    const auto& mono = fonts[0].typeface;
    // "1111" and "WWWW" pair narrow glyphs with wide ones, so only a monospaced face gives equal
    // widths.
    EXPECT_FLOAT_EQ (mono->getStringWidth ("1111"), mono->getStringWidth ("WWWW"));

    // Regular and SemiBold are different cuts, not one file twice.
    EXPECT_NE (getOverpassRegularFontData().data, getOverpassSemiBoldFontData().data);
    // Different widths for the same word show that the two Overpass typefaces draw differently,
    // beyond merely coming from different data.
    EXPECT_NE (fonts[1].typeface->getStringWidth ("MASTER"), fonts[2].typeface->getStringWidth ("MASTER"));
}
