#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class GritwellAudioProcessor;

class GritwellAudioProcessorEditor final : public juce::AudioProcessorEditor
{
public:
    explicit GritwellAudioProcessorEditor (GritwellAudioProcessor&);
    ~GritwellAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

private:
    GritwellAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GritwellAudioProcessorEditor)
};
