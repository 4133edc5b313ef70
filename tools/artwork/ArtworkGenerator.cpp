// Draws every image of the editor and the preset browser at 1x and 2x (each drawn at its own
// resolution) and the zoom button's icons, and writes them as PNG files into resources/images/.
//
//   GritwellArtwork <images folder>                 write all images
//   GritwellArtwork <images folder> --mockup <png> [--scale 2]
//                                                   also compose the window from the images
//                                                   just written, for a visual check
//   GritwellArtwork <images folder> --browser-mockup <png> [--scale 2]
//                                                   also compose the window with the preset
//                                                   browser open, and beside <png> the same
//                                                   with the save-as form (<name>_save_as.png)
//                                                   and the delete confirmation (<name>_delete.png)
//   GritwellArtwork <images folder> --icons <folder>
//                                                   also write the program's icon at the sizes
//                                                   desktops ask for (gritwell-<size>.png)

#include "tools/artwork/ArtworkStyle.h"
#include "tools/artwork/BrowserArtwork.h"
#include "tools/artwork/BrowserMockup.h"
#include "tools/artwork/ControlArtwork.h"
#include "tools/artwork/HistoryArtwork.h"
#include "tools/artwork/KnobArtwork.h"
#include "tools/artwork/Mockup.h"
#include "tools/artwork/PanelArtwork.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <iostream>

namespace
{
    using namespace Artwork;
    using DrawFunction = std::function<void (juce::Graphics&, const Canvas&)>;

    // One image to draw: its pixel sizes at each resolution, the logical space its drawing
    // function works in, and an optional pass over the finished pixels.
    struct ImageEntry
    {
        // Base of the file name; the 2x file appends "2x" before ".png".
        juce::String name;
        int width1x, height1x;
        int width2x, height2x;          // 0: one resolution only, written under its plain name
        float drawWidth, drawHeight;    // logical space it is stretched into; 0: its own size
        // Only the background sets this. It is rendered into an RGB image without alpha, every
        // other entry into ARGB.
        bool opaque;
        DrawFunction draw;
        // Runs on the drawn pixels. The eight-value initialisers leave it empty.
        std::function<void (juce::Image&)> finish = {};
    };

