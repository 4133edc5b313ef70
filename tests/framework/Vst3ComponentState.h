#pragma once

// The plug-in's VST3 component as a host restores a session into it, with the answer the host
// gets (the host tests see the framework's hosting, which keeps that answer to itself).

#include <juce_audio_processors/juce_audio_processors.h>

namespace host_testing
{
enum class ComponentRestore
{
    accepted,   // kResultTrue
    refused,    // kResultFalse
    noComponent // not a VST3 instance, or another answer
};

/** Hands the component stream to the instance's IComponent::setState, as a host does. */
ComponentRestore restoreComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& stream);

/** The whole .vstpreset file the framework's hosting writes for the instance (empty when it
    is not a VST3 instance). */
juce::MemoryBlock presetFileOf (juce::AudioPluginInstance& instance);
} // namespace host_testing
