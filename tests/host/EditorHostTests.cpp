// The editor of the built VST3, opened by a host in a real window on an X display (run the
// host tests under Xvfb). The screen is captured to a PNG in the working directory for a
// person to look at.

#include "HostWindowSupport.h"

#include <gtest/gtest.h>

using namespace host_testing;

TEST (VST3HostEditor, OpensInAHostWindowAt700By300AndCloses)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display: run under xvfb-run";

    ASSERT_TRUE (internWindowManagerAtoms());

    juce::String error;
    auto instance = createBuiltPlugin (error);
    ASSERT_NE (instance, nullptr) << error;
    ASSERT_TRUE (instance->hasEditor());

    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        juce::DocumentWindow window ("Gritwell", juce::Colours::black, 0, true);
        window.setUsingNativeTitleBar (false);
        window.setTitleBarHeight (0);
        window.setContentNonOwned (editor.get(), true);
        window.setTopLeftPosition (40, 40);
        window.setVisible (true);
        window.toFront (false);

        ASSERT_TRUE (window.isOnDesktop());
        EXPECT_EQ (editor->getWidth(), 700);
        EXPECT_EQ (editor->getHeight(), 300);
        EXPECT_EQ (instance->getActiveEditor(), editor.get());

        // The plug-in draws its window itself: once it has, the captured area is the artwork,
        // not an empty host window of one colour. A loaded machine may take a while.
        juce::Image shot;
        pumpUntil ([&]
                   {
                       shot = captureScreenArea (editor->getScreenBounds());
                       return shot.isValid() && countColours (shot) > 500;
                   });

        ASSERT_TRUE (shot.isValid());

        saveForInspection (shot, "gritwell-editor-in-host.png");

        EXPECT_GT (countColours (shot), 500);

        window.clearContentComponent();
        window.setVisible (false);
        editor.reset();
    }

    EXPECT_EQ (instance->getActiveEditor(), nullptr);
    EXPECT_TRUE (waitUntilHostWindowsClosed());
}
