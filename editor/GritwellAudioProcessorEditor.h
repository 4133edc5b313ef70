#pragma once

#include "editor/BitCrusherWave.h"
#include "editor/Meters.h"
#include "editor/OVChangeView.h"
#include "editor/OVImageKnob.h"
#include "editor/OVSwitchImage.h"
#include "editor/OVUICallback.h"
#include "editor/OVWindowZoom.h"
#include "editor/ThreeSwitch.h"
#include "presetui/PresetManagerController.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class GritwellAudioProcessor;

/** The plug-in window: a fixed 700 x 300 component of image controls over a textured
    background. It is the one OVUICallback every control reads and writes its parameter
    through, and one 16 ms tick drives every periodic display update. It is also the preset
    controller's way to the processor, and the component the preset browser opens in. */
class GritwellAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                           public PresetManagerController::PresetDataProvider,
                                           public OVUICallback,
                                           public juce::ChangeListener,
                                           public juce::Timer
{
public:
    static constexpr int windowWidth = 700;
    static constexpr int windowHeight = 300;
    static constexpr int tickMilliseconds = 16;

    explicit GritwellAudioProcessorEditor (GritwellAudioProcessor&);
    ~GritwellAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The window holds the keyboard focus until the first Tab, which enters its controls at
        the first (Shift: the last); from there Tab goes round them in reading order. */
    bool keyPressed (const juce::KeyPress&) override;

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
    void presetLoaded (int categoryNameHash, int presetNameHash) override;

    PresetManagerController& getPresetController() noexcept { return presetController; }

    /** The style of the preset-name button at the top of the window. */
    static PresetButtonStyle makePresetButtonStyle();

private:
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

    void applyLink (OVImageKnob& knob, bool linked);
    juce::AudioProcessorParameter& parameterAt (int index) const;

    // Non-owning, in creation order: the refresh order of every tick.
    std::vector<EComponent*> controls;
    OVWindowZoom windowZoom;

    juce::Image backgroundImage, masterLabelImage, titleImage, powerLabelImage;

    OVChangeView valueReadout;

    OVImageKnob inputKnob, outputKnob, mixKnob;
    OVSwitchImage powerSwitch;
    OVImageKnob bitDepthKnob, saturationKnob, sampleRateKnob, jitterKnob;
    ThreeSwitch preFilterSwitch, postFilterSwitch;

    BitCrusherWave waveDisplay;

    OVSwitchImage resamplerLinkSwitch, bitcrusherLinkSwitch, rateDepthLinkSwitch;

    Meters levelMeters;

    GritwellAudioProcessor& processor;

    // Last: the browser it owns lives inside this window and goes first.
    PresetManagerController presetController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GritwellAudioProcessorEditor)
};
