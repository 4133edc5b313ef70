// The window and its preset browser without a mouse: the order Tab visits the controls in,
// the keys that play them (each step one host gesture), and what a screen reader is told
// through the framework's accessibility handlers. Over the small bank of BrowserFixture, with
// the window inside a host component on the (virtual) display, since the framework gives
// focus and accessibility only to components on screen.

#include "support/BrowserTestSupport.h"
#include "support/MessageLoop.h"

#include "viewcommon/FocusMark.h"

using namespace testing_support;

namespace
{
using Events = std::vector<juce::String>;

class KeyboardAccess : public OnScreenBrowserFixture
{
protected:
    /** A key as the window's peer delivers it, to target with the keyboard focus. */
    bool pressKey (juce::Component& target, const juce::KeyPress& key)
    {
        target.grabKeyboardFocus();
        EXPECT_TRUE (target.hasKeyboardFocus (false)) << target.getTitle();
        return hostWindow.getPeer()->handleKeyPress (key);
    }

    /** A key as the window's peer delivers it to whatever has the focus; the ID (or, without
        one, the title) of the component that has the focus afterwards. */
    juce::String press (const juce::KeyPress& key)
    {
        hostWindow.getPeer()->handleKeyPress (key);
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused == nullptr ? "nothing" : focused->getComponentID().isNotEmpty() ? focused->getComponentID() : focused->getTitle();
    }

    juce::String tab() { return press (juce::KeyPress (juce::KeyPress::tabKey)); }

    juce::AudioProcessorParameter& parameter (int index) { return *processor->getParameters()[index]; }

    /** Sets a parameter as host automation does and lets the window follow. */
    void automate (int index, float value)
    {
        parameter (index).setValue (value);
        ed().updateLinkedKnobs();
        ed().timerCallback();
    }

    EComponent& control (const char* id) { return childOf<EComponent> (ed(), id); }

    OVWindowZoom::ZoomBtn& zoomButton() { return childOf<OVWindowZoom::ZoomBtn> (ed(), "zoomButton"); }
    bool zoomListIsOpen() { return findInside (ed(), "windowZoom") != nullptr; }
    juce::String storedZoom() const { return OVGlobalSettings (temp.roots).getProperties().getValue ("Zoom"); }
};

const juce::KeyPress space (juce::KeyPress::spaceKey);
const juce::KeyPress returnKey (juce::KeyPress::returnKey);
const juce::KeyPress escape (juce::KeyPress::escapeKey);
} // namespace

TEST_F (KeyboardAccess, TabReadsTheWindowAndTheOpenBrowserInOrder)
{
    // The window holds the focus first; Tab then reads it as a page: the preset name, the
    // panels from the left, each top to bottom and left to right, a link between the two
    // knobs it links; and round again.
    ed().grabKeyboardFocus();
    Events windowOrder;

    for (int i = 0; i < 20; ++i)
        windowOrder.push_back (tab());

    EXPECT_EQ (windowOrder, (Events { "presetNameButton", "undoButton", "redoButton", "slotButton", "copySlotButton", "zoomButton", "preFilterSwitch", "postFilterSwitch", "jitterKnob",
                                      "resamplerLinkSwitch", "sampleRateKnob", "rateDepthLinkSwitch", "bitDepthKnob",
                                      "bitcrusherLinkSwitch", "saturationKnob", "inputKnob", "outputKnob", "mixKnob",
                                      "powerSwitch", "presetNameButton" }));

    // Return opens the browser with the focus on the current preset, and the browser keeps
    // Tab to itself: its header buttons (Save, disabled for a factory preset, is skipped), the
    // categories, then the presets with their delete buttons.
    pressKey (view().revealButton, juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), view().presetList.getItems()[0]);

    view().selectCategory (2);
    view().panel.saveAsButton.grabKeyboardFocus();
    Events browserOrder;

    for (int i = 0; i < 11; ++i)
        browserOrder.push_back (tab());

    EXPECT_EQ (browserOrder, (Events { "Load...", "Export...", "General", "Drums", "Mine", "User Presets", "Tape",
                                       "Delete preset", "Dust", "Delete preset", "Save as..." }));

    // Escape gives the focus back to the preset-name button.
    pressKey (*view().presetList.getItems()[1], juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (browserState(), "closed");
    EXPECT_TRUE (view().revealButton.hasKeyboardFocus (false));
}

