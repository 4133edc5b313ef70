// The built standalone program on an X display (run under Xvfb): its window driven by the real
// pointer, and measured on screen.

#include "HostWindowSupport.h"

#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

using namespace host_testing;

namespace
{
/** The standalone's window once it has drawn itself: many colours, not an empty window. A
    sanitizer build on a busy machine takes its time to start. */
juce::Rectangle<int> drawnWindow()
{
    juce::Rectangle<int> window;
    pumpUntil ([&]
               {
                   window = findTopLevelWindow ("Gritwell");
                   return ! window.isEmpty() && countColours (captureScreenArea (window)) > 500;
               },
               120000);
    return window;
}
} // namespace

TEST (StandaloneWindow, FollowsTheZoomAtOnce)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display: run under xvfb-run";

    FakeInput input;

    if (! input.isAvailable())
        GTEST_SKIP() << "needs the X test extension (libxtst6) to click";

    // The program keeps its settings (and the zoom) under HOME.
    ScopedTemporaryHome home;
    // Its output comes to us, and it ends with the test however the test ends: a program left
    // running would keep the test's output open and hold the test runner.
    juce::ChildProcess app;
    ASSERT_TRUE (app.start (GRITWELL_STANDALONE_PATH, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    const juce::ScopeGuard endApp { [&app] { app.kill(); } };

    const auto at100 = drawnWindow();
    ASSERT_FALSE (at100.isEmpty()) << "the standalone showed no window: " << findTopLevelWindow ("Gritwell").toString()
                                   << ", it said: " << (app.isRunning() ? juce::String ("(running)") : app.readAllProcessOutput());
    saveForInspection (captureScreenArea (at100), "gritwell-standalone-100.png");

    // The window's own frame (title bar, edges) around the plug-in's 700 x 300; the plug-in's
    // window sits at the bottom, centred.
    const auto frame = at100.getWidth() - EditorLayout::width;
    const auto frameHeight = at100.getHeight() - EditorLayout::height;
    ASSERT_GE (frame, 0);
    ASSERT_GE (frameHeight, 0);

    const auto contentOf = [&] (juce::Rectangle<int> window, int width, int height)
    {
        return juce::Rectangle<int> (window.getX() + frame / 2, window.getBottom() - frame / 2 - height, width, height);
    };

    // At a zoom, a point of the canvas is that much further from the content's corner.
    const auto atZoom = [] (juce::Rectangle<int> content, juce::Point<float> point, float zoom)
    {
        return content.getPosition() + (point * zoom).toInt();
    };
    const auto zoomButton = EditorLayout::zoomButton.toFloat().getCentre();

    // The zoom button under the title, then the 150 % row of its list.
    const auto content = contentOf (at100, EditorLayout::width, EditorLayout::height);
    input.click (atZoom (content, zoomButton, 1.0f));
    input.click (atZoom (content, EditorLayout::zoomRowCentre (3), 1.0f));

    juce::Rectangle<int> at150;
    EXPECT_TRUE (pumpUntil ([&]
                            {
                                at150 = findTopLevelWindow ("Gritwell");
                                return at150.getWidth() - frame == 1050 && at150.getHeight() - frameHeight == 450;
                            }))
        << "window " << at150.toString() << " with a frame of " << frame << " x " << frameHeight;

    // Drawn at the new size: the zoom button has moved with the canvas, to 150 % of its place.
    const auto zoomedContent = contentOf (at150, 1050, 450);
    saveForInspection (captureScreenArea (at150), "gritwell-standalone-150.png");

    // Back to 100 % from the zoomed window: the window shrinks at once.
    input.click (atZoom (zoomedContent, zoomButton, 1.5f));
    input.click (atZoom (zoomedContent, EditorLayout::zoomRowCentre (1), 1.5f));

    juce::Rectangle<int> back;
    EXPECT_TRUE (pumpUntil ([&]
                            {
                                back = findTopLevelWindow ("Gritwell");
                                return back.getWidth() - frame == 700 && back.getHeight() - frameHeight == 300;
                            }))
        << "window " << back.toString();

    saveForInspection (captureScreenArea (back), "gritwell-standalone-back-to-100.png");
}
