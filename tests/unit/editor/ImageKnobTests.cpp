/*
 * Tests a lone OVImageKnob bound to kInputGain, with a RecordingCallback logging each report as
 * text such as "begin 0" or "value 0 0.22", where the number after the word is the parameter
 * index. The helpers put the knob at a known start value with a cleared log, then drive it through
 * drags, wheel events, key presses and double-clicks. Each test checks the resulting value and the
 * exact sequence of gesture events. Further tests cover the circular hit area, the behaviour of
 * the knob's own disabled flag compared with a disabled parent, holding a value while pressed, and
 * how the painted cap turns and fades.
 */
#include "editor/OVImageKnob.h"
#include "support/EditorTestSupport.h"
#include "support/MessageLoop.h"

using namespace testing_support;

namespace
{
// Alt is the modifier that makes drags and wheel steps fine.
const auto alt = juce::ModifierKeys (juce::ModifierKeys::altModifier);

/** A lone 93 x 93 knob, as the editor lays them out, reporting to a recorder. */
class ImageKnob : public ::testing::Test
{
protected:
    // The bounds match the editor's knobs. The 93 px height is the divisor in the drag sensitivity
    // tested below.
    ImageKnob()
    {
        knob.initialise (kInputGain, "small_knob_orange", "input_bg", &recorder);
        knob.setBounds (0, 0, 93, 93);
    }

    // The log is cleared after the value is set, so each check sees only the events of the action
    // that follows.
    void startAt (float value)
    {
        knob.setValue (value);
        recorder.events.clear();
    }

    // Every drag starts with a press at (46, 40) and then visits the path points in order.
    void drag (std::vector<juce::Point<float>> path, juce::ModifierKeys mods = {})
    {
        pressDragRelease (knob, { 46.0f, 40.0f }, path, mods);
    }

    // Declared before knob, so the GUI framework is set up before the knob is built and torn down
    // after it is destroyed.
    juce::ScopedJuceInitialiser_GUI framework;
    RecordingCallback recorder;
    OVImageKnob knob;
};
} // namespace

TEST_F (ImageKnob, DraggingUpRaisesTheValueByTravelOverHeight)
{
    struct Case
    {
        float start, endY;
        bool fine;
        float expected;
    };

    // 0.45 of the travel per pixel over the 93 px height; Alt makes it ten times finer;
    // the ends clamp.
    const Case cases[] = {
        { 0.2f, -60.0f, false, 0.2f + 100.0f * 0.45f / 93.0f },   // 0.684
        { 0.2f, -60.0f, true,  0.2f + 100.0f * 0.045f / 93.0f },  // 0.248
        { 0.5f, 80.0f,  false, 0.5f - 40.0f * 0.45f / 93.0f },
        { 0.9f, -160.0f, false, 1.0f },
        { 0.1f, 240.0f, false, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.start) + " to y " + juce::String (c.endY) + (c.fine ? " fine" : ""));
        startAt (c.start);
        drag ({ { 46.0f, c.endY } }, c.fine ? alt : juce::ModifierKeys());
        EXPECT_NEAR (knob.getValue(), c.expected, 1.0e-5f);
        // The last value sent to the recorder must match the knob's own value, so nothing is
        // reported before clamping.
        EXPECT_FLOAT_EQ (recorder.lastValue, knob.getValue());
    }
}

TEST_F (ImageKnob, MovementIsRelativeInStepsAndLeavesAnEndWithoutDeadTravel)
{
    startAt (0.2f);
    // Many small steps add up to the same as one big one.
    std::vector<juce::Point<float>> steps;
    // One hundred one-pixel moves, from y 39 up to -60, cover the same 100 px as the single move
    // in the first case above; the looser tolerance allows for float error that builds up over the
    // steps.
    for (int y = 39; y >= -60; --y)
        steps.push_back ({ 46.0f, (float) y });

    drag (steps);
    EXPECT_NEAR (knob.getValue(), 0.684f, 1.0e-3f);

    // Past the top end, then back down by 10 px: the value leaves 1 at once.
    startAt (0.9f);
    // The first move overshoots the top by far. The 10 px back then counts from 1, giving 1 - 10 *
    // 0.45 / 93 = 0.952, with no overshoot to travel back through first.
    drag ({ { 46.0f, -200.0f }, { 46.0f, -190.0f } });
    EXPECT_NEAR (knob.getValue(), 1.0f - 10.0f * 0.45f / 93.0f, 1.0e-6f);
}