    // Builds the list in the order the files are written. Each entry holds its own draw function,
    // capturing any style or state by value.
    std::vector<ImageEntry> makeEntries()
    {
        std::vector<ImageEntry> entries;

        // Adds a transparent image drawn into a fixed logical space, so the drawing keeps its size
        // in units whatever the pixel size. Pixel sizes that are not exactly double, such as 190
        // and 379, only stretch it slightly: 379 / 190 is about 1.995.
        auto stretched = [&] (juce::String name, int w1, int h1, int w2, int h2, float dw, float dh, DrawFunction draw)
        {
            entries.push_back ({ name, w1, h1, w2, h2, dw, dh, false, std::move (draw) });
        };

        // Adds a transparent image whose logical space is its pixel size over the density. For
        // example, input_bg is 78 x 80 units at both 1x and 2x (156 / 2, 160 / 2).
        auto native = [&] (juce::String name, int w1, int h1, int w2, int h2, DrawFunction draw)
        {
            entries.push_back ({ name, w1, h1, w2, h2, 0.0f, 0.0f, false, std::move (draw) });
        };

        // The only opaque entry and the only one with a finish pass, which runs after the
        // background is drawn.
        entries.push_back ({ "big_bg", 700, 300, 1400, 600, 700.0f, 300.0f, true, drawBackground, texturiseBackground });

        stretched ("gritwell", 190, 29, 379, 58, 190.0f, 29.0f, drawTitle);
        stretched ("master", 93, 12, 185, 24, 93.0f, 12.0f,
                   [] (auto& g, auto& c) { drawTextStrip (g, c, "MASTER", true); });
        stretched ("power", 67, 13, 134, 26, 67.0f, 13.0f,
                   [] (auto& g, auto& c) { drawTextStrip (g, c, "POWER", false); });
        stretched ("pre_filter_label", 92, 13, 183, 26, 92.0f, 13.0f,
                   [] (auto& g, auto& c) { drawTextStrip (g, c, "PRE FILTER", false); });
        stretched ("post_filter_label", 92, 13, 184, 26, 92.0f, 13.0f,
                   [] (auto& g, auto& c) { drawTextStrip (g, c, "POST FILTER", false); });

        // Each dial's pixel sizes and style: label, end labels and cap kind.
        struct Dial { const char* name; int w1, h1, w2, h2; DialStyle style; };
        const Dial dials[] = {
            { "input_bg",        78, 80, 156, 160, { "INPUT",       "-24",    "+24",    CapKind::orange } },
            { "output_bg",       78, 81, 156, 161, { "OUTPUT",      "-24",    "+24",    CapKind::orange } },
            { "mix_bg",          82, 87, 163, 173, { "MIX",         "0%",     "100%",   CapKind::orange } },
            { "bit_depth",       93, 92, 185, 183, { "BIT DEPTH",   "3",      "24",     CapKind::big } },
            { "saturation_bg",   93, 87, 185, 174, { "SATURATION",  "0",      "100%",   CapKind::yellow } },
            { "sample_rate_bg",  92, 92, 184, 184, { "SAMPLE RATE", "250 Hz", "96 kHz", CapKind::big } },
            { "jitter_bg",       81, 87, 162, 174, { "JITTER",      "0",      "100%",   CapKind::yellow } },
        };

        // The style is copied into each lambda because the local array ends when makeEntries
        // returns.
        for (const auto& d : dials)
            native (d.name, d.w1, d.h1, d.w2, d.h2, [style = d.style] (auto& g, auto& c) { drawDial (g, c, style); });

        native ("big_knob", 53, 51, 106, 101, [] (auto& g, auto& c) { drawCap (g, c, CapKind::big); });
        native ("small_knob_orange", 38, 36, 75, 71, [] (auto& g, auto& c) { drawCap (g, c, CapKind::orange); });
        native ("small_knob_yellow", 44, 44, 88, 88, [] (auto& g, auto& c) { drawCap (g, c, CapKind::yellow); });

        // Produces eight keys: on and off for the power key and for each of three filter keys,
        // named like filter_btn2_on.
        for (bool on : { true, false })
        {
            const juce::String state = on ? "_on" : "_off";
            stretched ("power_btn" + state, 44, 44, 88, 88, 44.0f, 44.0f, [on] (auto& g, auto& c) { drawPowerKey (g, c, on); });

            for (int i = 0; i < 3; ++i)
                stretched ("filter_btn" + juce::String (i + 1) + state, 30, 30, 60, 60, 30.0f, 30.0f,
                           [on, i] (auto& g, auto& c) { drawFilterKey (g, c, i, on); });
        }

        // Both link states are stretched into the same 25 x 15 toggle.
        stretched ("parameter_link_on", 25, 15, 49, 29, 25.0f, 15.0f, [] (auto& g, auto& c) { drawLinkToggle (g, c, true); });
        // The off image is a unit smaller in pixels (24 x 14), so it is stretched by 0.96 x 0.93
        // into the same 25 x 15 space.
        stretched ("parameter_link_off", 24, 14, 48, 28, 25.0f, 15.0f, [] (auto& g, auto& c) { drawLinkToggle (g, c, false); });

        // The screen and its overlay fill the 198 x 120 waveform display.
        stretched ("monitor", 211, 107, 421, 213, 198.0f, 120.0f, drawMonitor);
        stretched ("broken_glass", 150, 104, 300, 207, 198.0f, 120.0f, drawBrokenGlass);
        stretched ("ostrov", 45, 12, 90, 23, 45.0f, 12.0f, drawMakerLogo);
        stretched ("left_right", 4, 17, 7, 33, 4.0f, 17.0f, drawChannelLetters);

        // A 2x width of 0 makes these single-resolution: only zoom_normal.png and zoom_pressed.png
        // are written.
        stretched ("zoom_normal", 32, 32, 0, 0, 32.0f, 32.0f, [] (auto& g, auto& c) { drawZoomIcon (g, c, false); });
        stretched ("zoom_pressed", 32, 32, 0, 0, 32.0f, 32.0f, [] (auto& g, auto& c) { drawZoomIcon (g, c, true); });

        const std::pair<const char*, HistoryGlyph> historyKeys[] {
            { "undo", HistoryGlyph::undo }, { "redo", HistoryGlyph::redo }, { "slot_a", HistoryGlyph::slotA },
            { "slot_b", HistoryGlyph::slotB }, { "copy_slot", HistoryGlyph::copySlot },
        };

        // The init-capture copies the glyph because a structured binding cannot be named in a
        // lambda capture before C++20.
        for (const auto& [name, glyph] : historyKeys)
            stretched (name, 14, 14, 28, 28, 14.0f, 14.0f, [glyph = glyph] (auto& g, auto& c) { drawHistoryKey (g, c, glyph); });

        // Browser images are drawn at their own size in units, with 2x pixels exactly double. Each
        // draw function is moved out of the temporary list.
        for (auto& image : browserImages())
            stretched (image.name, image.width, image.height, image.width * 2, image.height * 2,
                       (float) image.width, (float) image.height, std::move (image.draw));

        return entries;
    }

