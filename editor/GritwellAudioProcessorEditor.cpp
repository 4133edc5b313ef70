/*
 * Builds the plug-in window: a canvas kept at layout units and scaled by a transform holds image
 * knobs, switches, history buttons, a waveform display, level meters and the preset browser. Every
 * control reads and writes its parameter through this editor as its callback. The constructor
 * wires each control to a parameter index, fixes stacking and tab order, and applies the stored
 * zoom; fitCanvas then picks the shown zoom, and chooseArtwork reloads images and lays out again
 * only when the pixel density class changes. A timer pulls parameter values, waveform inputs,
 * meter data and history state into the view, while edits go out through controlValueChanged and
 * the gesture calls. The shared controls vector is what every refresh, gesture-close and artwork
 * change walks.
 */
#include "editor/GritwellAudioProcessorEditor.h"
#include "editor/EditorLayout.h"
#include "viewcommon/EditorDisplayScale.h"
#include "viewcommon/FocusMark.h"
#include "params/ValueText.h"
#include "viewcommon/BrowserFonts.h"
#include "plugin/GritwellAudioProcessor.h"
#include "params/ParameterRules.h"

#include <cmath>
#include <cstring>

namespace
{
// Maps a KnobKind cast to int onto its cap image name; the array follows the enum order orange,
// yellow, big, so the index must be 0 to 2 and the two lists must be reordered together.
const char* capImageFor (int kindIndex)
{
    static const char* const names[] { "small_knob_orange", "small_knob_yellow", "big_knob" };
    return names[kindIndex];
}
} // namespace

GritwellAudioProcessorEditor::Canvas::Canvas (GritwellAudioProcessorEditor& e) : editor (e)
{
    // It takes the focus when the host gives the window the keyboard, or a click lands on its
    // background, so no control is focused until the user tabs to one or clicks it.
    setWantsKeyboardFocus (true);
    // As a keyboard focus container, traversal from the canvas runs over its own children, in the
    // explicit order setFocusOrder gives them.
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
}

bool GritwellAudioProcessorEditor::Canvas::keyPressed (const juce::KeyPress& key)
{
    // Only a Tab that arrives while the canvas itself holds the focus (a child focused does not
    // count) is handled here; once a control has the focus, Tab is left to the normal traversal.
    if (! key.isKeyCode (juce::KeyPress::tabKey) || ! hasKeyboardFocus (false))
        return false;

    // The traverser lists the focusable children sorted by their explicit focus order, so front
    // and back are the first and last entries of setFocusOrder's list.
    const auto order = createKeyboardFocusTraverser()->getAllComponents (this);

    if (order.empty())
        return false;

    FocusMark::keyPressed (*this);
    FocusMark::moveTo (*(key.getModifiers().isShiftDown() ? order.back() : order.front()));
    return true;
}