TEST_F (ImageKnob, APressOpensAndAReleaseClosesOneGestureAroundTheValueReports)
{
    startAt (0.5f);
    drag ({ { 46.0f, 30.0f }, { 46.0f, 20.0f } });

    // Two moves give exactly two value reports, bracketed by press and release inside one
    // begin/end pair.
    ASSERT_EQ (recorder.events.size(), 6u);
    EXPECT_EQ (recorder.events[0], "begin 0");
    EXPECT_EQ (recorder.events[1], "press 0");
    EXPECT_TRUE (recorder.events[2].startsWith ("value 0"));
    EXPECT_TRUE (recorder.events[3].startsWith ("value 0"));
    EXPECT_EQ (recorder.events[4], "release 0");
    EXPECT_EQ (recorder.events[5], "end 0");

    // The press reports the centre of the hit circle.
    EXPECT_EQ (recorder.lastCentre, juce::Point<float> (46.5f, 35.5f));
}

TEST_F (ImageKnob, WheelMovesByAFifthPerUnitOrAFiftiethWithAltAndClamps)
{
    struct Case
    {
        float start, deltaY;
        bool fine;
        float expected;
    };

    // A unit of deltaY is worth a fifth of the range, or a fiftieth with Alt: 0.1 * 0.2 = 0.02 and
    // 0.1 * 0.02 = 0.002. The last two cases overshoot and clamp.
    const Case cases[] = {
        { 0.5f, 0.1f, false, 0.52f },
        { 0.5f, 0.1f, true, 0.502f },
        { 0.5f, -0.1f, false, 0.48f },
        { 0.99f, 0.5f, false, 1.0f },
        { 0.01f, -0.5f, false, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.start) + " by " + juce::String (c.deltaY) + (c.fine ? " fine" : ""));
        startAt (c.start);
        // The fields are deltaX, deltaY, then the reversed, smooth and inertial flags, all false
        // here.
        juce::MouseWheelDetails wheel { 0.0f, c.deltaY, false, false, false };
        knob.mouseWheelMove (mouseAt (knob, { 46.0f, 40.0f }, c.fine ? alt : juce::ModifierKeys()), wheel);
        EXPECT_NEAR (knob.getValue(), c.expected, 1.0e-6f);
        // A wheel gesture stays open after the event, so it is closed here to get its end event
        // into the log.
        knob.endPendingGesture();

        ASSERT_EQ (recorder.events.size(), 3u);
        EXPECT_EQ (recorder.events[0], "begin 0");
        EXPECT_TRUE (recorder.events[1].startsWith ("value 0"));
        EXPECT_EQ (recorder.events[2], "end 0");
    }
}