    // Draws an entry into a cleared image of the given pixel size. The logical size is
    // drawWidth/drawHeight or the pixels over densityScale, and each axis is scaled separately, so
    // a stretched entry may be scaled unevenly. The monitor at 1x scales by 211 / 198 ≈ 1.07
    // across and 107 / 120 ≈ 0.89 down.
    juce::Image render (const ImageEntry& entry, int pixelWidth, int pixelHeight, float densityScale)
    {
        juce::Image image (entry.opaque ? juce::Image::RGB : juce::Image::ARGB, pixelWidth, pixelHeight, true);

        Canvas canvas;
        canvas.width = entry.drawWidth > 0.0f ? entry.drawWidth : (float) pixelWidth / densityScale;
        canvas.height = entry.drawHeight > 0.0f ? entry.drawHeight : (float) pixelHeight / densityScale;
        const float sx = (float) pixelWidth / canvas.width;
        const float sy = (float) pixelHeight / canvas.height;
        // Blurs and masks use the finer axis, 1.07 for the monitor, so they are never coarser than
        // the pixels they land on.
        canvas.scale = juce::jmax (sx, sy);
        // Lets drawing functions reach the pixels for texture passes.
        canvas.image = &image;

        {
            // The Graphics lives in its own block, so it is destroyed before finish edits the
            // image.
            juce::Graphics g (image);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            g.addTransform (juce::AffineTransform::scale (sx, sy));
            entry.draw (g, canvas);
        }

        if (entry.finish)
            entry.finish (image);

        return image;
    }

    // Deletes the old file first because JUCE's FileOutputStream appends to an existing file.
    // Returns false if the file cannot be opened or the PNG cannot be written.
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        return out.openedOk() && png.writeImageToStream (image, out);
    }

    // Each size drawn at its own resolution, as the window's images are.
    bool writeIcons (const juce::File& folder)
    {
        folder.createDirectory();
        // The icon's 28 x 28 draw size sets the scale, since render prefers it to densityScale. At
        // 48 pixels each unit is 48 / 28 ≈ 1.71 pixels.
        const ImageEntry icon { "gritwell", 0, 0, 0, 0, 28.0f, 28.0f, false, drawIcon };

        for (int size : { 48, 128, 256 })
        {
            const auto file = folder.getChildFile (icon.name + "-" + juce::String (size) + ".png");
            // Stops at the first failed write and leaves earlier sizes in place.
            if (! writePng (render (icon, size, size, (float) size / 28.0f), file))
                return false;
            std::cout << "icon " << file.getFullPathName() << "\n";
        }

        return true;
    }
}