GritwellAudioProcessorEditor::GritwellAudioProcessorEditor (GritwellAudioProcessor& p)
    : AudioProcessorEditor (p),
      processor (p),
      presetController (*this, p.getPresetLibrary(), makePresetButtonStyle())
{
    // The canvas bounds stay at layout units at every zoom; fitCanvas changes only its transform,
    // so every child can be placed in those units.
    canvas.setBounds (0, 0, EditorLayout::width, EditorLayout::height);
    canvas.setComponentID ("canvas");
    addAndMakeVisible (canvas);
    tooltips.setComponentID ("tooltips");

    // Starts fully transparent and lets clicks through, so the read-out never blocks the control
    // it floats over.
    valueReadout.setAlpha (0.0f);
    valueReadout.setInterceptsMouseClicks (false, false);
    valueReadout.setComponentID ("valueReadout");

    levelMeters.setComponentID ("levelMeters");

    auto& browser = presetController.getView();
    browser.setComponentID ("presetBrowser");
    browser.background.setComponentID ("presetBrowserBackground");
    browser.revealButton.setComponentID ("presetNameButton");

    // Registered before any control exists and removed in the destructor, after the timer has
    // stopped.
    processor.addChangeListener (this);

    // Seeded now so the first paint uses current inputs; after this, the tick repaints only when
    // setInputs returns true.
    waveDisplay.setInputs (processor.getEffectiveValue (kSaturation), processor.getEffectiveValue (kBitDepth));
    waveDisplay.setComponentID ("waveDisplay");
    canvas.addAndMakeVisible (waveDisplay);

    // Creation order is stacking order, lowest first.
    addKnob (inputKnob, "inputKnob", kInputGain, "input_bg", KnobKind::orange);
    addKnob (outputKnob, "outputKnob", kOutputGain, "output_bg", KnobKind::orange);
    addKnob (mixKnob, "mixKnob", kMix, "mix_bg", KnobKind::orange);
    addToggle (powerSwitch, "powerSwitch", kPower, "power_btn_on", "power_btn_off");
    addKnob (bitDepthKnob, "bitDepthKnob", kBitDepth, "bit_depth", KnobKind::big);
    addKnob (saturationKnob, "saturationKnob", kSaturation, "saturation_bg", KnobKind::yellow);
    addKnob (sampleRateKnob, "sampleRateKnob", kSampleRate, "sample_rate_bg", KnobKind::big);
    addKnob (jitterKnob, "jitterKnob", kJitter, "jitter_bg", KnobKind::yellow);
    addThreeSwitch (preFilterSwitch, "preFilterSwitch", "pre_filter_label", kLowPassPre);
    addThreeSwitch (postFilterSwitch, "postFilterSwitch", "post_filter_label", kLowPassPost);
    addToggle (resamplerLinkSwitch, "resamplerLinkSwitch", kResamplerLink, "parameter_link_on", "parameter_link_off");
    addToggle (bitcrusherLinkSwitch, "bitcrusherLinkSwitch", kBitcrusherLink, "parameter_link_on", "parameter_link_off");
    addToggle (rateDepthLinkSwitch, "rateDepthLinkSwitch", kRateDepthLink, "parameter_link_on", "parameter_link_off");

    // Run after every control exists, because applyLink reads each knob's disabled state and
    // getDisplayValue.
    updateLinkedKnobs();

    browser.selectCategory (processor.getPresetLibrary().getCurrent().categoryIndex);
    canvas.addAndMakeVisible (browser.revealButton);

    addHistoryButton (undoButton, "undoButton", "Undo", "undo", [this] { undo(); });
    addHistoryButton (redoButton, "redoButton", "Redo", "redo", [this] { redo(); });
    addHistoryButton (slotButton, "slotButton", "A/B", "slot_a", [this] { switchSlot(); });
    addHistoryButton (copySlotButton, "copySlotButton", "Copy A to B", "copy_slot", [this] { copyToOtherSlot(); });
    // The A/B button's value text follows the active slot each time it is asked.
    slotButton.valueText = [this] { return processor.getEditHistory().getActiveSlot() == EditHistory::Slot::a ? "A" : "B"; };
    // Sets the initial undo and redo availability, the slot image and the name plate's mark.
    refreshHistoryButtons();

    // The zoom button goes above the preset-name button; the stored zoom is applied before the
    // window is first shown.
    windowZoom.init (&canvas, &processor.getGlobalSettings());
    windowZoom.onScaleChanged = [this] (float zoom) { applyZoom (zoom); };

    canvas.addAndMakeVisible (valueReadout);
    canvas.addAndMakeVisible (levelMeters);

    // artworkScale is still 0 here, so the chooseArtwork run inside fitCanvas always loads the
    // images and lays out the canvas the first time.
    applyZoom (windowZoom.getCurrentScale());

    // Run last, once every component in the tab order exists.
    setFocusOrder();

    startTimer (tickMilliseconds);
}

GritwellAudioProcessorEditor::~GritwellAudioProcessorEditor()
{
    // Stopped first so no tick can run while members are torn down.
    stopTimer();

    // A wheel burst still open ends with the window, so the host sees its gesture close.
    for (auto* control : controls)
        control->endPendingGesture();

    processor.removeChangeListener (this);
}