// The count of nine comes from: the three-wheel burst, the drag, a wheel, the key, a wheel, the
// double-click, a wheel, the press and release with a wheel inside them, and the final wheel.
TEST_F (ImageKnob, AWheelBurstIsOneGestureThatAnyOtherActionClosesFirst)
{
    // Gestures never overlap (a host would see one begin inside another) and none stays open.
    auto checkGestures = [this] (int expectedCount)
    {
        auto open = false;
        auto count = 0;

        for (const auto& event : recorder.events)
        {
            if (event.startsWith ("begin"))
            {
                // Each begin must come while no gesture is open.
                EXPECT_FALSE (open) << "a gesture begins inside another";
                open = true;
                ++count;
            }
            else if (event.startsWith ("end"))
            {
                EXPECT_TRUE (open) << "a gesture ends that never began";
                open = false;
            }
            else if (event.startsWith ("value"))
            {
                EXPECT_TRUE (open) << "a change outside a gesture";
            }
        }

        EXPECT_FALSE (open) << "a gesture left open";
        EXPECT_EQ (count, expectedCount);
    };

    const juce::MouseWheelDetails up { 0.0f, 0.1f, false, false, false };
    auto wheel = [&] { knob.mouseWheelMove (mouseAt (knob, { 46.0f, 40.0f }), up); };

    startAt (0.2f);
    wheel();
    wheel();
    wheel();
    // Three quick wheel events share one begin, and no end has been logged yet.
    EXPECT_EQ (recorder.events, (std::vector<juce::String> { "begin 0", "value 0 0.22", "value 0 0.24", "value 0 0.26" }));

    // The drag must close the open burst before it begins its own gesture.
    drag ({ { 46.0f, 30.0f } });
    wheel();
    knob.keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    wheel();
    knob.mouseDoubleClick (mouseAt (knob, { 46.0f, 40.0f }, {}, 2));
    wheel();

    // A wheel event in the middle of a drag belongs to the drag's gesture.
    knob.mouseDown (mouseAt (knob, { 46.0f, 40.0f }, juce::ModifierKeys::leftButtonModifier));
    wheel();
    knob.mouseUp (mouseAt (knob, { 46.0f, 40.0f }));

    wheel();
    // Without this call the last wheel gesture would stay open and checkGestures would fail.
    knob.endPendingGesture(); // as the window does when it closes
    checkGestures (9);

    // Left alone, the burst ends by itself after a quiet spell.
    startAt (0.2f);
    wheel();
    wheel();
    // The message loop is run until the end event arrives on its own after the burst goes quiet.
    EXPECT_TRUE (pumpUntil ([this] { return recorder.events.size() == 4; }));
    EXPECT_EQ (recorder.events, (std::vector<juce::String> { "begin 0", "value 0 0.22", "value 0 0.24", "end 0" }));
}