// Writes every entry, then the optional icons and mock-ups. It returns 2 when the folder argument
// is missing, 1 at the first failed write, and 0 otherwise.
int main (int argc, char** argv)
{
    // Keeps JUCE's GUI framework initialised for all of main, for the font and image work below.
    juce::ScopedJuceInitialiser_GUI framework;

    if (argc < 2)
    {
        std::cerr << "usage: GritwellArtwork <images folder> [--mockup <file.png>] [--browser-mockup <file.png>] [--scale 1|2] [--icons <folder>]\n";
        return 2;
    }

    // A relative path resolves against the working directory; the folder is created if it is
    // missing.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    juce::File mockupFile, browserMockupFile, iconFolder;
    int mockupScale = 1;
    // Options are read as name-value pairs: unknown names are skipped, a repeated name keeps its
    // last value, and a name with no value after it is ignored. --scale is clamped to 1..2, so 3
    // gives 2, and a non-number reads as 0 and gives 1.
    for (int i = 2; i + 1 < argc; i += 2)
    {
        const juce::String option (argv[i]);
        if (option == "--mockup")
            mockupFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[i + 1]);
        else if (option == "--browser-mockup")
            browserMockupFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[i + 1]);
        else if (option == "--icons")
            iconFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[i + 1]);
        else if (option == "--scale")
            mockupScale = juce::jlimit (1, 2, juce::String (argv[i + 1]).getIntValue());
    }

    int written = 0;
    for (const auto& entry : makeEntries())
    {
        // A zero 2x width means a single file under the plain name.
        const bool single = entry.width2x == 0;

        // Returns at the first failure and leaves the files written so far.
        if (! writePng (render (entry, entry.width1x, entry.height1x, 1.0f),
                        folder.getChildFile (entry.name + ".png")))
            return 1;
        ++written;

        if (! single)
        {
            // The 2x file name is like monitor2x.png.
            if (! writePng (render (entry, entry.width2x, entry.height2x, 2.0f),
                            folder.getChildFile (entry.name + "2x.png")))
                return 1;
            ++written;
        }
    }

    std::cout << "wrote " << written << " images to " << folder.getFullPathName() << "\n";

    // Icons are written before the mock-ups, so a failure here skips the mock-ups.
    if (iconFolder != juce::File() && ! writeIcons (iconFolder))
        return 1;

    if (mockupFile != juce::File())
    {
        // The mock-up is composed from the PNGs in the folder, so it must follow the loop that
        // wrote them.
        if (! writePng (Artwork::composeMockup (folder, mockupScale), mockupFile))
            return 1;
        std::cout << "mock-up " << mockupFile.getFullPathName() << "\n";
    }

    if (browserMockupFile != juce::File())
    {
        // The empty suffix writes the plain browser view to the given file itself. Given
        // shots/b.png, this also writes shots/b_save_as.png and shots/b_delete.png.
        const std::pair<Artwork::BrowserOverlay, juce::String> variants[] = {
            { Artwork::BrowserOverlay::none, {} },
            { Artwork::BrowserOverlay::saveAs, "_save_as" },
            { Artwork::BrowserOverlay::deleteConfirmation, "_delete" },
        };

        for (const auto& [overlay, suffix] : variants)
        {
            const auto file = browserMockupFile.getSiblingFile (browserMockupFile.getFileNameWithoutExtension() + suffix
                                                                + browserMockupFile.getFileExtension());
            if (! writePng (Artwork::composeBrowserMockup (folder, mockupScale, overlay), file))
                return 1;
            std::cout << "mock-up " << file.getFullPathName() << "\n";
        }
    }

    return 0;
}
