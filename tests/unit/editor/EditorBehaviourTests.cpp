/*
 * Tests the plugin editor against its processor. User input on knobs and switches must reach the
 * host wrapped in gestures. Host automation and state loads must show in the controls on the
 * editor's tick. Link switches grey their knobs and swap in derived values. The tests also cover
 * the value read-out's placement, text and fade, tooltips, meters, and opening and closing editors
 * that share one read-out font. In the fixture tests, automate sets a value as a host would and
 * tick runs one refresh, so a value automated after a tick shows only on the next one.
 */
#include "editor/EditorLayout.h"
#include "editor/SharedReadoutFont.h"
#include "support/EditorTestSupport.h"
#include "support/MessageLoop.h"
#include "support/ProcessorFixture.h"

#include <cmath>
#include <functional>
#include <iterator>

using namespace testing_support;

namespace
{
using Events = std::vector<juce::String>;

// Every test built on this fixture starts with an open editor; knob looks up a child by its
// component id as an OVImageKnob.
class EditorBehaviour : public EditorFixture
{
protected:
    EditorBehaviour() { openEditor(); }

    OVImageKnob& knob (const char* id) { return child<OVImageKnob> (id); }
};

} // namespace

TEST_F (EditorBehaviour, EveryUserActionReachesTheHostInsideOneGesture)
{
    automate (kInputGain, 0.5f);
    automate (kPower, 1.0f);
    automate (kLowPassPost, 0.0f);
    // The tick lets the controls take up the automated values before any gesture is tested.
    tick();

    // The spy is attached only after the setup, so the automation above never appears in its
    // events.
    HostSpy host (processor);

    // Two drag moves of 10 px each give two value events between one begin and one end.
    pressDragRelease (knob ("inputKnob"), { 46.0f, 40.0f }, { { 46.0f, 30.0f }, { 46.0f, 20.0f } });
    EXPECT_EQ (host.events, (Events { "gesture 0 begin", "value 0", "value 0", "gesture 0 end" }));
    // 20 px up at 0.45 of the range per 93 px: 0.5 + 0.0968 = 0.5968.
    EXPECT_NEAR (parameter (kInputGain).getValue(), 0.5f + 20.0f * 0.45f / 93.0f, 1.0e-6f);

    host.events.clear();
    click (child<OVSwitchImage> ("powerSwitch"), { 20.0f, 20.0f });
    // Power was automated to 1.0, so the click turns it off.
    EXPECT_EQ (host.events, (Events { "gesture 3 begin", "value 3", "gesture 3 end" }));
    EXPECT_FLOAT_EQ (parameter (kPower).getValue(), 0.0f);

    host.events.clear();
    // A click at x 125 selects the position whose value is 1.0, from the 0.0 set above.
    click (child<ThreeSwitch> ("postFilterSwitch"), { 125.0f, 10.0f });
    EXPECT_EQ (host.events, (Events { "gesture 9 begin", "value 9", "gesture 9 end" }));
    EXPECT_FLOAT_EQ (parameter (kLowPassPost).getValue(), 1.0f);

    // A burst of wheel events is one gesture, which ends once the wheel has been still a while.
    host.events.clear();
    auto& mix = knob ("mixKnob");
    mix.mouseWheelMove (mouseAt (mix, { 46.0f, 40.0f }), { 0.0f, -0.1f, false, false, false });
    mix.mouseWheelMove (mouseAt (mix, { 46.0f, 40.0f }), { 0.0f, -0.1f, false, false, false });
    EXPECT_EQ (host.events, (Events { "gesture 2 begin", "value 2", "value 2" }));
    // The end comes later from the message loop, so the loop is pumped until a fourth event
    // arrives.
    EXPECT_TRUE (pumpUntil ([&] { return host.events.size() == 4; }));
    EXPECT_EQ (host.events, (Events { "gesture 2 begin", "value 2", "value 2", "gesture 2 end" }));
    // Mix was never automated in this test; from its default of 1.0, two wheel steps of -0.1 reach
    // 0.96, which is 0.02 per step.
    EXPECT_NEAR (parameter (kMix).getValue(), 0.96f, 1.0e-6f);

    host.events.clear();
    knob ("outputKnob").mouseDoubleClick (mouseAt (knob ("outputKnob"), { 46.0f, 40.0f }, {}, 2));
    EXPECT_EQ (host.events, (Events { "gesture 1 begin", "value 1", "gesture 1 end" }));
    // The double-click resets Output Gain to 0.5, which is 0 dB in -24 .. 24.
    EXPECT_FLOAT_EQ (parameter (kOutputGain).getValue(), 0.5f);

    // A burst still going when the window closes ends with it.
    host.events.clear();
    mix.mouseWheelMove (mouseAt (mix, { 46.0f, 40.0f }), { 0.0f, 0.1f, false, false, false });
    // Destroying the editor while the wheel burst is open must close its gesture.
    editor.reset();
    EXPECT_EQ (host.events, (Events { "gesture 2 begin", "value 2", "gesture 2 end" }));
}