TEST_F (KeyboardAccess, EachKeyOrAssistiveStepIsOneHostGesture)
{
    enum class Via
    {
        key,
        press,
        toggle,
        setValue,
        setText
    };

    struct Case
    {
        const char* what;
        const char* id;
        int index;
        float start;
        Via via;
        juce::KeyPress key;
        float expected;
        int linkOn = -1;
        double number = 0.0;
        const char* text = "";
    };

    const auto shift = juce::ModifierKeys::shiftModifier;
    using K = juce::KeyPress;

    const Case cases[] = {
        { "up steps a knob by a hundredth", "inputKnob", kInputGain, 0.5f, Via::key, K (K::upKey), 0.51f },
        { "right steps it up too", "inputKnob", kInputGain, 0.5f, Via::key, K (K::rightKey), 0.51f },
        { "down steps it down", "outputKnob", kOutputGain, 0.5f, Via::key, K (K::downKey), 0.49f },
        { "left steps it down too", "outputKnob", kOutputGain, 0.5f, Via::key, K (K::leftKey), 0.49f },
        { "shift makes the step fine", "mixKnob", kMix, 0.5f, Via::key, K (K::upKey, shift, 0), 0.501f },
        { "page up steps coarsely", "saturationKnob", kSaturation, 0.5f, Via::key, K (K::pageUpKey), 0.6f },
        { "page down steps coarsely down", "jitterKnob", kJitter, 0.5f, Via::key, K (K::pageDownKey), 0.4f },
        { "home goes to the bottom", "bitDepthKnob", kBitDepth, 0.5f, Via::key, K (K::homeKey), 0.0f },
        { "end goes to the top", "sampleRateKnob", kSampleRate, 0.5f, Via::key, K (K::endKey), 1.0f },
        { "a step past the end is no gesture", "inputKnob", kInputGain, 1.0f, Via::key, K (K::upKey), 1.0f },
        { "a linked knob ignores keys", "sampleRateKnob", kSampleRate, 0.5f, Via::key, K (K::upKey), 0.5f, kRateDepthLink },
        { "a key the knob has no use for", "inputKnob", kInputGain, 0.5f, Via::key, K ('a'), 0.5f },
        { "space switches power off", "powerSwitch", kPower, 1.0f, Via::key, space, 0.0f },
        { "return switches a link on", "rateDepthLinkSwitch", kRateDepthLink, 0.0f, Via::key, returnKey, 1.0f },
        { "space steps a filter on", "preFilterSwitch", kLowPassPre, 0.5f, Via::key, space, 1.0f },
        { "after the last position the first", "postFilterSwitch", kLowPassPost, 1.0f, Via::key, returnKey, 0.0f },
        { "right selects the next position", "preFilterSwitch", kLowPassPre, 0.0f, Via::key, K (K::rightKey), 0.5f },
        { "left stops at the first position", "postFilterSwitch", kLowPassPost, 0.0f, Via::key, K (K::leftKey), 0.0f },
        { "a screen reader's press flips a switch", "bitcrusherLinkSwitch", kBitcrusherLink, 0.0f, Via::press, {}, 1.0f },
        { "its toggle flips it back", "powerSwitch", kPower, 1.0f, Via::toggle, {}, 0.0f },
        { "its press steps a filter", "postFilterSwitch", kLowPassPost, 0.0f, Via::press, {}, 0.5f },
        { "it sets a knob", "mixKnob", kMix, 0.5f, Via::setValue, {}, 0.25f, -1, 0.25 },
        { "a filter takes the nearest position", "preFilterSwitch", kLowPassPre, 0.0f, Via::setValue, {}, 1.0f, -1, 0.8 },
        { "it types a value in the unit it shows", "jitterKnob", kJitter, 0.0f, Via::setText, {}, 0.75f, -1, 0.0, "75" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        automate (kRateDepthLink, 0.0f);
        automate (c.index, c.start);

        if (c.linkOn >= 0)
            automate (c.linkOn, 1.0f);

        auto& target = control (c.id);
        auto* handler = target.getAccessibilityHandler();
        ASSERT_NE (handler, nullptr);

        HostSpy host (*processor);

        switch (c.via)
        {
            case Via::key:      pressKey (target, c.key); break;
            case Via::press:    handler->getActions().invoke (juce::AccessibilityActionType::press); break;
            case Via::toggle:   handler->getActions().invoke (juce::AccessibilityActionType::toggle); break;
            case Via::setValue: handler->getValueInterface()->setValue (c.number); break;
            case Via::setText:  handler->getValueInterface()->setValueAsString (c.text); break;
        }

        EXPECT_NEAR (parameter (c.index).getValue(), c.expected, 1.0e-6f);

        const auto index = juce::String (c.index);
        const auto oneGesture = Events { "gesture " + index + " begin", "value " + index, "gesture " + index + " end" };
        EXPECT_EQ (host.events, std::abs (c.expected - c.start) > 1.0e-6f ? oneGesture : Events {});
    }
}

TEST_F (KeyboardAccess, ScreenReadersHearTheNameValueAndRoleOfEveryControl)
{
    using Role = juce::AccessibilityRole;

    struct Case
    {
        const char* id;
        int index;
        float value;
        const char* title;
        const char* text;
        Role role;
    };

    // The value texts are those a host shows.
    const Case cases[] = {
        { "inputKnob", kInputGain, 0.75f, "Input Gain", "12.0 dB", Role::slider },
        { "outputKnob", kOutputGain, 0.5f, "Output Gain", "0.00 dB", Role::slider },
        { "mixKnob", kMix, 0.35f, "Mix", "35%", Role::slider },
        { "powerSwitch", kPower, 1.0f, "Power", "100%", Role::toggleButton },
        { "bitDepthKnob", kBitDepth, 1.0f, "Bit Depth", "24.0 bits", Role::slider },
        { "saturationKnob", kSaturation, 0.2f, "Saturation", "20%", Role::slider },
        { "sampleRateKnob", kSampleRate, 1.0f, "Sample Rate", "96000 Hz", Role::slider },
        { "jitterKnob", kJitter, 0.0f, "Jitter", "0%", Role::slider },
        { "preFilterSwitch", kLowPassPre, 0.5f, "LP (pre)", "Mild", Role::slider },
        { "postFilterSwitch", kLowPassPost, 1.0f, "LP (post)", "Strong", Role::slider },
        { "resamplerLinkSwitch", kResamplerLink, 0.0f, "Resampler Lnk", "Off", Role::toggleButton },
        { "bitcrusherLinkSwitch", kBitcrusherLink, 0.0f, "Bitcrusher Lnk", "Off", Role::toggleButton },
        { "rateDepthLinkSwitch", kRateDepthLink, 0.0f, "RES BC lnk", "Off", Role::toggleButton },
    };

    for (const auto& c : cases)
        automate (c.index, c.value);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto* handler = control (c.id).getAccessibilityHandler();
        ASSERT_NE (handler, nullptr);
        EXPECT_EQ (handler->getTitle(), c.title);
        EXPECT_EQ (handler->getRole(), c.role);
        ASSERT_NE (handler->getValueInterface(), nullptr);
        EXPECT_EQ (handler->getValueInterface()->getCurrentValueAsString(), c.text);
        EXPECT_DOUBLE_EQ (handler->getValueInterface()->getCurrentValue(), (double) c.value);
        EXPECT_EQ (handler->getCurrentState().isChecked(), c.role == Role::toggleButton && c.value > 0.5f);
    }

    // A linked knob reads as the value it shows and cannot be set.
    automate (kRateDepthLink, 1.0f);
    EXPECT_TRUE (control ("sampleRateKnob").getAccessibilityHandler()->getValueInterface()->isReadOnly());
    EXPECT_FALSE (control ("inputKnob").getAccessibilityHandler()->getValueInterface()->isReadOnly());

    // The preset-name button (the values now differ from the preset's) and the browser.
    auto* name = view().revealButton.getAccessibilityHandler();
    EXPECT_EQ (name->getTitle(), "Preset");
    EXPECT_EQ (name->getRole(), Role::button);
    EXPECT_EQ (name->getValueInterface()->getCurrentValueAsString(), "Default (modified)");

    // The buttons beside it; the A/B button reads the active slot.
    const std::pair<const char*, const char*> historyButtons[] {
        { "undoButton", "Undo" }, { "redoButton", "Redo" }, { "slotButton", "A/B" }, { "copySlotButton", "Copy A to B" }
    };

    for (const auto& [id, title] : historyButtons)
    {
        auto* handler = childOf<juce::Component> (ed(), id).getAccessibilityHandler();
        ASSERT_NE (handler, nullptr) << id;
        EXPECT_EQ (handler->getTitle(), title);
        EXPECT_EQ (handler->getRole(), Role::button);
        EXPECT_NE (handler->getActions().contains (juce::AccessibilityActionType::press), false) << id;
    }

    auto* slot = childOf<juce::Component> (ed(), "slotButton").getAccessibilityHandler();
    EXPECT_EQ (slot->getValueInterface()->getCurrentValueAsString(), "A");
    slot->getActions().invoke (juce::AccessibilityActionType::press);
    EXPECT_EQ (slot->getValueInterface()->getCurrentValueAsString(), "B");
    EXPECT_EQ (childOf<juce::Component> (ed(), "copySlotButton").getTitle(), "Copy B to A");

    view().revealClicked();
    view().selectCategory (2);
    auto* saveAs = view().panel.saveAsButton.getAccessibilityHandler();
    EXPECT_EQ (saveAs->getTitle(), "Save as...");
    EXPECT_EQ (saveAs->getRole(), Role::button);

    view().selectCategory (0);
    auto* row = view().presetList.getItems()[0]->getAccessibilityHandler();
    EXPECT_EQ (row->getTitle(), "Default");
    EXPECT_EQ (row->getRole(), Role::listItem);
    EXPECT_TRUE (row->getCurrentState().isSelected());
    EXPECT_FALSE (view().presetList.getItems()[1]->getAccessibilityHandler()->getCurrentState().isSelected());
    view().backgroundClicked();

    // The zoom button and its list: a row's press picks its level, which the button then reads.
    auto* zoom = zoomButton().getAccessibilityHandler();
    EXPECT_EQ (zoom->getTitle(), "Zoom");
    EXPECT_EQ (zoom->getRole(), Role::button);
    EXPECT_EQ (zoom->getValueInterface()->getCurrentValueAsString(), "100%");

    zoom->getActions().invoke (juce::AccessibilityActionType::press);
    ASSERT_TRUE (zoomListIsOpen());
    auto& list = childOf<OVWindowZoom> (ed(), "windowZoom");
    auto* level = list.getChildComponent (3)->getAccessibilityHandler();
    EXPECT_EQ (level->getTitle(), "150%");
    EXPECT_EQ (level->getRole(), Role::listItem);
    EXPECT_FALSE (level->getCurrentState().isSelected());
    EXPECT_TRUE (list.getChildComponent (1)->getAccessibilityHandler()->getCurrentState().isSelected());

    level->getActions().invoke (juce::AccessibilityActionType::press);
    EXPECT_FALSE (zoomListIsOpen());
    EXPECT_TRUE (level->getCurrentState().isSelected());
    EXPECT_EQ (storedZoom(), "150");
    EXPECT_EQ (zoom->getValueInterface()->getCurrentValueAsString(), "150%");
}

