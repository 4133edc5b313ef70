// Undo, redo and A/B as the window offers them: the keys while it has the keyboard, the buttons
// beside the name plate, and the name plate's modified mark. Over the small bank of
// BrowserFixture, with the window inside a host component on the (virtual) display, since the
// framework sends keys only to components on screen.

#include "support/BrowserTestSupport.h"

#include "viewcommon/FocusMark.h"

using namespace testing_support;

namespace
{
const juce::KeyPress up (juce::KeyPress::upKey);
const juce::KeyPress ctrlZ ('z', juce::ModifierKeys::commandModifier, 0);
const juce::KeyPress ctrlShiftZ ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress ctrlY ('y', juce::ModifierKeys::commandModifier, 0);

class WindowHistory : public OnScreenBrowserFixture
{
protected:
    void SetUp() override
    {
        OnScreenBrowserFixture::SetUp();
        spy = std::make_unique<HostSpy> (*processor);
    }

    void TearDown() override
    {
        spy.reset();
        OnScreenBrowserFixture::TearDown();
    }

    /** A key as the window's peer delivers it to whatever has the focus; then a display tick. */
    void press (const juce::KeyPress& key)
    {
        hostWindow.getPeer()->handleKeyPress (key);
        ed().timerCallback();
    }

    /** A click on one of the buttons beside the name plate; then a display tick. */
    void clickIcon (const char* id)
    {
        auto& button = childOf<IconButton> (ed(), id);
        click (button, button.getLocalBounds().toFloat().getCentre());
        ed().timerCallback();
    }

    IconButton& button (const char* id) { return childOf<IconButton> (ed(), id); }
    bool marked() { return view().revealButton.isModified(); }

    /** Whether the warm dot is drawn after the preset's name. */
    bool markOnScreen()
    {
        auto& plate = view().revealButton;
        const auto image = paintOf (plate);
        const auto centre = plate.getModifiedMarkArea().getCentre().toInt();
        return image.getPixelAt (centre.x, centre.y).toDisplayString (false) == FocusMark::colour.toDisplayString (false);
    }

    std::unique_ptr<HostSpy> spy;
};

std::vector<juce::String> oneGestureOn (int index)
{
    return { "gesture " + juce::String (index) + " begin", "value " + juce::String (index),
             "gesture " + juce::String (index) + " end" };
}
} // namespace

TEST_F (WindowHistory, KeysUndoAndRedoKnobStepsExactlyEachAsOneHostGesture)
{
    const auto start = inputGain();
    auto& knob = childOf<EComponent> (ed(), "inputKnob");
    knob.grabKeyboardFocus();
    ASSERT_TRUE (knob.hasKeyboardFocus (false));

    std::vector<float> stepped;
    for (int i = 0; i < 3; ++i)
    {
        press (up);
        stepped.push_back (inputGain());
    }

    ASSERT_GT (stepped[0], start);
    EXPECT_TRUE (marked());
    EXPECT_TRUE (markOnScreen());

    // Back one step at a time, each exactly to the value before it; the knob keeps the keys.
    for (int i = 2; i >= 0; --i)
    {
        spy->events.clear();
        press (ctrlZ);
        EXPECT_EQ (inputGain(), i > 0 ? stepped[(size_t) i - 1] : start);
        EXPECT_EQ (spy->events, oneGestureOn (kInputGain));
        EXPECT_EQ (knob.getValue(), inputGain());
    }

    EXPECT_FALSE (marked());
    EXPECT_FALSE (markOnScreen());
    EXPECT_FALSE (button ("undoButton").isAvailable());
    EXPECT_TRUE (knob.hasKeyboardFocus (false));

    // Nothing left to undo: the key is still the window's, and nothing changes.
    spy->events.clear();
    press (ctrlZ);
    EXPECT_EQ (inputGain(), start);
    EXPECT_TRUE (spy->events.empty());

    press (ctrlShiftZ);
    EXPECT_EQ (inputGain(), stepped[0]);
    press (ctrlY);
    EXPECT_EQ (inputGain(), stepped[1]);
    EXPECT_TRUE (marked());
}