TEST_F (EditorBehaviour, DoubleClickResetsEachKnobToItsTableDefault)
{
    struct Case
    {
        const char* id;
        int index;
        float expected;
    };

    // 0 dB in -24 .. 24, 96000 in 250 .. 96000, and so on.
    const Case cases[] = { { "inputKnob", kInputGain, 0.5f }, { "sampleRateKnob", kSampleRate, 1.0f },
                           { "mixKnob", kMix, 1.0f },        { "bitDepthKnob", kBitDepth, 1.0f },
                           { "jitterKnob", kJitter, 0.0f } };

    // Each knob is first moved to 0.3, so the reset shows as a change.
    for (const auto& c : cases)
    {
        automate (c.index, 0.3f);
        tick();
        knob (c.id).mouseDoubleClick (mouseAt (knob (c.id), { 46.0f, 40.0f }, {}, 2));
        EXPECT_FLOAT_EQ (parameter (c.index).getValue(), c.expected) << c.id;
    }
}

// Three sets of parameter values are indexed by parameter number: the automated values, the
// control ids, and the positions each switch should show.
TEST_F (EditorBehaviour, HostAutomationReachesEveryControlWithinOneTickExceptAHeldKnob)
{
    // Links off so every control shows its own parameter.
    const float automated[] { 0.1f, 0.2f, 0.3f, 0.0f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f };
    const char* const ids[] { "inputKnob", "outputKnob", "mixKnob", "powerSwitch", "bitDepthKnob",
                              "saturationKnob", "sampleRateKnob", "jitterKnob", "preFilterSwitch",
                              "postFilterSwitch", "resamplerLinkSwitch", "bitcrusherLinkSwitch",
                              "rateDepthLinkSwitch" };

    auto& held = knob ("outputKnob");
    // The press holds the output knob, so the tick below must leave it alone.
    held.mouseDown (mouseAt (held, { 46.0f, 40.0f }, juce::ModifierKeys::leftButtonModifier));

    for (int i = 0; i < kNumParameters; ++i)
        automate (i, automated[i]);

    tick();

    for (int i = 0; i < kNumParameters; ++i)
    {
        // The held knob is checked separately below.
        if (i == kOutputGain)
            continue;

        EXPECT_FLOAT_EQ (child<EComponent> (ids[i]).getValue(), automated[i]) << ids[i];
    }

    // Pre-filter automated to 1.0 selects index 2 and post-filter automated to 0.5 selects index
    // 1.
    EXPECT_EQ (child<ThreeSwitch> ("preFilterSwitch").getSelectedIndex(), 2);
    EXPECT_EQ (child<ThreeSwitch> ("postFilterSwitch").getSelectedIndex(), 1);

    // The held knob stays where the user has it, and follows on the tick after release.
    const auto before = held.getValue();
    // The held knob has not taken the automated 0.2.
    EXPECT_NE (before, 0.2f);
    held.mouseUp (mouseAt (held, { 46.0f, 40.0f }));
    // The release alone does not resync the knob; only the next tick does.
    EXPECT_FLOAT_EQ (held.getValue(), before);
    tick();
    EXPECT_FLOAT_EQ (held.getValue(), 0.2f);
}

