#pragma once

#include "Renderer.h"

#include <vector>

/** Many files rendered with one setting into one folder, on every core: each worker thread
    renders one file at a time with a processor of its own, as a host runs several instances. */
namespace Batch
{
struct Job
{
    juce::File input, output;
};

struct Outcome
{
    Job job;
    RenderResult result;
};

/** The audio files a folder holds (WAV, AIFF, FLAC by extension), by name. */
juce::Array<juce::File> findAudioFiles (const juce::File& folder);

/** One job per input file, and per audio file of each input folder, into the output folder with
    the name kept and the suffix before the extension. The whole batch is refused when two
    inputs would render to one output, or an output is one of the batch's inputs. */
juce::String plan (const juce::StringArray& inputs, const juce::File& workingFolder, const juce::File& outputFolder,
                   const juce::String& suffix, std::vector<Job>& jobs);

/** Renders every job on numThreads workers, from a starting state worked out once on the
    calling thread (the message thread). onFileDone hears of each file as it finishes and
    onProgress of the fraction of the batch done, both on the calling thread. */
std::vector<Outcome> run (const RenderSettings& settings, const std::vector<Job>& jobs, int numThreads,
                          const std::function<void (const Outcome&)>& onFileDone,
                          const std::function<void (double progress)>& onProgress);
} // namespace Batch