//==============================================================================
void GritwellAudioProcessorEditor::addControl (EComponent& control, const char* name, int index)
{
    control.setComponentID (name);
    // The title is the parameter's name, cut to 64 characters.
    control.setTitle (parameterAt (index).getName (64));
    // Push order is creation order, and so the order of every per-tick refresh and every gesture
    // close.
    controls.push_back (&control);
    canvas.addAndMakeVisible (control);
    // The initial position is the parameter's normalised value.
    control.setValue (parameterAt (index).getValue(), true);
}

void GritwellAudioProcessorEditor::addKnob (OVImageKnob& knob, const char* name, int index,
                                            const char* backgroundImageName, KnobKind kind)
{
    knob.initialise (index, capImageFor ((int) kind), backgroundImageName, this);
    knob.setRaisedPivot (kind == KnobKind::yellow);
    addControl (knob, name, index);
}

void GritwellAudioProcessorEditor::addToggle (OVSwitchImage& toggle, const char* name, int index,
                                              const char* onImageName, const char* offImageName)
{
    toggle.setParameterIndex (index);
    toggle.setCallback (this);
    toggle.setImages (onImageName, offImageName);
    addControl (toggle, name, index);
}

void GritwellAudioProcessorEditor::addThreeSwitch (ThreeSwitch& threeSwitch, const char* name,
                                                   const char* labelImageName, int index)
{
    threeSwitch.setCallback (this);
    threeSwitch.setParameterIndex (index);
    threeSwitch.setImages (labelImageName);
    addControl (threeSwitch, name, index);
}

void GritwellAudioProcessorEditor::setFocusOrder()
{
    // Tab reads the window as a page: the preset name and the buttons beside it (undo, redo,
    // A/B, copy), the zoom button, then each panel from
    // the left, top to bottom and left to right; each link sits between the two knobs it links.
    juce::Component* const order[] { &presetController.getView().revealButton,
                                     &undoButton, &redoButton, &slotButton, &copySlotButton, &windowZoom.getZoomButton(),
                                     &preFilterSwitch, &postFilterSwitch,
                                     &jitterKnob, &resamplerLinkSwitch, &sampleRateKnob, &rateDepthLinkSwitch,
                                     &bitDepthKnob, &bitcrusherLinkSwitch, &saturationKnob,
                                     &inputKnob, &outputKnob, &mixKnob, &powerSwitch };

    // Pre-incremented so numbering starts at 1; JUCE treats an explicit focus order of 0 as having
    // none.
    int position = 0;

    for (auto* component : order)
        component->setExplicitFocusOrder (++position);
}

juce::AudioProcessorParameter& GritwellAudioProcessorEditor::parameterAt (int index) const
{
    // An unchecked index into the processor's parameter array; the k constants used across this
    // editor must match that array's order.
    return *processor.getParameters()[index];
}

//==============================================================================
void GritwellAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Only where the host gave more room than the canvas at its zoom takes.
    g.fillAll (juce::Colours::black);
}

void GritwellAudioProcessorEditor::resized()
{
    // Every size change, from applyZoom or from the host, goes through the same fitting.
    fitCanvas();
}

bool GritwellAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    // Tab is refused here so it reaches the canvas and JUCE's focus traversal.
    if (key.isKeyCode (juce::KeyPress::tabKey))
        return false;

    using Key = juce::KeyPress;
    // JUCE's command modifier is Cmd on macOS and Ctrl elsewhere, so these shortcuts follow the
    // platform.
    const auto command = juce::ModifierKeys::commandModifier;

    // Taken even when there is nothing to undo: the host's own undo must not act instead.
    if (key == Key ('z', command, 0))
    {
        undo();
        return true;
    }

    if (key == Key ('z', command | juce::ModifierKeys::shiftModifier, 0) || key == Key ('y', command, 0))
    {
        redo();
        return true;
    }

    // Any other key goes to hostKeys, and its answer decides whether the key counts as used.
    return hostKeys.forward (*this, key);
}

