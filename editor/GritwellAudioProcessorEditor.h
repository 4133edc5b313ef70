#pragma once

#include "editor/BitCrusherWave.h"
#include "editor/HostKeyForwarder.h"
#include "editor/IconButton.h"
#include "editor/Meters.h"
#include "editor/OVChangeView.h"
#include "editor/OVImageKnob.h"
#include "editor/OVSwitchImage.h"
#include "editor/OVUICallback.h"
#include "editor/OVWindowZoom.h"
#include "editor/SharedReadoutFont.h"
#include "editor/ThreeSwitch.h"
#include "presetui/PresetManagerController.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class GritwellAudioProcessor;

/** The plug-in window: a canvas of 700 x 300 units (laid out by EditorLayout) holding the image controls over a textured
    background, drawn at the window zoom. The window asks its host for the canvas's size times
    the zoom; whatever size it is given (a host may refuse, or answer late), the canvas shows
    whole at the largest zoom that fits, never above the one picked, and returns to the picked
    zoom when the host grants the room. The artwork follows the zoom: the 2x images whenever
    the canvas meets more than one pixel per unit.

    It is the one OVUICallback every control reads and writes its parameter through, and one
    16 ms tick drives every periodic display update. It is also the preset controller's way to
    the processor, and its canvas is where the preset browser opens. */
class GritwellAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                           public PresetManagerController::PresetDataProvider,
                                           public OVUICallback,
                                           public juce::ChangeListener,
                                           public juce::Timer
{
public:
    static constexpr int tickMilliseconds = 16;

    /** How long the read-out stays after a key steps a knob, before it fades as after a drag. */
    static constexpr int keyReadoutMilliseconds = 1000;

    explicit GritwellAudioProcessorEditor (GritwellAudioProcessor&);
    ~GritwellAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void parentSizeChanged() override;

    /** Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo; every other key no control used (but Tab,
        which moves the focus) goes on to the host. */
    bool keyPressed (const juce::KeyPress&) override;

    /** A host's own scale of the window (its display density): part of the artwork's scale. */
    void setScaleFactor (float newScale) override;

    /** The zoom picked (or stored) and the zoom the canvas shows at in the room it has. */
    float getRequestedZoom() const noexcept { return requestedZoom; }
    float getShownZoom() const noexcept { return shownZoom; }

    /** The 700 x 300 unit canvas every control, the zoom list and the browser live on. */
    juce::Component& getCanvas() noexcept { return canvas; }


    /** The display tick: controls follow their parameters, the waveform follows its inputs,
        the read-out fades, the meters collect. */
    void timerCallback() override;

    /** A state load (preset or host recall): the browser shows the library's current preset,
        and the linked knobs are greyed out or refreshed. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** Disables each knob whose link is on (and re-enables it when off). */
    void updateLinkedKnobs();

    // OVUICallback
    void controlValueChanged (EComponent* control, int parameterIndex, float value) override;
    void controlEntered (EComponent* control, int parameterIndex) override;
    void controlExited (EComponent* control, int parameterIndex) override;
    void controlPressed (EComponent* control, int parameterIndex, juce::Point<float> centre) override;
    void controlReleased (EComponent* control, int parameterIndex) override;
    void controlStepped (EComponent* control, int parameterIndex) override;
    float getDefaultValue (int parameterIndex) override;
    float getDisplayValue (int parameterIndex) override;
    juce::String getValueText (int parameterIndex, float value) override;
    float getValueForText (int parameterIndex, const juce::String& text) override;
    void beginGesture (EComponent* control, int parameterIndex) override;
    void endGesture (EComponent* control, int parameterIndex) override;

    // PresetManagerController::PresetDataProvider
    std::unique_ptr<juce::MemoryBlock> getPresetData() override;
    void setPresetData (const void* data, int size) override;
    juce::Component* getBrowserContainer() override;
    void presetLoadStarting() override;
    void presetLoadFinished() override;
    void presetSaved (const void* data, int size) override;

    /** What the undo, redo, A/B and copy buttons and keys do; false when there was nothing to
        do (or a gesture is still open). */
    bool undo();
    bool redo();
    bool switchSlot();
    void copyToOtherSlot();

    PresetManagerController& getPresetController() noexcept { return presetController; }

    /** The style of the preset-name button at the top of the window. */
    static PresetButtonStyle makePresetButtonStyle();

private:
    /** Paints and lays out through the editor, in canvas units. */
    class Canvas final : public juce::Component
    {
    public:
        explicit Canvas (GritwellAudioProcessorEditor& e);

        void paint (juce::Graphics& g) override { editor.paintCanvas (g); }
        void resized() override { editor.layOutCanvas(); }

        /** The canvas holds the keyboard focus until the first Tab, which enters its controls at
            the first (Shift: the last); from there Tab goes round them in reading order. */
        bool keyPressed (const juce::KeyPress&) override;

    private:
        GritwellAudioProcessorEditor& editor;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Canvas)
    };

    enum class KnobKind
    {
        orange,
        yellow,
        big
    };

    void addKnob (OVImageKnob& knob, const char* name, int index, const char* backgroundImageName, KnobKind kind);
    void addToggle (OVSwitchImage& toggle, const char* name, int index, const char* onImageName, const char* offImageName);
    void addThreeSwitch (ThreeSwitch& threeSwitch, const char* name, const char* labelImageName, int index);
    void addControl (EComponent& control, const char* name, int index);
    void setFocusOrder();

    void paintCanvas (juce::Graphics&);
    void layOutCanvas();

    /** Asks the host for the canvas's size at a zoom, and shows it at the zoom that fits. */
    void applyZoom (float zoom);
    /** Scales the canvas to the largest zoom up to the requested one that fits the room. */
    void fitCanvas();
    /** Loads every image for the scale the artwork now meets, when that changes its density. */
    void chooseArtwork();

    /** Places the read-out above a control with its parameter's value, and fades it in. */
    void showReadout (EComponent& control, int index);

    void applyLink (OVImageKnob& knob, bool linked);

    void addHistoryButton (IconButton& button, const char* name, const char* title, const char* imageName,
                           std::function<void()> onClick);
    /** Runs an undo, redo or switch with every gesture closed first, then shows what it set:
        links, the buttons and, when the current preset changed, the browser's marking. */
    bool changeByHistory (const std::function<bool()>& change);
    /** The buttons follow what there is to undo and redo and which slot is active; the
        name plate's mark follows the values. */
    void refreshHistoryButtons();
    juce::AudioProcessorParameter& parameterAt (int index) const;

    // First: every control, the zoom list and the browser are its children.
    Canvas canvas { *this };
    float requestedZoom = 1.0f, shownZoom = 1.0f, hostScale = 1.0f;
    float artworkScale = 0.0f; // none loaded yet
    bool fitting = false;

    // Over the canvas, so the tips stay at the host's scale whatever the zoom; unseen until
    // the mouse rests on a control.
    juce::TooltipWindow tooltips { this };

    // Non-owning, in creation order: the refresh order of every tick.
    std::vector<EComponent*> controls;
    OVWindowZoom windowZoom;

    juce::Image backgroundImage, masterLabelImage, titleImage, powerLabelImage;

    // Before the read-out that draws with it.
    juce::SharedResourcePointer<SharedReadoutFont> readoutFont;
    OVChangeView valueReadout;
    // Ticks the read-out stays after a key step; 0 while none is pending.
    int keyReadoutTicksLeft = 0;

    OVImageKnob inputKnob, outputKnob, mixKnob;
    OVSwitchImage powerSwitch;
    OVImageKnob bitDepthKnob, saturationKnob, sampleRateKnob, jitterKnob;
    ThreeSwitch preFilterSwitch, postFilterSwitch;

    BitCrusherWave waveDisplay;

    OVSwitchImage resamplerLinkSwitch, bitcrusherLinkSwitch, rateDepthLinkSwitch;

    Meters levelMeters;

    IconButton undoButton, redoButton, slotButton, copySlotButton;

    HostKeyForwarder hostKeys;

    GritwellAudioProcessor& processor;

    // Last: the browser it owns lives inside this window and goes first.
    PresetManagerController presetController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GritwellAudioProcessorEditor)
};
