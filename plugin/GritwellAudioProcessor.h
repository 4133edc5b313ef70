#pragma once

#include "AAXClient.h"
#include "EditHistory.h"
#include "MeterFeed.h"
#include "params/Parameters.h"
#include "PresetReselection.h"
#include "SessionState.h"
#include "StateHandoff.h"
#include "dsp/ProcessingChain.h"
#include "presets/OVGlobalSettings.h"
#include "presets/PresetLibrary.h"

#include <juce_audio_processors/juce_audio_processors.h>

class GritwellAudioProcessor final : public juce::AudioProcessor,
                                     public juce::ChangeBroadcaster
{
public:
    GritwellAudioProcessor();
    /** Builds the settings and the preset library on other data roots than the framework's
        user and machine-wide folders (tests). */
    explicit GritwellAudioProcessor (const ProductFolders::Roots& dataRoots);
    ~GritwellAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    juce::int32 getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                const juce::AudioChannelSet& mainOutputLayout,
                                                bool idForAudioSuite) const override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** The layout the plug-in runs in: the same mono or stereo set on input and output. */
    static BusesLayout makeMatchingLayout (int numChannels);

    //==============================================================================
    /** Link-resolved normalised value of a parameter (Bit Depth, Saturation, Sample Rate and
        Jitter follow the links; every other index is the parameter's own value). */
    float getEffectiveValue (int index) const;

    /** Moves the chain's ramp targets to the present parameter values over numSamples. */
    void updateRampTargets (int numSamples);

    void writeState (juce::MemoryBlock& dest, StateKind kind);
    void readState (const void* data, int sizeInBytes, StateKind kind);

    juce::AudioParameterFloat& getFloatParameter (int index) const { return *parameters[(size_t) index]; }

    /** The normalised values of all parameters; non-finite values read as 0. */
    ParameterValues getParameterValues() const;

    MeterFeed meterFeed;

    PresetLibrary& getPresetLibrary() noexcept { return presetLibrary; }

    /** The window's undo, redo and A/B (message thread). */
    EditHistory& getEditHistory() noexcept { return editHistory; }

    /** True while any parameter differs from the values of the preset last loaded or saved
        (message thread). */
    bool differsFromPreset() const { return getParameterValues() != presetBaseline; }

    /** The window saved preset-kind state as the current preset: its values are the ones the
        window compares against from now on (message thread). */
    void notePresetSaved (const void* data, int sizeInBytes);
    OVGlobalSettings& getGlobalSettings() noexcept { return globalSettings; }

private:
    void setParameterFromState (int index, float value);
    /** After a session restore re-selected its preset: the values compared against are that
        preset file's, or the restored ones when it names none that can be read. */
    void takeBaselineFromCurrentPreset();

    OVGlobalSettings globalSettings;
    ProcessingChain chain;
    PresetLibrary presetLibrary;
    // Message thread (and the constructor): the values of the preset last loaded or saved.
    ParameterValues presetBaseline {};
    EditHistory editHistory { *this, presetLibrary, presetBaseline };
    PresetReselection presetReselection { presetLibrary, [this]
                                          {
                                              takeBaselineFromCurrentPreset();
                                              sendChangeMessage();
                                          } };
    StateHandoff stateHandoff;
    OVJUICY::AAXClient aaxClient { 0x6A636161, 0x6A636162, -1 };
    std::vector<juce::AudioParameterFloat*> parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GritwellAudioProcessor)
};