void GritwellAudioProcessorEditor::parentSizeChanged()
{
    // A host window can shrink or grow without this component's own size changing, so the room is
    // measured again here.
    fitCanvas();
}

void GritwellAudioProcessorEditor::setScaleFactor (float newScale)
{
    AudioProcessorEditor::setScaleFactor (newScale);
    // Kept apart from the zoom: the artwork's scale is the shown zoom times this.
    hostScale = newScale;
    chooseArtwork();
}

void GritwellAudioProcessorEditor::applyZoom (float zoom)
{
    requestedZoom = zoom;
    // With a 700 by 300 layout, zoom 1.5 asks for 1050 by 450; the host may grant less, which
    // fitCanvas then handles.
    setSize (juce::roundToInt ((float) EditorLayout::width * zoom), juce::roundToInt ((float) EditorLayout::height * zoom));

    // Unchanged size (the same zoom again, or a host that set it already): fit all the same.
    fitCanvas();
}

void GritwellAudioProcessorEditor::fitCanvas()
{
    // Scaling the canvas can make a host resize its window, and that calls back in here.
    if (fitting)
        return;

    // The guard resets to false when the scope ends, so a later resize fits again.
    const juce::ScopedValueSetter<bool> scope (fitting, true);

    // The room is the window's own size, cut by the host's window that holds it.
    auto room = getLocalBounds();

    // The parent's bounds are mapped into this component's coordinates before the intersection; a
    // parent with empty bounds is ignored.
    if (auto* parent = getParentComponent(); parent != nullptr && ! parent->getLocalBounds().isEmpty())
        room = room.getIntersection (getLocalArea (parent, parent->getLocalBounds()));

    const auto wanted = juce::Rectangle<int> (juce::roundToInt ((float) EditorLayout::width * requestedZoom),
                                              juce::roundToInt ((float) EditorLayout::height * requestedZoom));

    // An empty room keeps the requested zoom. Example with a 700 by 300 layout: requested 2.0
    // wants 1400 by 600; a 1000 by 500 room does not fit it, so the shown zoom is min(1000/700,
    // 500/300) = min(1.43, 1.67) = 1.43.
    if (room.isEmpty() || (room.getWidth() >= wanted.getWidth() && room.getHeight() >= wanted.getHeight()))
        shownZoom = requestedZoom;
    else
        shownZoom = juce::jmin ((float) room.getWidth() / (float) EditorLayout::width, (float) room.getHeight() / (float) EditorLayout::height);

    // Only the transform scales; the canvas bounds and its children's bounds stay in units.
    canvas.setTransform (juce::AffineTransform::scale (shownZoom));
    chooseArtwork();
    repaint();
}

void GritwellAudioProcessorEditor::chooseArtwork()
{
    const auto newScale = getArtworkScale (shownZoom * hostScale);
    // A change counts only when the new scale falls in the other density class, or when nothing
    // has been loaded yet (artworkScale of 0); smaller moves store the scale but keep the loaded
    // images.
    const auto changesDensity = artworkScale <= 0.0f || needsHighDensityArtwork (newScale) != needsHighDensityArtwork (artworkScale);
    artworkScale = newScale;

    if (! changesDensity)
        return;

    // Every control, then each history button, receives the new scale before the images below are
    // reloaded.
    for (auto* control : controls)
        control->setArtworkScale (artworkScale);

    for (auto* button : { &undoButton, &redoButton, &slotButton, &copySlotButton })
        button->setArtworkScale (artworkScale);

    waveDisplay.setImages (loadEditorImage ("monitor", artworkScale), loadEditorImage ("ostrov", artworkScale),
                           loadEditorImage ("broken_glass", artworkScale));
    levelMeters.setChannelLabelImage (loadEditorImage ("left_right", artworkScale));
    backgroundImage = loadEditorImage ("big_bg", artworkScale);
    masterLabelImage = loadEditorImage ("master", artworkScale);
    titleImage = loadEditorImage ("gritwell", artworkScale);
    powerLabelImage = loadEditorImage ("power", artworkScale);

    // Two knobs sit differently on the 2x artwork.
    layOutCanvas();
    canvas.repaint();
}