TEST_F (EditorBehaviour, TheWaveformFollowsTheEffectiveValuesOnTheTick)
{
    auto& wave = child<BitCrusherWave> ("waveDisplay");

    automate (kBitDepth, 0.5f);
    automate (kSaturation, 0.4f);
    tick();
    // Effective depth is the parameter squared: 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ (wave.getBitDepth(), 0.25f);
    EXPECT_FLOAT_EQ (wave.getSaturation(), 0.4f);

    // Linked, the saturation derives from the depth: (1 - 0.25)^2.
    automate (kBitcrusherLink, 1.0f);
    tick();
    EXPECT_FLOAT_EQ (wave.getSaturation(), 0.5625f);
}

TEST_F (EditorBehaviour, StateLoadsDisableAndReenableTheLinkedKnobs)
{
    struct Case
    {
        float rateDepth, resampler, bitcrusher;
    };

    // The cases cover each link alone, all three, none, and two together.
    const Case cases[] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 1, 1 }, { 0, 0, 0 }, { 1, 0, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rateDepth) + " " + juce::String (c.resampler) + " " + juce::String (c.bitcrusher));
        loadHostState ({ { kRateDepthLink, c.rateDepth }, { kResamplerLink, c.resampler },
                         { kBitcrusherLink, c.bitcrusher }, { kBitDepth, 0.5f }, { kSampleRate, 0.8f },
                         { kJitter, 0.3f }, { kSaturation, 0.2f } });

        // The greying is checked before any tick, so it must follow the state load itself.
        EXPECT_EQ (knob ("sampleRateKnob").isDisabled(), c.rateDepth > 0.5f);
        EXPECT_EQ (knob ("jitterKnob").isDisabled(), c.resampler > 0.5f);
        EXPECT_EQ (knob ("saturationKnob").isDisabled(), c.bitcrusher > 0.5f);

        for (const auto* id : { "inputKnob", "outputKnob", "mixKnob", "bitDepthKnob" })
            EXPECT_FALSE (knob (id).isDisabled()) << id;

        // After the next tick every knob shows the link's derived value or the parameter's
        // own. Depth 0.5 is effective 0.25; the derived rate 0.25^3 shows on the
        // fifth-power scale.
        tick();
        // Effective depth 0.25 cubed is 0.015625; shown on the fifth-power scale its fifth root is
        // about 0.435.
        EXPECT_NEAR (knob ("sampleRateKnob").getValue(), c.rateDepth > 0.5f ? std::pow (0.015625f, 0.2f) : 0.8f, 1.0e-6f);
        EXPECT_NEAR (knob ("saturationKnob").getValue(), c.bitcrusher > 0.5f ? 0.5625f : 0.2f, 1.0e-6f);
    }
}

TEST_F (EditorBehaviour, ALinkToggleGreysItsKnobAtOnceAndTheKnobFollowsOnTheTick)
{
    automate (kSampleRate, 0.8f);
    automate (kBitDepth, 0.5f);
    tick();

    auto& rate = knob ("sampleRateKnob");
    click (child<OVSwitchImage> ("rateDepthLinkSwitch"), { 10.0f, 7.0f });
    // The click greys the knob and shows the derived rate with no tick in between.
    EXPECT_TRUE (rate.isDisabled());
    EXPECT_NEAR (rate.getValue(), std::pow (0.015625f, 0.2f), 1.0e-6f);

    // Moving the bit depth moves the linked rate knob on the next tick.
    automate (kBitDepth, 1.0f);
    tick();
    // Depth 1.0 is effective 1.0, and 1.0 cubed gives a rate of 1.0.
    EXPECT_FLOAT_EQ (rate.getValue(), 1.0f);

    // A linked knob ignores a drag.
    pressDragRelease (rate, { 46.0f, 40.0f }, { { 46.0f, 100.0f } });
    // The 60 px drag down leaves the parameter at the 0.8 set at the start.
    EXPECT_FLOAT_EQ (parameter (kSampleRate).getValue(), 0.8f);

    // Unlinking shows the parameter's own value immediately.
    click (child<OVSwitchImage> ("rateDepthLinkSwitch"), { 10.0f, 7.0f });
    EXPECT_FALSE (rate.isDisabled());
    EXPECT_FLOAT_EQ (rate.getValue(), 0.8f);

    // The other two links and their knobs.
    click (child<OVSwitchImage> ("resamplerLinkSwitch"), { 10.0f, 7.0f });
    click (child<OVSwitchImage> ("bitcrusherLinkSwitch"), { 10.0f, 7.0f });
    EXPECT_TRUE (knob ("jitterKnob").isDisabled());
    EXPECT_TRUE (knob ("saturationKnob").isDisabled());
    // The rate knob stays enabled because its link was switched off again above.
    EXPECT_FALSE (rate.isDisabled());
}

