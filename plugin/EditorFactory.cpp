// The framework asks the processor for its window: the one include in the product that points
// upward, kept alone in this file so the processor's own code never sees the window.
#include "plugin/GritwellAudioProcessor.h"
#include "editor/GritwellAudioProcessorEditor.h"

juce::AudioProcessorEditor* GritwellAudioProcessor::createEditor()
{
    return new GritwellAudioProcessorEditor (*this);
}