void GritwellAudioProcessorEditor::paintCanvas (juce::Graphics& g)
{
    // The background is stretched to the canvas in each axis: a 1400 by 600 image on a 700 by 300
    // layout draws at a scale of 0.5.
    if (backgroundImage.isValid())
        g.drawImageTransformed (backgroundImage,
                                juce::AffineTransform::scale ((float) EditorLayout::width / (float) backgroundImage.getWidth(),
                                                              (float) EditorLayout::height / (float) backgroundImage.getHeight()));

    // A faint translucent white tint over the two panel areas.
    g.setColour (juce::Colour (0x08ffffff));
    g.fillRect (EditorLayout::resamplerAndCrusherPanels.toFloat());
    g.fillRect (EditorLayout::masterPanel.toFloat());

    // The tint's alpha would otherwise carry over to the images, which draw at the current
    // opacity.
    g.setOpacity (1.0f);

    // Invalid images, not yet loaded or failed to load, are skipped rather than drawn.
    const auto drawInto = [&g] (const juce::Image& image, const EditorLayout::Area& area)
    {
        if (image.isValid())
            g.drawImage (image, area.toFloat());
    };

    drawInto (titleImage, EditorLayout::title);
    drawInto (masterLabelImage, EditorLayout::masterLabel);
    drawInto (powerLabelImage, EditorLayout::powerLabel);
}

void GritwellAudioProcessorEditor::layOutCanvas()
{
    // Only the mix and jitter knob positions take this flag; every other area is fixed.
    const auto highDensity = needsHighDensityArtwork (artworkScale);

    // Runs from the canvas's resized and from chooseArtwork; every bound is in canvas units.
    levelMeters.setBounds (EditorLayout::levelMeters.toInt());

    inputKnob.setBounds (EditorLayout::inputKnob.toInt());
    outputKnob.setBounds (EditorLayout::outputKnob.toInt());
    mixKnob.setBounds (EditorLayout::mixKnob (highDensity).toInt());
    powerSwitch.setBounds (EditorLayout::powerSwitch.toInt());

    waveDisplay.setBounds (EditorLayout::waveDisplay.toInt());
    bitDepthKnob.setBounds (EditorLayout::bitDepthKnob.toInt());
    saturationKnob.setBounds (EditorLayout::saturationKnob.toInt());
    bitcrusherLinkSwitch.setBounds (EditorLayout::bitcrusherLinkSwitch.toInt());

    preFilterSwitch.setBounds (EditorLayout::preFilterSwitch.toInt());
    postFilterSwitch.setBounds (EditorLayout::postFilterSwitch.toInt());
    jitterKnob.setBounds (EditorLayout::jitterKnob (highDensity).toInt());
    resamplerLinkSwitch.setBounds (EditorLayout::resamplerLinkSwitch.toInt());
    sampleRateKnob.setBounds (EditorLayout::sampleRateKnob.toInt());
    rateDepthLinkSwitch.setBounds (EditorLayout::rateDepthLinkSwitch.toInt());

    auto& browser = presetController.getView();
    browser.revealButton.setBounds (EditorLayout::presetNamePlate.toInt());
    undoButton.setBounds (EditorLayout::undoButton.toInt());
    redoButton.setBounds (EditorLayout::redoButton.toInt());
    slotButton.setBounds (EditorLayout::slotButton.toInt());
    copySlotButton.setBounds (EditorLayout::copySlotButton.toInt());
    // Set while closed too: opening adds the browser at these bounds.
    browser.setBounds (EditorLayout::presetBrowser.toInt());

    windowZoom.getZoomButton().setBounds (EditorLayout::zoomButton.toInt());
    // The zoom button and its list take separate areas.
    windowZoom.setBounds (EditorLayout::zoomList.toInt());
}

