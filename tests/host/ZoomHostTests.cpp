// The window zoom of the built VST3 in a host window on an X display (run under Xvfb): real
// pointer clicks and key presses on the zoom button and the list, and the plug-in's window on
// screen.

#include "HostWindowSupport.h"
#include "editor/EditorLayout.h"
#include "editor/GritwellAudioProcessorEditor.h"
#include "plugin/GritwellAudioProcessor.h"
#include "presets/OVGlobalSettings.h"
#include "support/ProcessorFixture.h"
#include "viewcommon/EditorDisplayScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <iterator>

using namespace host_testing;

namespace
{
// Below the other host tests' windows, and room for 200 % on a 1280 x 1024 screen.
const juce::Point<int> windowTopLeft { 20, 400 };

constexpr int levels[] { 75, 100, 125, 150, 175, 200 };

juce::Rectangle<int> zoomed (int percent)
{
    return { EditorLayout::width * percent / 100, EditorLayout::height * percent / 100 };
}

/** Clicks the zoom button, then the row of a level, where they are on screen at the zoom in
    force (the window's logical layout times the zoom). */
bool pickZoom (HostedEditor& hosted, int percentInForce, int percent)
{
    const auto origin = hosted.getScreenBounds().getTopLeft();
    const auto scale = (float) percentInForce / 100.0f;
    const auto onScreen = [&] (juce::Point<float> p) { return origin + (p * scale).roundToInt(); };

    const auto row = (int) (std::find (std::begin (levels), std::end (levels), percent) - std::begin (levels));

    // The list opens over the window: the rows' area changes on screen.
    const auto list = EditorLayout::zoomList.toFloat();
    const juce::Rectangle<int> rows (onScreen (list.getTopLeft()), onScreen (list.getBottomRight()));
    const auto before = captureScreenArea (rows);

    if (! clickOnScreen (onScreen (EditorLayout::zoomButton.toFloat().getCentre())))
        return false;

    pumpUntil ([&]
               {
                   const auto now = captureScreenArea (rows);

                   for (int y = 0; y < now.getHeight(); ++y)
                       for (int x = 0; x < now.getWidth(); ++x)
                           if (now.getPixelAt (x, y) != before.getPixelAt (x, y))
                               return true;

                   return false;
               });
    return clickOnScreen (onScreen (EditorLayout::zoomRowCentre (row)));
}

bool showsAtSize (HostedEditor& hosted, juce::Rectangle<int> size)
{
    return pumpUntil ([&] { return hosted.getPluginWindowSize() == size
                                   && hosted.getScreenBounds().withZeroOrigin() == size; });
}
/** The mean step in brightness between neighbouring pixels: artwork scaled up from fewer
    pixels has softer edges, so less. */
double edgeContrast (const juce::Image& image)
{
    const auto brightness = [&] (int x, int y) { return (double) image.getPixelAt (x, y).getPerceivedBrightness(); };
    double sum = 0.0;
    int count = 0;

    for (int y = 0; y + 1 < image.getHeight(); ++y)
        for (int x = 0; x + 1 < image.getWidth(); ++x)
        {
            sum += std::abs (brightness (x + 1, y) - brightness (x, y)) + std::abs (brightness (x, y + 1) - brightness (x, y));
            ++count;
        }

    return count > 0 ? sum / count : 0.0;
}
/** A new instance of the built VST3 on a display, with HOME in a temporary folder: the
    plug-in reads its settings as it is created, so HOME points away first. */
class VST3HostZoom : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "needs an X display: run under xvfb-run";

        ASSERT_TRUE (internWindowManagerAtoms());
        renewInstance();
    }

    void renewInstance()
    {
        instance.reset();
        instance = createBuiltPlugin (error);
        ASSERT_NE (instance, nullptr) << error;
    }

    ScopedTemporaryHome home;
    juce::String error;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};
} // namespace