TEST_F (EditorBehaviour, TheReadoutSitsAboveThePressedKnobWithItsValue)
{
    struct Case
    {
        const char* id;
        int index;
        float value;
        juce::Rectangle<int> bounds;
        const char* text;
    };

    // As wide as the unit's texts, centred above the knob, touching it.
    const auto above = [] (const EditorLayout::Area& knobArea, int width)
    {
        const auto knobBounds = knobArea.toInt();
        return juce::Rectangle<int> (knobBounds.getX() + (knobBounds.getWidth() - width) / 2,
                                     knobBounds.getY() - EditorLayout::readoutHeight, width, EditorLayout::readoutHeight);
    };

    const auto db = EditorLayout::readoutWidthDb, hz = EditorLayout::readoutWidthHz, other = EditorLayout::readoutWidthOther;

    // For example, input 0.4323 maps to -24 + 48 × 0.4323 = -3.2496, shown as -3.25 dB, and mix
    // 0.126 is 12.6 %, rounded to 13 %.
    const Case cases[] = {
        { "inputKnob", kInputGain, 0.4323f, above (EditorLayout::inputKnob, db), "-3.25 dB" },
        { "outputKnob", kOutputGain, 1.0f, above (EditorLayout::outputKnob, db), "24.0 dB" },
        { "mixKnob", kMix, 0.126f, above (EditorLayout::mixKnob (false), other), "13%" },
        { "bitDepthKnob", kBitDepth, 0.75f, above (EditorLayout::bitDepthKnob, other), "11.1" },
        { "saturationKnob", kSaturation, 0.5f, above (EditorLayout::saturationKnob, other), "50%" },
        { "sampleRateKnob", kSampleRate, 0.5f, above (EditorLayout::sampleRateKnob, hz), "3242 Hz" },
        { "jitterKnob", kJitter, 0.0f, above (EditorLayout::jitterKnob (false), other), "0%" },
    };

    auto& readout = child<OVChangeView> ("valueReadout");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        automate (c.index, c.value);
        tick();

        auto& k = knob (c.id);
        k.mouseDown (mouseAt (k, { 46.0f, 40.0f }, juce::ModifierKeys::leftButtonModifier));
        // Bounds and text are checked while the knob is pressed, when the read-out is active.
        EXPECT_EQ (readout.getBounds(), c.bounds);
        EXPECT_EQ (readout.getText(), juce::String (c.text));
        EXPECT_TRUE (readout.isActive());
        k.mouseUp (mouseAt (k, { 46.0f, 40.0f }));
        // Releasing the knob deactivates the read-out at once.
        EXPECT_FALSE (readout.isActive());
    }
}