//==============================================================================
void GritwellAudioProcessorEditor::timerCallback()
{
    // Each tick re-reads every parameter, so host automation, undo and state loads reach the
    // controls.
    for (auto* control : controls)
        control->refreshFromParameter (false);

    if (waveDisplay.setInputs (processor.getEffectiveValue (kSaturation), processor.getEffectiveValue (kBitDepth)))
        waveDisplay.repaint();

    // Counts down only while a key step is pending: 1000 / 16 gives 62 ticks, about 992 ms, then
    // the read-out is told to fade.
    if (keyReadoutTicksLeft > 0 && --keyReadoutTicksLeft == 0)
        valueReadout.setActive (false);

    // The fade steps every tick, whether the read-out is fading in or out.
    valueReadout.stepFade();

    // The meters read the processor's feed for as many channels as it outputs.
    levelMeters.collectFrom (processor.meterFeed, processor.getTotalNumOutputChannels());

    // Also catches history and preset changes made outside this window, such as through the host.
    refreshHistoryButtons();
}

void GritwellAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    presetController.getView().selectCategory (processor.getPresetLibrary().getCurrent().categoryIndex);
    updateLinkedKnobs();
}

void GritwellAudioProcessorEditor::applyLink (OVImageKnob& knob, bool linked)
{
    // No-op when the knob already matches, so the repeated calls from the change listener and
    // history changes do not keep resetting its value.
    if (knob.isDisabled() == linked)
        return;

    // Disabled before the value is read, because getDisplayValue for the sample-rate knob picks
    // its curve from isDisabled.
    knob.setDisabled (linked);
    knob.setValue (getDisplayValue (knob.getParameterIndex()), true);
}

void GritwellAudioProcessorEditor::updateLinkedKnobs()
{
    // Each link switch's stored value decides whether its knob is linked.
    applyLink (sampleRateKnob, ParameterRules::isSwitchOn (parameterAt (kRateDepthLink).getValue()));
    applyLink (jitterKnob, ParameterRules::isSwitchOn (parameterAt (kResamplerLink).getValue()));
    applyLink (saturationKnob, ParameterRules::isSwitchOn (parameterAt (kBitcrusherLink).getValue()));
}

//==============================================================================
void GritwellAudioProcessorEditor::controlValueChanged (EComponent*, int index, float value)
{
    auto& parameter = parameterAt (index);
    // The host is told of every change made from the window.
    parameter.setValueNotifyingHost (value);

    // Bit Depth and Sample Rate read back what the parameter stored (clamped to its range).
    const auto shown = index == kBitDepth || index == kSampleRate ? parameter.getValue() : value;
    valueReadout.setText (formatValueText (index, shown));
    valueReadout.repaint();

    // Only used for the three link switches below; for other indexes the result is ignored.
    const auto linked = ParameterRules::isSwitchOn (value);

    if (index == kRateDepthLink)
        applyLink (sampleRateKnob, linked);
    else if (index == kResamplerLink)
        applyLink (jitterKnob, linked);
    else if (index == kBitcrusherLink)
        applyLink (saturationKnob, linked);
}

// Hover needs no handling in this window.
void GritwellAudioProcessorEditor::controlEntered (EComponent*, int) {}
void GritwellAudioProcessorEditor::controlExited (EComponent*, int) {}

void GritwellAudioProcessorEditor::controlPressed (EComponent* control, int index, juce::Point<float>)
{
    // A drag holds the read-out until its release, whatever a key step before it asked.
    keyReadoutTicksLeft = 0;
    showReadout (*control, index);
}

void GritwellAudioProcessorEditor::controlReleased (EComponent*, int)
{
    // The read-out fades from here by stepFade on the ticks.
    valueReadout.setActive (false);
}

