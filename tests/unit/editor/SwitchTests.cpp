/*
 * Exercises two switch controls: an image toggle bound to the power parameter and a three-button
 * selector bound to the pre filter parameter, both reporting to a RecordingCallback that logs a
 * begin, value and end entry per gesture. The fixture builds each control once, so every looped
 * case first sets a value and clears the recorded events. The tests check how stored values map to
 * states or buttons, where presses land, that a value is written only on a release over the
 * pressed target, and what each state paints.
 */
#include "editor/OVSwitchImage.h"
#include "editor/ThreeSwitch.h"
#include "support/EditorTestSupport.h"

using namespace testing_support;

namespace
{
class Switches : public ::testing::Test
{
protected:
    Switches()
    {
        toggle.setParameterIndex (kPower);
        toggle.setCallback (&recorder);
        toggle.setImages ("power_btn_on", "power_btn_off");
        // A 44 x 44 area whose last inside pixel is 43, so a release at x 44 already counts as
        // outside.
        toggle.setBounds (0, 0, 44, 44);

        filter.setParameterIndex (kLowPassPre);
        filter.setCallback (&recorder);
        filter.setImages ("pre_filter_label");
        // 140 x 54 holds three 30-pixel squares on the top row, with the label below y 30, as the
        // hit-area cases trace.
        filter.setBounds (0, 0, 140, 54);
    }

    // Members are built in declaration order, so the GUI framework exists before the controls and
    // is torn down after them.
    juce::ScopedJuceInitialiser_GUI framework;
    RecordingCallback recorder;
    OVSwitchImage toggle;
    ThreeSwitch filter;
};

using Events = std::vector<juce::String>;
} // namespace

TEST_F (Switches, ToggleFlipsOnReleaseInsideFromWhateverSideOfHalfItIs)
{
    struct Case
    {
        float start, written;
    };

    // Automation may leave any value; above one half counts as on.
    const Case cases[] = { { 0.7f, 0.0f }, { 1.0f, 0.0f }, { 0.5f, 1.0f }, { 0.0f, 1.0f } };

    // Each case writes the opposite end: 0.7 counts as on and writes 0, while exactly 0.5 counts
    // as off and writes 1, all inside one begin, value and end.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.start);
        toggle.setValue (c.start);
        recorder.events.clear();

        click (toggle, { 43.0f, 43.0f });
        EXPECT_FLOAT_EQ (toggle.getValue(), c.written);
        EXPECT_EQ (recorder.events, (Events { "begin 3", "value 3 " + juce::String (c.written), "end 3" }));
    }
}

TEST_F (Switches, ToggleReleasedOutsideKeepsItsValueButClosesTheGesture)
{
    // Each point lies just past an edge or far outside; the press still opens a gesture that the
    // release must end, though nothing is written.
    for (const auto outside : { juce::Point<float> (44.0f, 10.0f), juce::Point<float> (10.0f, -1.0f), juce::Point<float> (60.0f, 60.0f) })
    {
        toggle.setValue (0.0f);
        recorder.events.clear();

        pressDragRelease (toggle, { 20.0f, 20.0f }, { outside });
        EXPECT_FLOAT_EQ (toggle.getValue(), 0.0f);
        EXPECT_EQ (recorder.events, (Events { "begin 3", "end 3" }));
    }
}

TEST_F (Switches, ToggleDrawsTheImageOfItsState)
{
    auto paintAt = [this] (float v)
    {
        toggle.setValue (v, false);
        return paintOf (toggle);
    };

    auto same = [] (const juce::Image& a, const juce::Image& b) { return countDifferingPixels (a, b) == 0; };

    // Only 0.51 and 0.5 straddle the on threshold, so only that pair must paint differently.
    EXPECT_TRUE (same (paintAt (0.7f), paintAt (1.0f)));
    EXPECT_TRUE (same (paintAt (0.5f), paintAt (0.0f)));
    EXPECT_FALSE (same (paintAt (0.51f), paintAt (0.5f)));
}

