#pragma once

#include "PresetArguments.h"
#include "params/Parameters.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <functional>
#include <optional>

/** What one run of the render tool does. */
struct RenderSettings
{
    juce::File input, output;                     // both empty when only saving a state or preset
    int blockSize = 512;
    std::optional<int> bitsPerSample;             // default: the most the output format holds
    bool allowTruncated = false;                  // render what a cut-short input holds
    bool force = false;                           // replace read-only outputs
    bool overwrite = false;                       // replace an existing user preset file

    std::optional<juce::MemoryBlock> hostState;   // applied first, as a host session would
    juce::File hostStateFile;
    std::optional<PresetChoice> preset;           // or a preset, as the browser would
    std::array<std::optional<float>, kNumParameters> values; // then these, landing at the first sample
    std::optional<juce::MemoryBlock> startingValues; // a batch's: all of the above, worked out once

    juce::File outputFolder;                      // a batch: every input into this folder
    juce::String suffix;                          // added to a batch output's name
    int numThreads = 1;                           // a batch's workers
    juce::StringArray batchInputs;                // files and folders, as given

    juce::File plotTo;                            // optional: a PNG of input and output
    double plotStart = 0.0, plotLength = 1.0;     // the plot's window, in seconds
    int plotWidth = 1200, plotHeight = 720;

    juce::File saveStateTo;                       // optional: where to write the state used
    juce::String saveAsPreset;                    // optional: user preset name for the state used
};

struct RenderResult
{
    juce::String error;        // empty on success
    juce::String presetListedAs; // the "Category/Name" a saved user preset is listed and loaded as
    double audioSeconds = 0.0;
    double processingSeconds = 0.0;
};

/** The parameter values a render starts from (state, preset, values), as preset data. Message
    thread: it reads and changes a preset library, which a batch's workers may not. */
juce::MemoryBlock makeStartingValues (const RenderSettings& settings);

/** Saves the starting state of a render (state, preset, values) without rendering. */
RenderResult saveStartingState (const RenderSettings& settings);

/** Renders the input into the output, and saves what the settings ask for. Every output
    appears, or none does. onProgress gets the fraction done and the input's length in seconds. */
RenderResult render (const RenderSettings& settings, const std::function<void (double progress, double seconds)>& onProgress);

/** Writes a buffer to a file through a temporary file, so a failure never leaves a partial file. */
juce::String writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, int bitsPerSample);