void GritwellAudioProcessorEditor::controlStepped (EComponent* control, int index)
{
    // Keys have no release: each step holds the read-out a moment, so a held key keeps it.
    showReadout (*control, index);
    // Restarts the countdown on every step: 1000 / 16 = 62 ticks.
    keyReadoutTicksLeft = keyReadoutMilliseconds / tickMilliseconds;
}

void GritwellAudioProcessorEditor::showReadout (EComponent& control, int index)
{
    // The unit string picks one of three read-out widths: "dB", "Hz", or any other.
    const auto unit = parameterSpecs[(size_t) index].unit;
    const auto width = std::strcmp (unit, "dB") == 0   ? EditorLayout::readoutWidthDb
                       : std::strcmp (unit, "Hz") == 0 ? EditorLayout::readoutWidthHz
                                                       : EditorLayout::readoutWidthOther;
    const auto bounds = control.getBoundsInParent();

    // Centred above the control: a control at x 100 and width 40 with a 60 wide read-out gives 100
    // + 20 - 30 = 90; the result is truncated to int.
    valueReadout.setBounds ((int) ((float) bounds.getX() + (float) bounds.getWidth() * 0.5f - (float) width / 2.0f),
                            bounds.getY() - EditorLayout::readoutHeight, width, EditorLayout::readoutHeight);
    // Shows the parameter's stored value, not the display value a linked knob may draw.
    valueReadout.setText (formatValueText (index, parameterAt (index).getValue()));
    valueReadout.repaint();
    valueReadout.setActive (true);
}

float GritwellAudioProcessorEditor::getDefaultValue (int index)
{
    // parameterSpecs is indexed like the parameter array.
    return parameterSpecs[(size_t) index].normalisedDefault();
}

float GritwellAudioProcessorEditor::getDisplayValue (int index)
{
    switch (index)
    {
        case kSaturation:
        case kJitter:
            // These two show the value the processor uses, which can differ from the stored one
            // while linked.
            return processor.getEffectiveValue (index);

        case kSampleRate:
            // Linked, the knob shows the derived rate on its own fifth-power scale.
            return sampleRateKnob.isDisabled() ? ParameterRules::valueForSampleRateCurve (processor.getEffectiveValue (kSampleRate))
                                               : parameterAt (kSampleRate).getValue();

        default:
            return parameterAt (index).getValue();
    }
}

juce::String GritwellAudioProcessorEditor::getValueText (int index, float value)
{
    // What a host shows for the parameter, so a screen reader hears the same.
    return parameterAt (index).getText (value, 64);
}

float GritwellAudioProcessorEditor::getValueForText (int index, const juce::String& text)
{
    // Text typed into a control is parsed by the parameter itself.
    return parameterAt (index).getValueForText (text);
}

void GritwellAudioProcessorEditor::beginGesture (EComponent*, int index)
{
    // The history opens before the host's gesture, and endGesture closes them in reverse order, so
    // the two nest.
    processor.getEditHistory().gestureStarted (index);
    parameterAt (index).beginChangeGesture();
}

void GritwellAudioProcessorEditor::endGesture (EComponent*, int index)
{
    parameterAt (index).endChangeGesture();
    processor.getEditHistory().gestureEnded (index);
}

//==============================================================================
void GritwellAudioProcessorEditor::addHistoryButton (IconButton& button, const char* name, const char* title,
                                                     const char* imageName, std::function<void()> onClick)
{
    button.setComponentID (name);
    button.setTitle (title);
    button.setImageName (imageName);
    button.onClick = std::move (onClick);
    canvas.addAndMakeVisible (button);
}

bool GritwellAudioProcessorEditor::undo()
{
    // Returns false, with nothing refreshed, when the history had nothing to undo.
    return changeByHistory ([this] { return processor.getEditHistory().undo(); });
}

bool GritwellAudioProcessorEditor::redo()
{
    return changeByHistory ([this] { return processor.getEditHistory().redo(); });
}

bool GritwellAudioProcessorEditor::switchSlot()
{
    return changeByHistory ([this] { return processor.getEditHistory().switchSlot(); });
}

