// The built standalone program on an X display (run under Xvfb): its window driven by the real
// pointer and keyboard, and measured on screen.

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

/** The built program started under a throw-away home (where it keeps its settings and the zoom),
    its window drawn at 100 %. */
class StandaloneWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "needs an X display: run under xvfb-run";

        if (! input.isAvailable())
            GTEST_SKIP() << "needs the X test extension (libxtst6) to click";

        // Its output comes to us.
        ASSERT_TRUE (app.start (GRITWELL_STANDALONE_PATH, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));

        at100 = drawnWindow();
        ASSERT_FALSE (at100.isEmpty()) << "the standalone showed no window: " << findTopLevelWindow ("Gritwell").toString()
                                       << ", it said: " << (app.isRunning() ? juce::String ("(running)") : app.readAllProcessOutput());

        // The window's own frame (title bar, edges, the muted input's notice) around the
        // plug-in's 700 x 300; the plug-in's window sits at the bottom, centred.
        frame = at100.getWidth() - EditorLayout::width;
        frameHeight = at100.getHeight() - EditorLayout::height;
        ASSERT_GE (frame, 0);
        ASSERT_GE (frameHeight, 0);
    }

    // The program ends with the test however the test ends: one left running would keep the
    // test's output open and hold the test runner.
    void TearDown() override { app.kill(); }

    juce::Rectangle<int> contentOf (juce::Rectangle<int> window, int width, int height) const
    {
        return { window.getX() + frame / 2, window.getBottom() - frame / 2 - height, width, height };
    }

    ScopedTemporaryHome home;
    FakeInput input;
    juce::ChildProcess app;
    juce::Rectangle<int> at100;
    int frame = 0, frameHeight = 0;
};
} // namespace

TEST_F (StandaloneWindow, FollowsTheZoomAtOnce)
{
    saveForInspection (captureScreenArea (at100), "gritwell-standalone-100.png");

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

TEST_F (StandaloneWindow, KeysUndoAndRedoAndTheMarkShowsExactlyWhileTheValuesDiffer)
{
    const auto canvas = contentOf (at100, EditorLayout::width, EditorLayout::height);
    const auto plate = EditorLayout::presetNamePlate.toInt() + canvas.getPosition();
    const auto knob = EditorLayout::inputKnob.toInt() + canvas.getPosition();

    ASSERT_TRUE (namePlateShowsMark (plate, false, "gritwell-standalone-plate-start.png"));

    // A click gives the Input knob the keyboard; three Up steps move it off the preset's value.
    input.click ({ knob.getCentreX(), knob.getY() + 40 });

    for (int i = 0; i < 3; ++i)
        input.pressKey ("Up");

    EXPECT_TRUE (namePlateShowsMark (plate, true, "gritwell-standalone-plate-edited.png"));

    // Three Ctrl+Z bring every value back to the preset's, so the mark goes; Ctrl+Shift+Z redoes.
    for (int i = 0; i < 3; ++i)
        input.pressKey ("z", true);

    EXPECT_TRUE (namePlateShowsMark (plate, false, "gritwell-standalone-plate-undone.png"));

    input.pressKey ("z", true, true);
    EXPECT_TRUE (namePlateShowsMark (plate, true, "gritwell-standalone-plate-redone.png"));
}
