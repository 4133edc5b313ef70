/*
 * Checks the embedded resource lookups. Images are looked up by base name and display scale and
 * must come back at exact pixel sizes at both densities. Only a scale strictly above 1 selects the
 * double-density artwork. Names must match exactly, and any other name gives a null image. The
 * tests also check the raw bytes of the zoom icons and the embedded typefaces. imageCases lists
 * the sizes that the drawing code relies on, one row per image.
 */
#include "editor/ImageResources.h"

#include <gtest/gtest.h>

namespace
{
    // The expected pixel width and height at 1x and at 2x. The 2x sizes are not always twice the
    // 1x sizes; for example, 190 becomes 379.
    struct ImageCase
    {
        const char* baseName;
        int width1x, height1x, width2x, height2x;
    };

    // Every image the editor draws, with the pixel sizes its drawing code relies on.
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
    };
}

TEST (ImageResources, EveryImageResolvesAtBothDensitiesWithItsExactSize)
{
    for (const auto& c : imageCases)
    {
        SCOPED_TRACE (c.baseName);

        const auto at1x = loadImageResourceForScale (c.baseName, 1.0f);
        // The test stops at the first image that fails to load, since its sizes could not be
        // checked.
        ASSERT_TRUE (at1x.isValid());
        EXPECT_EQ (at1x.getWidth(), c.width1x);
        EXPECT_EQ (at1x.getHeight(), c.height1x);

        const auto at2x = loadImageResourceForScale (c.baseName, 2.0f);
        ASSERT_TRUE (at2x.isValid());
        EXPECT_EQ (at2x.getWidth(), c.width2x);
        EXPECT_EQ (at2x.getHeight(), c.height2x);
    }
}

TEST (ImageResources, OnlyAScaleAboveOnePicksTheDoubleDensityArtwork)
{
    // 0.75 and 1.0 both give the 700 px artwork, and only 1.25 switches to the 1400 px one.
    EXPECT_EQ (loadImageResourceForScale ("big_bg", 0.75f).getWidth(), 700);
    EXPECT_EQ (loadImageResourceForScale ("big_bg", 1.0f).getWidth(), 700);
    EXPECT_EQ (loadImageResourceForScale ("big_bg", 1.25f).getWidth(), 1400);

    // The display-driven loader follows the same rule for whatever display this run has
    // (none at all counts as scale 1).
    const auto expectedWidth = getPrimaryDisplayScale() > 1.0f ? 1400 : 700;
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

    // A null name gives a null image and does not crash.
    EXPECT_TRUE (loadImageResourceForScale (nullptr, 1.0f).isNull());
    EXPECT_TRUE (loadImageResource ("no_such_image").isNull());
}

TEST (ImageResources, ZoomIconsAreRawPngBytesOf32By32)
{
    for (const auto& bytes : { getZoomNormalIconData(), getZoomPressedIconData() })
    {
        ASSERT_TRUE (bytes.isValid());
        // Bytes 1 to 3 of the PNG signature spell "PNG", and the full signature is 8 bytes long,
        // so the buffer must be larger than that.
        ASSERT_GT (bytes.size, 8);
        EXPECT_EQ (juce::String (juce::CharPointer_UTF8 (static_cast<const char*> (bytes.data) + 1), 3), "PNG");
    }

    // Decoding each icon must give a valid 32 by 32 image.
    for (const auto& icon : { loadZoomNormalIcon(), loadZoomPressedIcon() })
    {
        ASSERT_TRUE (icon.isValid());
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
        // A prefix match allows for a style suffix after the family name.
        EXPECT_TRUE (f.typeface->getName().startsWith (f.family));
        // A positive width shows the typeface has glyphs for a typical read-out text.
        EXPECT_GT (f.typeface->getStringWidth ("-3.25 dB"), 0.0f);
    }

    // The read-out font is monospaced, so its value texts keep their width while dragging.
    const auto& mono = fonts[0].typeface;
    // A string of narrow glyphs and one of wide glyphs must measure the same in a monospaced face.
    EXPECT_FLOAT_EQ (mono->getStringWidth ("1111"), mono->getStringWidth ("WWWW"));

    // Regular and SemiBold are different cuts, not one file twice.
    EXPECT_NE (getOverpassRegularFontData().data, getOverpassSemiBoldFontData().data);
    // Beyond having separate buffers, the two cuts must also measure a word differently.
    EXPECT_NE (fonts[1].typeface->getStringWidth ("MASTER"), fonts[2].typeface->getStringWidth ("MASTER"));
}