void GritwellAudioProcessorEditor::copyToOtherSlot()
{
    // Not routed through changeByHistory: no gesture is closed and nothing is refreshed here; the
    // next tick's refreshHistoryButtons picks up the change.
    processor.getEditHistory().copyToOtherSlot();
}

bool GritwellAudioProcessorEditor::changeByHistory (const std::function<bool()>& change)
{
    // A wheel burst still open would hold the history's step open.
    for (auto* control : controls)
        control->endPendingGesture();

    const auto& library = processor.getPresetLibrary();
    // A copy, because presetAfter below is a reference to the library's current preset, which the
    // change may replace.
    const auto presetBefore = library.getCurrent();

    // When the change reports nothing done, the view is left as it is.
    if (! change())
        return false;

    const auto& presetAfter = library.getCurrent();

    // Validity, path or name differing counts as a new current preset; the browser then follows it
    // as after a state load.
    if (presetAfter.valid != presetBefore.valid || presetAfter.path != presetBefore.path || presetAfter.name != presetBefore.name)
        changeListenerCallback (&processor);

    // The history may have changed a link switch, so the linked knobs are checked again.
    updateLinkedKnobs();

    for (auto* control : controls)
        control->refreshFromParameter (false);

    refreshHistoryButtons();
    return true;
}

void GritwellAudioProcessorEditor::refreshHistoryButtons()
{
    const auto& history = processor.getEditHistory();
    // Read once; both the slot image and the copy button's title depend on it.
    const auto onA = history.getActiveSlot() == EditHistory::Slot::a;

    undoButton.setAvailable (history.canUndo());
    redoButton.setAvailable (history.canRedo());
    slotButton.setImageName (onA ? "slot_a" : "slot_b");
    copySlotButton.setTitle (onA ? "Copy A to B" : "Copy B to A");
    // The name plate's mark compares the current values with the loaded preset.
    presetController.getView().revealButton.setModified (processor.differsFromPreset());
}

//==============================================================================
PresetButtonStyle GritwellAudioProcessorEditor::makePresetButtonStyle()
{
    // A text-only name button: no arrow images and no image buttons.
    PresetButtonStyle style;
    style.font = BrowserFonts::ptMono();
    style.fontHeight = 14.0f;
    style.textColour = juce::Colour (0xffe5d4c0);
    style.dimTextColour = juce::Colour (0x7de5d4c0);
    style.arrowImageSize = { 0.0f, 0.0f };
    style.useImageButtons = false;
    return style;
}

std::unique_ptr<juce::MemoryBlock> GritwellAudioProcessorEditor::getPresetData()
{
    auto data = std::make_unique<juce::MemoryBlock>();
    // Written as preset state into a fresh block that the caller then owns.
    processor.writeState (*data, StateKind::preset);
    return data;
}

void GritwellAudioProcessorEditor::setPresetData (const void* data, int size)
{
    // The bytes are read back as preset state, the same kind getPresetData writes.
    processor.readState (data, size, StateKind::preset);
}

juce::Component* GritwellAudioProcessorEditor::getBrowserContainer()
{
    // The browser opens on the canvas, so it scales with the zoom like the controls.
    return &canvas;
}

void GritwellAudioProcessorEditor::presetLoadStarting()
{
    // Gestures are closed before the history hears of the load, so no open step spans it.
    for (auto* control : controls)
        control->endPendingGesture();

    processor.getEditHistory().presetLoadStarting();
}

void GritwellAudioProcessorEditor::presetLoadFinished()
{
    // The history is told first, then the buttons and the mark are read from its new state.
    processor.getEditHistory().presetLoadFinished();
    refreshHistoryButtons();
}

void GritwellAudioProcessorEditor::presetSaved (const void* data, int size)
{
    // The processor records the saved data first, so the name plate's mark is checked against it
    // at once.
    processor.notePresetSaved (data, size);
    refreshHistoryButtons();
}