TEST_F (EditorBehaviour, TheReadoutFollowsADragAndFadesInAndOutInThirteenTicks)
{
    auto& readout = child<OVChangeView> ("valueReadout");
    auto& input = knob ("inputKnob");
    // The read-out starts fully hidden.
    EXPECT_FLOAT_EQ (readout.getAlpha(), 0.0f);

    automate (kInputGain, 0.5f);
    tick();
    input.mouseDown (mouseAt (input, { 46.0f, 40.0f }, juce::ModifierKeys::leftButtonModifier));
    input.mouseDrag (mouseAt (input, { 46.0f, 0.0f }, juce::ModifierKeys::leftButtonModifier));
    // 40 px up: 0.5 + 18 / 93 of the range, about +9.29 dB.
    EXPECT_EQ (readout.getText(), juce::String ("9.29 dB"));

    // The fade moves 0.08 per tick, so 12 ticks reach 0.96 and the thirteenth clamps at 1.0.
    tick (12);
    EXPECT_LT (readout.getFade(), 1.0f);
    tick();
    EXPECT_FLOAT_EQ (readout.getFade(), 1.0f);
    EXPECT_FLOAT_EQ (readout.getAlpha(), 1.0f);

    // Released halfway through fading out, then pressed again: the fade turns round
    // from where it is.
    input.mouseUp (mouseAt (input, { 46.0f, 0.0f }));
    tick (5);
    const auto halfway = readout.getFade();
    // Five ticks of fading out from 1.0 leave 0.6.
    EXPECT_NEAR (halfway, 1.0f - 5.0f * 0.08f, 1.0e-5f);
    input.mouseDown (mouseAt (input, { 46.0f, 40.0f }, juce::ModifierKeys::leftButtonModifier));
    tick();
    // Pressing again reverses the fade from 0.6 instead of restarting it, so one tick gives 0.68.
    EXPECT_NEAR (readout.getFade(), halfway + 0.08f, 1.0e-5f);
    input.mouseUp (mouseAt (input, { 46.0f, 40.0f }));

    // Thirteen ticks of 0.08 are more than enough to take 0.68 down to 0.
    tick (13);
    EXPECT_FLOAT_EQ (readout.getFade(), 0.0f);
    EXPECT_FLOAT_EQ (readout.getAlpha(), 0.0f);

    // A switch rewrites the text of the hidden read-out without showing it.
    click (child<OVSwitchImage> ("powerSwitch"), { 20.0f, 20.0f });
    tick();
    // A switch change must not start the fade.
    EXPECT_FLOAT_EQ (readout.getFade(), 0.0f);
}

TEST_F (EditorBehaviour, EveryControlsTooltipNamesItsParameterAndFollowsItsValue)
{
    struct Case
    {
        const char* id;
        int index;
        float first;
        const char* firstTip;
        float second;
        const char* secondTip;
    };

    // The parameter's own name and the text a host shows for the value (with the bits the
    // read-out leaves out, the filter and link positions by name, Power as the host has it);
    // each link row ends with its link off again.
    const Case cases[] = {
        { "inputKnob", kInputGain, 0.4323f, "Input Gain: -3.25 dB", 1.0f, "Input Gain: 24.0 dB" },
        { "outputKnob", kOutputGain, 1.0f, "Output Gain: 24.0 dB", 0.4323f, "Output Gain: -3.25 dB" },
        { "mixKnob", kMix, 0.126f, "Mix: 13%", 1.0f, "Mix: 100%" },
        { "powerSwitch", kPower, 1.0f, "Power: 100%", 0.0f, "Power: 0%" },
        { "bitDepthKnob", kBitDepth, 0.75f, "Bit Depth: 11.1 bits", 0.0f, "Bit Depth: 3.000 bits" },
        { "saturationKnob", kSaturation, 0.5f, "Saturation: 50%", 0.0f, "Saturation: 0%" },
        { "sampleRateKnob", kSampleRate, 0.5f, "Sample Rate: 3242 Hz", 0.0f, "Sample Rate: 250 Hz" },
        { "jitterKnob", kJitter, 0.0f, "Jitter: 0%", 0.126f, "Jitter: 13%" },
        { "preFilterSwitch", kLowPassPre, 0.5f, "LP (pre): Mild", 1.0f, "LP (pre): Strong" },
        { "postFilterSwitch", kLowPassPost, 0.0f, "LP (post): Off", 0.5f, "LP (post): Mild" },
        { "resamplerLinkSwitch", kResamplerLink, 1.0f, "Resampler Lnk: On", 0.0f, "Resampler Lnk: Off" },
        { "bitcrusherLinkSwitch", kBitcrusherLink, 1.0f, "Bitcrusher Lnk: On", 0.0f, "Bitcrusher Lnk: Off" },
        { "rateDepthLinkSwitch", kRateDepthLink, 1.0f, "RES BC lnk: On", 0.0f, "RES BC lnk: Off" },
    };

    // The table must hold exactly one row per parameter, or the build fails.
    static_assert (std::size (cases) == kNumParameters, "a row for every control");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto& control = child<EComponent> (c.id);

        automate (c.index, c.first);
        // Each tooltip is read only after a tick, because that is when controls take up new
        // values.
        tick();
        EXPECT_EQ (control.getTooltip(), juce::String (c.firstTip));

        automate (c.index, c.second);
        tick();
        EXPECT_EQ (control.getTooltip(), juce::String (c.secondTip));
    }

    // One tooltip window serves them all.
    const std::function<int (juce::Component&)> countTooltipWindows = [&] (juce::Component& parent)
    {
        // Every child is searched recursively, so a tooltip window nested anywhere in the editor
        // is counted.
        int count = dynamic_cast<juce::TooltipWindow*> (&parent) != nullptr ? 1 : 0;

        for (auto* c : parent.getChildren())
            count += countTooltipWindows (*c);

        return count;
    };

    // Exactly one window must be found in the whole editor tree.
    EXPECT_EQ (countTooltipWindows (ed()), 1);
}