TEST_F (WindowHistory, TheButtonsUndoRedoSwitchAndCopy)
{
    const auto start = inputGain();
    EXPECT_FALSE (button ("undoButton").isAvailable());
    EXPECT_FALSE (button ("redoButton").isAvailable());

    // A drag on the mix knob, undone and redone by the buttons.
    auto& mix = childOf<EComponent> (ed(), "mixKnob");
    const auto mixBefore = processor->getParameters()[kMix]->getValue();
    pressDragRelease (mix, mix.getLocalBounds().toFloat().getCentre(),
                      { mix.getLocalBounds().toFloat().getCentre().translated (0.0f, 40.0f) });
    ed().timerCallback();
    const auto mixAfter = processor->getParameters()[kMix]->getValue();
    ASSERT_NE (mixAfter, mixBefore);
    EXPECT_TRUE (button ("undoButton").isAvailable());

    clickIcon ("undoButton");
    EXPECT_EQ (processor->getParameters()[kMix]->getValue(), mixBefore);
    EXPECT_TRUE (button ("redoButton").isAvailable());
    clickIcon ("redoButton");
    EXPECT_EQ (processor->getParameters()[kMix]->getValue(), mixAfter);

    // A/B: B starts as a copy of A (the button shows B), takes its own value, and each slot
    // keeps its own.
    const auto slotImageOnA = paintOf (button ("slotButton"));
    clickIcon ("slotButton");
    EXPECT_EQ (processor->getEditHistory().getActiveSlot(), EditHistory::Slot::b);
    EXPECT_GT (countDifferingPixels (slotImageOnA, paintOf (button ("slotButton"))), 20);
    EXPECT_EQ (inputGain(), start);

    processor->getParameters()[kInputGain]->setValueNotifyingHost (0.9f);
    clickIcon ("slotButton");
    EXPECT_EQ (inputGain(), start);
    clickIcon ("slotButton");
    EXPECT_EQ (inputGain(), 0.9f);

    // Copy puts B's values into A: switching back to A then changes nothing.
    clickIcon ("copySlotButton");
    spy->events.clear();
    clickIcon ("slotButton");
    EXPECT_EQ (processor->getEditHistory().getActiveSlot(), EditHistory::Slot::a);
    EXPECT_EQ (inputGain(), 0.9f);
    EXPECT_TRUE (spy->events.empty());

    // The switch is one step like any other.
    clickIcon ("undoButton");
    EXPECT_EQ (processor->getEditHistory().getActiveSlot(), EditHistory::Slot::b);
}

TEST_F (WindowHistory, APresetLoadIsOneStepAndTheBrowsersMarkingFollowsIt)
{
    view().revealClicked();
    clickRow (1, 1);
    ASSERT_EQ (current().name, "Warm");
    EXPECT_FLOAT_EQ (inputGain(), 0.2f);
    ed().timerCallback();
    EXPECT_FALSE (marked());

    press (ctrlZ);
    EXPECT_FLOAT_EQ (inputGain(), 0.1f);
    EXPECT_EQ (current().name, "Default");
    EXPECT_EQ (view().revealButton.preset.name, "Default");
    EXPECT_EQ (presetRows(), (juce::StringArray { "Default*", "Warm" }));
    EXPECT_FALSE (marked());

    press (ctrlShiftZ);
    EXPECT_FLOAT_EQ (inputGain(), 0.2f);
    EXPECT_EQ (current().name, "Warm");
    EXPECT_EQ (presetRows(), (juce::StringArray { "Default", "Warm*" }));
}

TEST_F (WindowHistory, ASaveClearsTheMarkAndUndoBringsItBack)
{
    // "Keep" is a user preset, so Save writes over it.
    view().revealClicked();
    clickRow (0, 3);
    clickRow (1, 0);
    ASSERT_EQ (current().name, "Keep");

    auto& knob = childOf<EComponent> (ed(), "outputKnob");
    knob.grabKeyboardFocus();
    press (up);
    EXPECT_TRUE (marked());

    clickButton (view().panel.saveButton);
    ed().timerCallback();
    EXPECT_FALSE (marked());

    press (ctrlZ);
    EXPECT_TRUE (marked());
}