TEST_F (Switches, ThreeSwitchMapsValuesToButtonsAtTheFilterThresholds)
{
    struct Case
    {
        float value;
        int index;
    };

    // 0.33 is compared in single precision, 0.66 in double: the float nearest 0.66 is
    // already above it.
    const Case cases[] = { { 0.0f, 0 }, { 0.329f, 0 }, { 0.33f, 1 }, { 0.5f, 1 }, { 0.6599f, 1 },
                           { 0.66f, 2 }, { 1.0f, 2 } };

    for (const auto& c : cases)
    {
        filter.setValue (c.value);
        EXPECT_EQ (filter.getSelectedIndex(), c.index) << c.value;
    }

    // The reverse mapping puts button 1 at 0.5, clear of both thresholds.
    EXPECT_FLOAT_EQ (ThreeSwitch::valueForIndex (0), 0.0f);
    EXPECT_FLOAT_EQ (ThreeSwitch::valueForIndex (1), 0.5f);
    EXPECT_FLOAT_EQ (ThreeSwitch::valueForIndex (2), 1.0f);
}

TEST_F (Switches, ThreeSwitchHitAreasAreThreeSquaresWithGapsBetween)
{
    struct Case
    {
        float x, y;
        int button;
    };

    // Buttons span x 0..29, 55..84 and 110..139 with y 0..29; x 30..54 and 85..109 are gaps, and y
    // 30 or more is outside every button, all giving -1.
    const Case cases[] = {
        { 0, 0, 0 },    { 29, 29, 0 },  { 30, 10, -1 }, { 54, 10, -1 }, { 55, 0, 1 },  { 84, 29, 1 },
        { 85, 5, -1 },  { 110, 0, 2 },  { 139, 29, 2 }, { 140, 5, -1 }, { 10, 30, -1 }, { 70, 40, -1 },
        { -1, 5, -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (filter.findButtonAt ({ c.x, c.y }), c.button) << c.x << ", " << c.y;
}

TEST_F (Switches, ThreeSwitchSelectsOnReleaseOverThePressedButtonOnly)
{
    const juce::Point<float> button1 { 70.0f, 15.0f }, button2 { 125.0f, 15.0f }, gap { 45.0f, 15.0f };

    struct Case
    {
        const char* name;
        juce::Point<float> press, release;
        Events expected;
    };

    const Case cases[] = {
        { "press and release on button 2", button2, button2, { "begin 8", "value 8 1", "end 8" } },
        { "release on another button", button2, button1, { "begin 8", "end 8" } },
        { "release between buttons", button2, gap, { "begin 8", "end 8" } },
        { "click on the selected button", button1, button1, { "begin 8", "end 8" } },
        { "click on the label", { 70.0f, 45.0f }, { 70.0f, 45.0f }, { "begin 8", "end 8" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Starting on button 1 separates a real change to button 2, which writes 1, from releases
        // that must write nothing.
        filter.setValue (0.5f);
        recorder.events.clear();

        filter.mouseDown (mouseAt (filter, c.press, juce::ModifierKeys::leftButtonModifier));
        // The pressed index follows the hit test, so a press on the label leaves it -1 and the
        // release cannot select.
        EXPECT_EQ (filter.getPressedIndex(), filter.findButtonAt (c.press));
        filter.mouseUp (mouseAt (filter, c.release));

        EXPECT_EQ (recorder.events, c.expected);
        EXPECT_EQ (filter.getPressedIndex(), -1);

        // The stored value waits for the next refresh; only the selection moves at once.
        EXPECT_FLOAT_EQ (filter.getValue(), 0.5f);
    }
}

TEST_F (Switches, ThreeSwitchShowsAPressedButtonHalfLitUntilRelease)
{
    filter.setValue (0.5f);

    const juce::Rectangle<int> button1 { 55, 0, 30, 30 }, button2 { 110, 0, 30, 30 };
    const auto idle = paintOf (filter);
    filter.mouseDown (mouseAt (filter, { 125.0f, 15.0f }, juce::ModifierKeys::leftButtonModifier));
    const auto pressed = paintOf (filter);

    // Button 2 changes from its "off" picture to a half-transparent "on" one; button 1,
    // the selected one, stays as it was.
    EXPECT_GT (countDifferingPixels (idle.getClippedImage (button2), pressed.getClippedImage (button2)), 50);
    EXPECT_EQ (countDifferingPixels (idle.getClippedImage (button1), pressed.getClippedImage (button1)), 0);
    // Idle, button 2 shows an opaque off picture; pressed, its on picture is drawn at about half
    // alpha.
    EXPECT_GT (strongestAlpha (idle, button2), 250);
    EXPECT_LE (strongestAlpha (pressed, button2), 130);
    // Ends the gesture that mouseDown opened.
    filter.mouseUp (mouseAt (filter, { 125.0f, 15.0f }));
}
