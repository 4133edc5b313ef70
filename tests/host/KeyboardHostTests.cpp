// The window of the built VST3 played from a real keyboard on an X display (run the host
// tests under Xvfb): one click gives the plug-in the keyboard, and from there keys step the
// knobs, Tab moves on, Space flips a switch, and the host hears one gesture per step.

#include "HostWindowSupport.h"

#include "editor/EditorLayout.h"
#include "viewcommon/FocusMark.h"
#include "params/Parameters.h"

#include <gtest/gtest.h>

using namespace host_testing;

namespace
{
/** How many pixels along the edge of area (2 px deep) carry the focus mark's colour. */
int markPixelsAround (const juce::Image& shot, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto onEdge = x < area.getX() + 2 || x >= area.getRight() - 2 || y < area.getY() + 2 || y >= area.getBottom() - 2;
            if (onEdge && isNearColour (shot.getPixelAt (x, y), FocusMark::colour))
                ++count;
        }

    return count;
}

const auto inputKnob = EditorLayout::inputKnob.toInt();
const auto powerSwitch = EditorLayout::powerSwitch.toInt();

/** The built VST3 in a host window on a display, with real keys and the parameters the tests
    play. */
class VST3HostKeyboard : public PluginWindowTest
{
protected:
    void SetUp() override
    {
        PluginWindowTest::SetUp();

        if (! isReady())
            return;

        inputGain = hostParameterNamed (*instance, "Input Gain");
        output = hostParameterNamed (*instance, "Output Gain");
        power = hostParameterNamed (*instance, "Power");
        ASSERT_TRUE (inputGain != nullptr && output != nullptr && power != nullptr);
    }

    juce::AudioProcessorParameter* inputGain = nullptr;
    juce::AudioProcessorParameter* output = nullptr;
    juce::AudioProcessorParameter* power = nullptr;
};
} // namespace

TEST_F (VST3HostKeyboard, KeysPlayTheWindowOneGesturePerStep)
{
    // A click (without a drag) gives the knob the keyboard and changes nothing.
    const auto start = inputGain->getValue();
    input.click (window->onScreen (inputKnob.getCentreX(), inputKnob.getY() + 40));
    EXPECT_FLOAT_EQ (inputGain->getValue(), start);

    {
        GestureCounter gestures (*inputGain);

        for (int i = 0; i < 3; ++i)
            input.pressKey ("Up");

        EXPECT_TRUE (pumpUntil ([&] { return gestures.ended == 3; }));
        EXPECT_NEAR (inputGain->getValue(), start + 3.0f * 0.01f, 1.0e-4f);
        EXPECT_EQ (gestures.begun, 3);
        EXPECT_EQ (gestures.ended, 3);

        input.pressKey ("End");
        EXPECT_TRUE (pumpUntil ([&] { return gestures.ended == 4; }));
        EXPECT_FLOAT_EQ (inputGain->getValue(), 1.0f);
        EXPECT_EQ (gestures.begun, 4);
    }

    // Tab moves on to the output knob; Home takes it to its bottom.
    input.pressKey ("Tab");
    input.pressKey ("Home");
    EXPECT_TRUE (pumpUntil ([&] { return output->getValue() == 0.0f; }));

    // Two more Tabs reach the power switch, which shows the warm outline; Space flips it.
    const auto before = captureScreenArea (window->getScreenBounds());
    input.pressKey ("Tab");
    input.pressKey ("Tab");
    juce::Image marked;
    EXPECT_TRUE (pumpUntil ([&]
                            {
                                marked = captureScreenArea (window->getScreenBounds());
                                return markPixelsAround (marked, powerSwitch) > 3 * markPixelsAround (before, powerSwitch) + 40;
                            }));
    saveForInspection (marked, "gritwell-keyboard-focus.png");

    {
        GestureCounter gestures (*power);
        const auto wasOn = power->getValue() > 0.5f;
        input.pressKey ("space");
        EXPECT_TRUE (pumpUntil ([&] { return gestures.ended == 1; }));
        EXPECT_EQ (power->getValue() > 0.5f, ! wasOn);
        EXPECT_EQ (gestures.begun, 1);
        EXPECT_EQ (gestures.ended, 1);
    }
}

TEST_F (VST3HostKeyboard, KeysTheWindowDoesNotUseReachTheHost)
{
    HostKeyRecorder host (window->getNativeHandle());
    ASSERT_TRUE (host.isListening());

    // Ends with a key the window has no use for, and waits until the host has it: the window
    // takes its keys in order and hands them on in order, so whatever it handed on before has
    // arrived by then, and nothing more can come.
    const auto hostHears = [&] (const juce::StringArray& expected)
    {
        constexpr auto sentinel = "F12";
        input.pressKey (sentinel);

        juce::StringArray heard;
        const auto ended = pumpUntil ([&] { heard.addArray (host.takeKeys()); return heard.contains (sentinel); });
        heard.removeString (sentinel);

        if (! ended)
            return "the host never heard the closing " + juce::String (sentinel) + ", only: " + heard.joinIntoString (" ");

        return heard.joinIntoString (" ") == expected.joinIntoString (" ") ? juce::String() : "the host heard: " + heard.joinIntoString (" ");
    };

    // After a click on a knob, Space starts the host's transport; the arrows still step the
    // knob, and a key the window has no use for goes on too.
    const auto start = inputGain->getValue();
    input.click (window->onScreen (inputKnob.getCentreX(), inputKnob.getY() + 40));
    input.pressKey ("space");
    EXPECT_EQ (hostHears ({ "space" }), "");
    EXPECT_FLOAT_EQ (inputGain->getValue(), start);

    input.pressKey ("Up");
    EXPECT_TRUE (pumpUntil ([&] { return std::abs (inputGain->getValue() - (start + 0.01f)) < 1.0e-4f; }));
    EXPECT_EQ (hostHears ({}), "");

    input.pressKey ("a");
    input.pressKey ("Return");
    EXPECT_EQ (hostHears ({ "a", "Return" }), "");

    // A click on the power switch flips it; Space after it is the host's, not a second flip.
    const auto wasOn = power->getValue() > 0.5f;
    input.click (window->onScreen (powerSwitch.getCentreX(), powerSwitch.getCentreY()));
    EXPECT_TRUE (pumpUntil ([&] { return (power->getValue() > 0.5f) != wasOn; }));
    input.pressKey ("space");
    EXPECT_EQ (hostHears ({ "space" }), "");
    EXPECT_EQ (power->getValue() > 0.5f, ! wasOn);

    // Tabbed to, the switch takes Space itself and the host hears nothing.
    input.click (window->onScreen (inputKnob.getCentreX(), inputKnob.getY() + 40));
    for (const auto* key : { "Tab", "Tab", "Tab" })
        input.pressKey (key);

    input.pressKey ("space");
    EXPECT_TRUE (pumpUntil ([&] { return (power->getValue() > 0.5f) == wasOn; }));
    EXPECT_EQ (hostHears ({}), "");
}