// The drawn radius is 29.5, so the hit limit is 29.5 + 10 = 39.5 px from (46.5, 35.5).
TEST_F (ImageKnob, HitCircleReachesTenPixelsBeyondTheDrawnRadius)
{
    EXPECT_EQ (knob.getHitCentre(), juce::Point<float> (46.5f, 35.5f));
    EXPECT_FLOAT_EQ (knob.getHitRadius(), 29.5f);

    struct Case
    {
        int x, y;
        bool hits;
    };

    // 39.5 px is the limit around (46.5, 35.5).
    const Case cases[] = {
        { 46, 35, true },  { 46, 74, true },  { 46, 75, false }, { 8, 35, true },
        { 7, 35, false },  { 85, 35, true },  { 86, 35, false }, { 46, 80, false },
        { 74, 63, true },  { 75, 64, false }, { 0, 0, false },   { 92, 92, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (knob.hitTest (c.x, c.y), c.hits) << c.x << ", " << c.y;

    // The same circle after a paint, which recomputes it.
    paintOf (knob);
    EXPECT_EQ (knob.getHitCentre(), juce::Point<float> (46.5f, 35.5f));
    // This proves the recomputed circle still misses a point well outside it, at the same centre.
    EXPECT_FALSE (knob.hitTest (46, 81)); // 45 px below the centre
}

TEST_F (ImageKnob, DoubleClickResetsToTheDefault)
{
    startAt (0.9f);
    // The default value that the double-click resets to is read from the recorder.
    recorder.defaultValue = 0.5f;
    knob.mouseDoubleClick (mouseAt (knob, { 46.0f, 40.0f }, {}, 2));
    EXPECT_FLOAT_EQ (knob.getValue(), 0.5f);
    // A reset is one complete gesture with a single value report.
    EXPECT_EQ (recorder.events, (std::vector<juce::String> { "begin 0", "value 0 0.5", "end 0" }));
}

// setDisabled blocks press and drag only. A wheel step still moves the value from 0.3 to 0.32, and
// a double-click still resets it.
TEST_F (ImageKnob, ADisabledKnobIgnoresPressAndDragButTakesWheelAndDoubleClick)
{
    startAt (0.3f);
    knob.setDisabled (true);

    drag ({ { 46.0f, -50.0f } });
    EXPECT_FLOAT_EQ (knob.getValue(), 0.3f);
    EXPECT_TRUE (recorder.events.empty());
    // The failed press must not leave the knob holding the mouse.
    EXPECT_FALSE (knob.isMouseHeld());

    knob.mouseWheelMove (mouseAt (knob, { 46.0f, 40.0f }), { 0.0f, 0.1f, false, false, false });
    EXPECT_NEAR (knob.getValue(), 0.32f, 1.0e-6f);

    recorder.defaultValue = 0.75f;
    knob.mouseDoubleClick (mouseAt (knob, { 46.0f, 40.0f }, {}, 2));
    EXPECT_FLOAT_EQ (knob.getValue(), 0.75f);
}

// Disabling the parent turns off every input path, unlike the knob's own flag in the test above.
TEST_F (ImageKnob, ADisabledComponentIgnoresEverything)
{
    juce::Component parent;
    parent.addAndMakeVisible (knob);
    parent.setEnabled (false);
    startAt (0.3f);

    drag ({ { 46.0f, -50.0f } });
    knob.mouseWheelMove (mouseAt (knob, { 46.0f, 40.0f }), { 0.0f, 0.1f, false, false, false });
    knob.mouseDoubleClick (mouseAt (knob, { 46.0f, 40.0f }, {}, 2));

    EXPECT_FLOAT_EQ (knob.getValue(), 0.3f);
    EXPECT_TRUE (recorder.events.empty());
    // The knob is detached before the local parent goes out of scope.
    parent.removeChildComponent (&knob);
}

TEST_F (ImageKnob, HoldsStillWhileHeldAndReleasesEvenWhenDisabledMeanwhile)
{
    startAt (0.3f);
    // displayValue is what the recorder hands the knob on refresh.
    recorder.displayValue = 0.9f;

    knob.mouseDown (mouseAt (knob, { 46.0f, 40.0f }, juce::ModifierKeys::leftButtonModifier));
    // While the mouse is held, a refresh leaves the knob at its own value.
    knob.refreshFromParameter (false);
    EXPECT_FLOAT_EQ (knob.getValue(), 0.3f);

    // Linked while held: the release is not reported, but the knob lets go of the mouse.
    knob.setDisabled (true);
    // Once the knob is disabled, release and end are no longer logged, but the held state must
    // still clear.
    knob.mouseUp (mouseAt (knob, { 46.0f, 40.0f }));
    EXPECT_FALSE (knob.isMouseHeld());
    EXPECT_EQ (recorder.events, (std::vector<juce::String> { "begin 0", "press 0" }));

    knob.refreshFromParameter (false);
    // After release, the same refresh now picks up the recorder's 0.9.
    EXPECT_FLOAT_EQ (knob.getValue(), 0.9f);
    EXPECT_EQ (recorder.events.size(), 2u); // refreshing without notify reports nothing
}

TEST_F (ImageKnob, TheCapTurnsWithTheValueAndFadesToHalfWhenDisabled)
{
    // Cap only, so every painted pixel belongs to it.
    knob.initialise (kInputGain, "small_knob_orange", nullptr, &recorder);

    auto paintAt = [this] (float v)
    {
        knob.setValue (v, false);
        return paintOf (knob);
    };

    const auto atStart = paintAt (0.0f);
    const auto atMiddle = paintAt (0.5f);
    const auto atEnd = paintAt (1.0f);
    EXPECT_GT (countDifferingPixels (atStart, atMiddle), 50);
    EXPECT_GT (countDifferingPixels (atStart, atEnd), 50);

    // Ten pixels above the component's centre: the cap's pivot sits over the dial.
    EXPECT_GT (atMiddle.getPixelAt (46, 36).getAlpha(), 200);

    knob.setDisabled (true);
    const auto disabled = paintAt (0.5f);
    // strongestAlpha takes the highest alpha within the bounds. It is near full when enabled, and
    // 128 of 255, within 2, when disabled.
    EXPECT_GT (strongestAlpha (atMiddle, knob.getLocalBounds()), 250);
    EXPECT_NEAR (strongestAlpha (disabled, knob.getLocalBounds()), 128, 2);
}
