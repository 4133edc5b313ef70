#pragma once

#include "plugin/GritwellAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <array>
#include <functional>
#include <optional>

/** Runs an audio file through the plug-in's processor in host-sized blocks. */
struct RenderSettings
{
    juce::File input, output;
    int blockSize = 512;
    int bitsPerSample = 32;
    std::optional<juce::MemoryBlock> hostState;   // applied first, as a host session would
    std::optional<juce::MemoryBlock> presetState; // then a preset's payload, as the browser would
    std::array<std::optional<float>, kNumParameters> values; // then these, landing at the first sample
    juce::File saveStateTo;                       // optional: where to write the state used
    juce::String saveAsPreset;                    // optional: user preset name for the state used
};

struct RenderResult
{
    juce::String error;        // empty on success
    double audioSeconds = 0.0;
    double processingSeconds = 0.0;
};

/** Saves the starting state of a render (state, preset, values) without rendering. */
juce::String saveStartingState (const RenderSettings& settings);

RenderResult render (const RenderSettings& settings, const std::function<void (double progress)>& onProgress);

/** Writes a buffer to a file through a temporary file, so a failure never leaves a partial file. */
juce::String writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, int bitsPerSample);