TEST_F (EditorBehaviour, MetersFollowTheProcessorsOutputOnTheTick)
{
    processor.prepareToPlay (48000.0, 256);
    // The left channel is ten times louder than the right, so a meter showing the wrong channel
    // would be about 20 dB off.
    auto buffer = makeBuffer (2, 256, [] (int channel, int i) { return (channel == 0 ? 0.5f : 0.05f) * std::sin ((float) i * 0.1f); });
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    // The peaks are taken from the buffer after processing, so the meters are compared with the
    // processor's output rather than its input.
    const auto leftPeak = 20.0f * std::log10 (buffer.getMagnitude (0, 0, 256));
    const auto rightPeak = 20.0f * std::log10 (buffer.getMagnitude (1, 0, 256));

    tick();
    auto& meters = child<Meters> ("levelMeters");
    EXPECT_NEAR (meters.getLevelDb (0), leftPeak, 0.01f);
    EXPECT_NEAR (meters.getLevelDb (1), rightPeak, 0.01f);
}

TEST (EditorLifetime, OpensAndClosesRepeatedlyAndTwoEditorsShareOneFont)
{
    juce::ScopedJuceInitialiser_GUI framework;
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    // The count is taken as a baseline, in case other users of the font already exist.
    const auto usersBefore = SharedReadoutFont::getInstanceCount();

    for (int round = 0; round < 5; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        // Each open editor adds exactly one user of the font, and each closed one removes it
        // again.
        EXPECT_EQ (SharedReadoutFont::getInstanceCount(), usersBefore + 1);
        ASSERT_NE (SharedReadoutFont::get(), nullptr);
        EXPECT_TRUE (SharedReadoutFont::get()->getTypefaceName().startsWith ("PT Mono"));
    }

    EXPECT_EQ (SharedReadoutFont::getInstanceCount(), usersBefore);
    // Once its last user is gone, the shared font is released.
    EXPECT_EQ (SharedReadoutFont::get(), nullptr);

    GritwellAudioProcessor second { testing_support::isolatedRoots() };
    auto first = std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditor());
    const auto* font = SharedReadoutFont::get();
    auto other = std::unique_ptr<juce::AudioProcessorEditor> (second.createEditor());
    EXPECT_EQ (SharedReadoutFont::get(), font);
    // Two editors on two processors share one font, and each is counted as a user.
    EXPECT_EQ (SharedReadoutFont::getInstanceCount(), 2);

    // Closing the first keeps the second's read-out drawn in the same font.
    first.reset();
    EXPECT_EQ (SharedReadoutFont::get(), font);
    auto& readout = childOf<OVChangeView> (*other, "valueReadout");
    readout.setText ("-3.25 dB");
    readout.setBounds (0, 0, 42, 14);
    const auto canvas = paintOf (readout);
    int inked = 0;
    // Only bright pixels inside a 2-pixel margin are counted, so the read-out's text must have
    // been drawn in the font.
    for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 40; ++x)
            inked += canvas.getPixelAt (x, y).getBrightness() > 0.4f ? 1 : 0;
    EXPECT_GT (inked, 10);

    other.reset();
    EXPECT_EQ (SharedReadoutFont::get(), nullptr);
    EXPECT_EQ (SharedReadoutFont::getInstanceCount(), 0);

    // A state broadcast after the editor closed reaches no one.
    processor.sendChangeMessage();
    processor.dispatchPendingMessages();
}