TEST_F (KeyboardAccess, TheBrowserOpensLoadsAndClosesFromTheKeyboard)
{
    EXPECT_TRUE (pressKey (view().revealButton, returnKey));
    EXPECT_EQ (browserState(), "open");

    // Return on a preset's row loads it as a click does; the browser stays open.
    pressKey (*view().presetList.getItems()[1], returnKey);
    pumpMessages();
    EXPECT_FLOAT_EQ (inputGain(), 0.2f);
    EXPECT_EQ (presetRows(), (juce::StringArray { "Default", "Warm*" }));
    EXPECT_EQ (browserState(), "open");

    // Escape first closes what lies over the lists, then the browser.
    pressKey (view().panel.saveAsButton, space);
    EXPECT_EQ (browserState(), "save-as");
    pressKey (view().panel.saveAsButton, escape);
    EXPECT_EQ (browserState(), "open");

    view().selectCategory (2);
    pressKey (view().presetList.getItems()[0]->deleteButton, returnKey);
    EXPECT_EQ (browserState(), "confirmation");
    pressKey (view().dialogue.cancelButton, escape);
    EXPECT_EQ (browserState(), "open");
    EXPECT_TRUE (bankFile ("Tape").existsAsFile());

    pressKey (*view().presetList.getItems()[0], escape);
    EXPECT_EQ (browserState(), "closed");

    // Nothing else in the window answers Escape.
    EXPECT_FALSE (pressKey (control ("inputKnob"), escape));
}

