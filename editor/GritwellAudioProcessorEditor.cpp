#include "GritwellAudioProcessorEditor.h"
#include "plugin/GritwellAudioProcessor.h"

GritwellAudioProcessorEditor::GritwellAudioProcessorEditor (GritwellAudioProcessor& p)
    : AudioProcessorEditor (p), processor (p)
{
    setSize (700, 300);
}

GritwellAudioProcessorEditor::~GritwellAudioProcessorEditor() = default;

void GritwellAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1b1c1f));
}
