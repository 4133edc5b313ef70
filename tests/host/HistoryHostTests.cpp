// Undo, redo and A/B in the window of the built VST3 on an X display (run the host tests under
// Xvfb), with the real keyboard and pointer: each undo, redo and switch reaches the host as one
// gesture per parameter it sets, and the name plate's mark shows on screen exactly while the
// values differ from the preset's.

#include "HostWindowSupport.h"

#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

using namespace host_testing;

namespace
{
const auto inputKnob = EditorLayout::inputKnob.toInt();
const auto namePlate = EditorLayout::presetNamePlate.toInt();

class VST3HostHistory : public PluginWindowTest
{
protected:
    void SetUp() override
    {
        PluginWindowTest::SetUp();

        if (! isReady())
            return;

        inputGain = hostParameterNamed (*instance, "Input Gain");
        ASSERT_NE (inputGain, nullptr);
    }

    bool plateShowsMark (bool expected)
    {
        return namePlateShowsMark (namePlate + window->onScreen (0, 0), expected,
                                   expected ? "gritwell-modified-mark.png" : "gritwell-unmodified.png");
    }

    void clickAt (juce::Rectangle<int> area) { input.click (window->onScreen (area.getCentreX(), area.getCentreY())); }

    juce::AudioProcessorParameter* inputGain = nullptr;
};
} // namespace

TEST_F (VST3HostHistory, KeysUndoAndRedoKnobStepsExactlyAndTheMarkFollows)
{
    const auto start = inputGain->getValue();
    EXPECT_TRUE (plateShowsMark (false));

    // A click gives the knob the keyboard; three Up steps, each one gesture.
    input.click (window->onScreen (inputKnob.getCentreX(), inputKnob.getY() + 40));
    GestureCounter gestures (*inputGain);
    std::vector<float> stepped;

    for (int i = 1; i <= 3; ++i)
    {
        input.pressKey ("Up");
        ASSERT_TRUE (pumpUntil ([&] { return gestures.ended == i; }));
        stepped.push_back (inputGain->getValue());
    }

    ASSERT_GT (stepped[0], start);
    EXPECT_TRUE (plateShowsMark (true));

    // Ctrl+Z three times: each one more gesture, and the host's value back exactly.
    for (int i = 1; i <= 3; ++i)
    {
        input.pressKey ("z", true);
        ASSERT_TRUE (pumpUntil ([&] { return gestures.ended == 3 + i; }));
        EXPECT_EQ (inputGain->getValue(), i < 3 ? stepped[(size_t) (2 - i)] : start);
    }

    EXPECT_EQ (gestures.begun, 6);
    EXPECT_TRUE (plateShowsMark (false));

    // Ctrl+Shift+Z redoes one step.
    input.pressKey ("z", true, true);
    ASSERT_TRUE (pumpUntil ([&] { return gestures.ended == 7; }));
    EXPECT_EQ (inputGain->getValue(), stepped[0]);
    EXPECT_TRUE (plateShowsMark (true));

    // Ctrl+Y redoes the next.
    input.pressKey ("y", true);
    ASSERT_TRUE (pumpUntil ([&] { return gestures.ended == 8; }));
    EXPECT_EQ (inputGain->getValue(), stepped[1]);
    EXPECT_EQ (gestures.begun, 8);
}

TEST_F (VST3HostHistory, TheButtonsSwitchAToBAndUndoAsGestures)
{
    const auto start = inputGain->getValue();

    // B starts as a copy of A: the switch changes no value. On B, a click gives the knob the
    // keyboard (the press and release are a gesture of their own) and two Up steps follow.
    clickAt (EditorLayout::slotButton.toInt());
    input.click (window->onScreen (inputKnob.getCentreX(), inputKnob.getY() + 40));
    EXPECT_EQ (inputGain->getValue(), start);

    GestureCounter gestures (*inputGain);
    input.pressKey ("Up");
    input.pressKey ("Up");
    ASSERT_TRUE (pumpUntil ([&] { return gestures.ended == 2; }));
    const auto onB = inputGain->getValue();
    ASSERT_GT (onB, start);

    // Back to A: one gesture, the value A had.
    clickAt (EditorLayout::slotButton.toInt());
    ASSERT_TRUE (pumpUntil ([&] { return gestures.ended == 3; }));
    EXPECT_EQ (inputGain->getValue(), start);

    // The undo button takes the switch back: B's value, one more gesture.
    clickAt (EditorLayout::undoButton.toInt());
    ASSERT_TRUE (pumpUntil ([&] { return gestures.ended == 4; }));
    EXPECT_EQ (inputGain->getValue(), onB);

    // The redo button switches to A again.
    clickAt (EditorLayout::redoButton.toInt());
    ASSERT_TRUE (pumpUntil ([&] { return gestures.ended == 5; }));
    EXPECT_EQ (inputGain->getValue(), start);
    EXPECT_EQ (gestures.begun, 5);
}