TEST_F (KeyboardAccess, TheZoomListOpensPicksAndClosesFromTheKeyboard)
{
    struct Step
    {
        const char* what;
        juce::KeyPress key;
        const char* focused;
        bool open;
        const char* stored;
        float scale;
    };

    using K = juce::KeyPress;
    const K up (K::upKey), down (K::downKey), tabKey (K::tabKey), backTab (K::tabKey, juce::ModifierKeys::shiftModifier, 0);

    // From the zoom button at 100 %, each key delivered to whatever has the focus.
    const Step steps[] = {
        { "space opens the list on the level in force", space, "100%", true, "", 1.0f },
        { "down moves to the next row", down, "125%", true, "", 1.0f },
        { "up moves back", up, "100%", true, "", 1.0f },
        { "up again to the first row", up, "75%", true, "", 1.0f },
        { "up stops at the first row", up, "75%", true, "", 1.0f },
        { "shift-tab stays in the list: round to the last row", backTab, "200%", true, "", 1.0f },
        { "tab stays in the list: round to the first row", tabKey, "75%", true, "", 1.0f },
        { "escape closes without a change, back on the button", escape, "zoomButton", false, "", 1.0f },
        { "return opens it again on the level in force", returnKey, "100%", true, "", 1.0f },
        { "return on the level in force changes nothing", returnKey, "100%", true, "", 1.0f },
        { "down to 125 %", down, "125%", true, "", 1.0f },
        { "down to 150 %", down, "150%", true, "", 1.0f },
        { "return picks it as a click does: stored at once, applied, closed", returnKey, "zoomButton", false, "150", 1.5f },
        { "space opens on the new level", space, "150%", true, "150", 1.5f },
        { "down to the last row", down, "175%", true, "150", 1.5f },
        { "down again", down, "200%", true, "150", 1.5f },
        { "down stops at the last row", down, "200%", true, "150", 1.5f },
        { "space picks too", space, "zoomButton", false, "200", 2.0f },
    };

    zoomButton().grabKeyboardFocus();

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        ASSERT_EQ (press (step.key), step.focused);
        EXPECT_EQ (zoomListIsOpen(), step.open);
        EXPECT_EQ (storedZoom(), step.stored);
        EXPECT_EQ (ed().getRequestedZoom(), step.scale);

        // The keyboard's outline on the button or row that has the focus.
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        const auto edge = paintOf (*focused).getPixelAt (0, focused->getHeight() / 2);
        EXPECT_LT (std::abs (edge.getRed() - FocusMark::colour.getRed()) + std::abs (edge.getGreen() - FocusMark::colour.getGreen())
                       + std::abs (edge.getBlue() - FocusMark::colour.getBlue()),
                   60);
    }
}