TEST_F (VST3HostZoom, At200PercentTheKnobsAreAsSharpAsTheSnapshotOfTheHighDensityWindow)
{
    // The sample-rate knob and its scale, at 200 %.
    const auto knobArea = EditorLayout::sampleRateKnob.toInt() * 2;
    juce::Image onScreen;

    {
        HostedEditor hosted (*instance, windowTopLeft);
        ASSERT_TRUE (hosted.isOpen());
        ASSERT_TRUE (showsAtSize (hosted, zoomed (100)));
        ASSERT_TRUE (pickZoom (hosted, 100, 200)) << "no pointer: the X test extension is missing";
        ASSERT_TRUE (showsAtSize (hosted, zoomed (200))) << hosted.getPluginWindowSize().toString();

        // Drawn at the new size: the knob's area stops changing.
        const auto area = knobArea + hosted.getScreenBounds().getPosition();
        juce::Image previous;
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    onScreen = captureScreenArea (area);
                                    const auto settled = previous.isValid() && countColours (onScreen) > 500
                                                         && edgeContrast (onScreen) == edgeContrast (previous);
                                    previous = onScreen;
                                    return settled;
                                }));
        saveForInspection (captureScreenArea (hosted.getScreenBounds()), "gritwell-zoom-200-in-host.png");

        ASSERT_TRUE (pickZoom (hosted, 200, 100)); // leaves 100 % stored for the next test
        EXPECT_TRUE (showsAtSize (hosted, zoomed (100)));
    }

    // The same window as the snapshot tool draws it at pixel density 2, from the 2x artwork.
    // And as it was drawn before the artwork followed the zoom: the 1x images scaled up.
    const auto drawAtDensity2 = [&] (float artworkDensity)
    {
        GritwellAudioProcessor processor { testing_support::isolatedRoots() };
        const ScopedDisplayScaleOverride density (artworkDensity);
        GritwellAudioProcessorEditor editor (processor);
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 2.0f).getClippedImage (knobArea);
    };

    const auto snapshot = drawAtDensity2 (2.0f);
    const auto soft = drawAtDensity2 (1.0f);

    // The measure tells the two apart.
    ASSERT_LT (edgeContrast (soft), 0.9 * edgeContrast (snapshot)) << edgeContrast (soft) << " against " << edgeContrast (snapshot);

    saveForInspection (onScreen, "gritwell-knob-200-in-host.png");
    saveForInspection (snapshot, "gritwell-knob-snapshot-2x.png");

    // The same picture (not another region or a blank one), with edges as crisp.
    const auto brightnessOf = [] (const juce::Image& image)
    {
        double sum = 0.0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                sum += image.getPixelAt (x, y).getPerceivedBrightness();

        return sum / (image.getWidth() * image.getHeight());
    };

    EXPECT_NEAR (brightnessOf (onScreen), brightnessOf (snapshot), 0.02);
    EXPECT_GT (edgeContrast (onScreen), 0.9 * edgeContrast (snapshot))
        << "on screen " << edgeContrast (onScreen) << ", snapshot " << edgeContrast (snapshot);
}

TEST_F (VST3HostZoom, TheZoomListScalesTheWindowToEachLevelAndTheNextEditorOpensAtIt)
{
    {
        HostedEditor hosted (*instance, windowTopLeft);
        ASSERT_TRUE (hosted.isOpen());
        ASSERT_TRUE (showsAtSize (hosted, zoomed (100))) << hosted.getPluginWindowSize().toString();

        int inForce = 100;

        for (const auto percent : { 75, 125, 150, 175, 200 })
        {
            SCOPED_TRACE (percent);
            ASSERT_TRUE (pickZoom (hosted, inForce, percent)) << "no pointer: the X test extension is missing";
            inForce = percent;

            EXPECT_TRUE (showsAtSize (hosted, zoomed (percent)))
                << "on screen " << hosted.getPluginWindowSize().toString() << ", host "
                << hosted.getScreenBounds().toString();

            if (percent == 150)
                {
                const auto shot = captureScreenArea (hosted.getScreenBounds());
                EXPECT_GT (countColours (shot), 500);
                saveForInspection (shot, "gritwell-zoom-150-in-host.png");
            }
        }
    }

    // Remembered per user: on disk at once, and the next editor of a new instance opens at it.
    EXPECT_EQ (OVGlobalSettings().getProperties().getValue ("Zoom"), "200");

    renewInstance();

    {
        HostedEditor hosted (*instance, windowTopLeft);
        ASSERT_TRUE (hosted.isOpen());
        EXPECT_TRUE (showsAtSize (hosted, zoomed (200))) << hosted.getPluginWindowSize().toString();

        // Back to 100 %, which also leaves the plug-in's process-wide scale as other tests expect.
        ASSERT_TRUE (pickZoom (hosted, 200, 100));
        EXPECT_TRUE (showsAtSize (hosted, zoomed (100))) << hosted.getPluginWindowSize().toString();

        // From the keyboard: a click on the window's background gives it the keys, and six Tabs
        // reach the zoom button, after the preset name and the four buttons beside it. Return
        // opens the list on the level in force; Down and Return pick 125 %, then Space, Up and
        // Space go back to 100 %.
        FakeInput input;
        input.click (hosted.getScreenBounds().getTopLeft() + juce::Point<int> (600, 40));

        for (const auto* key : { "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Return", "Down", "Return" })
            input.pressKey (key);

        EXPECT_TRUE (showsAtSize (hosted, zoomed (125))) << hosted.getPluginWindowSize().toString();
        EXPECT_EQ (OVGlobalSettings().getProperties().getValue ("Zoom"), "125");

        for (const auto* key : { "space", "Up", "space" })
            input.pressKey (key);

        EXPECT_TRUE (showsAtSize (hosted, zoomed (100))) << hosted.getPluginWindowSize().toString();
    }

    EXPECT_EQ (OVGlobalSettings().getProperties().getValue ("Zoom"), "100");
    EXPECT_TRUE (waitUntilHostWindowsClosed());
}
