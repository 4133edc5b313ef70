// The window zoom of the built VST3 in a host window on an X display (run under Xvfb): real
// pointer clicks and key presses on the zoom button and the list, and the plug-in's window on
// screen.

#include "HostWindowSupport.h"
#include "presets/OVGlobalSettings.h"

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
    return { 700 * percent / 100, 300 * percent / 100 };
}

/** Clicks the zoom button, then the row of a level, where they are on screen at the zoom in
    force (the window's logical layout times the zoom). */
bool pickZoom (HostedEditor& hosted, int percentInForce, int percent)
{
    const auto origin = hosted.getScreenBounds().getTopLeft();
    const auto scale = (float) percentInForce / 100.0f;
    const auto onScreen = [&] (float x, float y) { return origin + (juce::Point<float> (x, y) * scale).roundToInt(); };

    const auto row = (int) (std::find (std::begin (levels), std::end (levels), percent) - std::begin (levels));

    // The list opens over the window: the rows' area changes on screen.
    const juce::Rectangle<int> rows (onScreen (18.0f, 68.0f), onScreen (18.0f + 80.0f, 68.0f + 20.0f * (float) std::size (levels)));
    const auto before = captureScreenArea (rows);

    if (! clickOnScreen (onScreen (18.0f + 9.0f, 51.0f + 9.0f)))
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
    return clickOnScreen (onScreen (18.0f + 40.0f, 68.0f + 20.0f * (float) row + 10.0f));
}

/** Keeps a picture in the working directory for a person to look at; the plug-in drew it
    (many colours, not an empty host window). */

bool showsAtSize (HostedEditor& hosted, juce::Rectangle<int> size)
{
    return pumpUntil ([&] { return hosted.getPluginWindowSize() == size
                                   && hosted.getScreenBounds().withZeroOrigin() == size; });
}
} // namespace

TEST (VST3HostZoom, TheZoomListScalesTheWindowToEachLevelAndTheNextEditorOpensAtIt)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display: run under xvfb-run";

    ASSERT_TRUE (internWindowManagerAtoms());

    // The plug-in reads its settings as it is created: HOME must point away first.
    ScopedTemporaryHome home;
    juce::String error;
    auto instance = createBuiltPlugin (error);
    ASSERT_NE (instance, nullptr) << error;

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

    instance.reset();
    instance = createBuiltPlugin (error);
    ASSERT_NE (instance, nullptr) << error;

    {
        HostedEditor hosted (*instance, windowTopLeft);
        ASSERT_TRUE (hosted.isOpen());
        EXPECT_TRUE (showsAtSize (hosted, zoomed (200))) << hosted.getPluginWindowSize().toString();

        // Back to 100 %, which also leaves the plug-in's process-wide scale as other tests expect.
        ASSERT_TRUE (pickZoom (hosted, 200, 100));
        EXPECT_TRUE (showsAtSize (hosted, zoomed (100))) << hosted.getPluginWindowSize().toString();

        // From the keyboard: a click on the window's background gives it the keys, and two Tabs
        // reach the zoom button, after the preset name. Return opens the list on the level in
        // force; Down and Return pick 125 %, then Space, Up and Space go back to 100 %.
        FakeInput input;
        input.click (hosted.getScreenBounds().getTopLeft() + juce::Point<int> (600, 40));

        for (const auto* key : { "Tab", "Tab", "Return", "Down", "Return" })
            input.pressKey (key);

        EXPECT_TRUE (showsAtSize (hosted, zoomed (125))) << hosted.getPluginWindowSize().toString();
        EXPECT_EQ (OVGlobalSettings().getProperties().getValue ("Zoom"), "125");

        for (const auto* key : { "space", "Up", "space" })
            input.pressKey (key);

        EXPECT_TRUE (showsAtSize (hosted, zoomed (100))) << hosted.getPluginWindowSize().toString();
    }

    EXPECT_EQ (OVGlobalSettings().getProperties().getValue ("Zoom"), "100");
    pumpMessages (200);
}