TEST_F (KeyboardAccess, AKeyStepShowsTheReadoutForAMomentAsADragDoes)
{
    // Each step of a knob from the keys shows the read-out where a drag shows it, with the new
    // value; keys have no release, so it fades out by itself after a moment.
    auto& readout = childOf<OVChangeView> (ed(), "valueReadout");
    auto& input = control ("inputKnob");
    automate (kInputGain, 0.4223f);
    ASSERT_FALSE (readout.isActive());

    ASSERT_TRUE (pressKey (input, juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (readout.getText(), juce::String ("-3.25 dB"));
    EXPECT_EQ (readout.getBounds(), juce::Rectangle<int> (504, 79, 42, 14));
    EXPECT_TRUE (readout.isActive());
    EXPECT_TRUE (pumpUntil ([&] { return readout.getFade() == 1.0f; }));
    EXPECT_TRUE (pumpUntil ([&] { return readout.getFade() == 0.0f; }));
    EXPECT_FALSE (readout.isActive());

    // A press within the moment holds the read-out until its release, as any drag does.
    ASSERT_TRUE (pressKey (input, juce::KeyPress (juce::KeyPress::downKey)));
    input.mouseDown (mouseAt (input, { 46.0f, 40.0f }, juce::ModifierKeys::leftButtonModifier));

    for (int i = 0; i < 2 * GritwellAudioProcessorEditor::keyReadoutMilliseconds / GritwellAudioProcessorEditor::tickMilliseconds; ++i)
        ed().timerCallback();

    EXPECT_TRUE (readout.isActive());
    input.mouseUp (mouseAt (input, { 46.0f, 40.0f }));
    EXPECT_FALSE (readout.isActive());
}
