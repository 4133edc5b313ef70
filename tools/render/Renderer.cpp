#include "Renderer.h"
#include "FileChecks.h"
#include "InputAudio.h"
#include "OutputSet.h"
#include "ParameterArguments.h"
#include "Plot.h"
#include "dsp/JitterRandom.h"
#include "plugin/GritwellAudioProcessor.h"
#include "presets/PresetFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
std::unique_ptr<juce::AudioFormat> formatFor (const juce::File& file)
{
    const auto extension = file.getFileExtension().toLowerCase();

    if (extension == ".aif" || extension == ".aiff")
        return std::make_unique<juce::AiffAudioFormat>();

    if (extension == ".flac")
        return std::make_unique<juce::FlacAudioFormat>();

    if (extension == ".wav")
        return std::make_unique<juce::WavAudioFormat>();

    return {};
}

/** A writer on the temporary file that will become the output, in the sample format asked
    for (or the most the file format holds). */
juce::String openWriter (OutputSet& outputs, const juce::File& target, double sampleRate, int numChannels,
                         std::optional<int> bitsPerSample, std::unique_ptr<juce::AudioFormatWriter>& writer)
{
    auto format = formatFor (target);

    if (format == nullptr)
        return "unsupported output format: " + target.getFileName() + " (use .wav, .aiff or .flac)";

    const auto depths = format->getPossibleBitDepths();
    const auto bits = bitsPerSample.value_or (depths.getLast());

    if (! depths.contains (bits))
        return format->getFormatName() + " cannot hold " + juce::String (bits) + "-bit samples (it takes "
               + juce::String (depths.getFirst()) + " to " + juce::String (depths.getLast()) + " bits): " + target.getFileName();

    juce::String error;
    const auto* temporary = outputs.add (target, error);

    if (temporary == nullptr)
        return error;

    auto stream = temporary->getFile().createOutputStream();

    if (stream == nullptr)
        return "cannot write output: " + target.getFullPathName();

    writer.reset (format->createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels, bits, {}, 0));

    if (writer == nullptr)
        return "cannot write " + juce::String (numChannels) + " channels at " + juce::String (sampleRate) + " Hz to " + target.getFileName();

    stream.release(); // the writer owns it now
    return {};
}

struct NamedFile
{
    juce::File file;
    juce::String what;
    juce::String mayReplace = {}; // a target: the input it may be, which is read whole before any write
};

const char* const presetInput = "preset file";

/** Refuses, before anything is written, a target that is an input (unless it is the one it may
    replace) or another target (by identity, whatever the spelling), a folder, or read-only
    without force. */
juce::String checkTargets (const std::vector<NamedFile>& inputs, const std::vector<NamedFile>& targets, bool force)
{
    std::vector<std::pair<FileChecks::Identity, juce::String>> taken;

    for (const auto& input : inputs)
        if (const auto identity = FileChecks::identityOf (input.file))
            taken.push_back ({ *identity, input.what });

    for (const auto& target : targets)
    {
        const auto path = target.file.getFullPathName();
        const auto folder = target.file.getParentDirectory();

        if (target.file.isDirectory())
            return target.what + " is a folder: " + path;

        const auto identity = FileChecks::identityOfTarget (target.file);

        if (identity.has_value())
            for (const auto& [other, what] : taken)
                if (other == *identity && what != target.mayReplace)
                    return target.what + " is the same file as the " + what + ": " + path;

        if (! force && target.file.exists() && FileChecks::isReadOnly (target.file))
            return target.what + " is read-only (--force replaces it): " + path;

        if (! force && folder.isDirectory() && FileChecks::isReadOnly (folder))
            return "folder is read-only (--force writes into it all the same): " + folder.getFullPathName();

        if (identity.has_value())
            taken.push_back ({ *identity, target.what });
    }

    return {};
}

/** Where a user preset of this name goes and the name it is listed and loaded under. Refuses
    a name that cleans to nothing, one listed like a different file, and replacing an
    existing file without overwrite. */
juce::String planUserPreset (const PresetLibrary& library, const juce::String& name, bool overwrite,
                             juce::File& file, juce::String& listedName)
{
    file = library.getUserPresetFile (name);
    listedName = PresetLibrary::makeDisplayName (file.getFileName(), true);

    if (listedName.trim().isEmpty())
        return "preset name \"" + name + "\" leaves nothing to list it under (dots and control characters are dropped)";

    const auto folder = library.getUserPresetsFolder();

    if (folder.exists() && ! folder.isDirectory())
        return "cannot save user preset: not a folder: " + folder.getFullPathName();

    for (const auto& preset : library.getCategories().getLast().presets)
        if (preset.name.equalsIgnoreCase (listedName) && juce::File (preset.path) != file)
            return "another user preset is listed as \"" + listedName + "\" already (choose another name): " + preset.path;

    if (file.exists() && ! overwrite)
        return "user preset \"" + listedName + "\" exists (--overwrite replaces it): " + file.getFullPathName();

    return {};
}

/** Puts the processor into the state a render starts from: a saved state or a preset, then
    the values given, which land at the first sample; unset values keep the starting state's.
    The current preset, which a saved state records, is the one applied: the one a host
    state names, the listed preset loaded, none for a preset file given by path. Changes the
    preset library, so it runs on the message thread; a batch's workers take the values
    worked out there instead. */
void applyStartingState (GritwellAudioProcessor& processor, const RenderSettings& settings)
{
    if (const auto& values = settings.startingValues)
    {
        processor.readState (values->getData(), (int) values->getSize(), StateKind::preset);
        return;
    }

    auto& library = processor.getPresetLibrary();

    if (settings.hostState.has_value())
    {
        library.clearCurrent(); // a state without a preset leaves none, not the start-up one
        processor.setStateInformation (settings.hostState->getData(), (int) settings.hostState->getSize());
    }

    if (const auto& preset = settings.preset)
    {
        processor.readState (preset->payload.getData(), (int) preset->payload.getSize(), StateKind::preset);

        if (preset->category.isNotEmpty())
            library.selectPresetByName (preset->category, preset->name);
        else
            library.clearCurrent (PresetLibrary::makeDisplayName (preset->file.getFileName(), true));
    }

    auto values = processor.getParameterValues();
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = settings.values[i].value_or (values[i]);

    const auto state = makePresetState (values);
    processor.readState (state.getData(), (int) state.getSize(), StateKind::preset);
}

/** Everything that can fail before audio is processed: the starting state, the checks on
    every target, and the state and preset files written into the set, not yet in place. */
juce::String prepare (GritwellAudioProcessor& processor, const RenderSettings& settings, OutputSet& outputs, RenderResult& result)
{
    applyStartingState (processor, settings);

    std::vector<NamedFile> targets;

    if (settings.output != juce::File())
        targets.push_back ({ settings.output, "output" });

    if (settings.saveStateTo != juce::File())
        targets.push_back ({ settings.saveStateTo, "--save-state file" });

    if (settings.plotTo != juce::File())
        targets.push_back ({ settings.plotTo, "--plot file" });

    juce::File presetFile;

    if (settings.saveAsPreset.isNotEmpty())
    {
        juce::String listedName;

        if (auto error = planUserPreset (processor.getPresetLibrary(), settings.saveAsPreset, settings.overwrite, presetFile, listedName);
            error.isNotEmpty())
            return error;

        // Updating the preset the render started from is safe: it was read whole, and the
        // replacement is put in place at once.
        targets.push_back ({ presetFile, "user preset file", settings.overwrite ? presetInput : "" });
        result.presetListedAs = juce::String (PresetLibrary::userFolderName) + "/" + listedName;
    }

    std::vector<NamedFile> inputs { { settings.input, "input" }, { settings.hostStateFile, "--state file" } };

    if (settings.preset.has_value())
        inputs.push_back ({ settings.preset->file, presetInput });

    if (auto error = checkTargets (inputs, targets, settings.force); error.isNotEmpty())
        return error;

    if (settings.saveStateTo != juce::File())
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);

        if (auto error = outputs.write (settings.saveStateTo, state); error.isNotEmpty())
            return error;
    }

    if (settings.saveAsPreset.isNotEmpty())
    {
        juce::MemoryBlock preset;
        processor.writeState (preset, StateKind::preset);
        wrapPresetData (preset, PresetLibrary::formatWord);
        return outputs.write (presetFile, preset, true);
    }

    return {};
}
/** Copies the part of a block inside the plot's window, its channels mixed to one. */
void capture (const juce::AudioBuffer<float>& block, juce::int64 position, juce::int64 windowStart, std::vector<float>& window)
{
    const auto end = windowStart + (juce::int64) window.size();
    const auto gain = 1.0f / (float) block.getNumChannels();

    for (auto i = juce::jmax (position, windowStart); i < juce::jmin (end, position + block.getNumSamples()); ++i)
    {
        float sum = 0.0f;
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            sum += block.getSample (channel, (int) (i - position));

        window[(size_t) (i - windowStart)] = sum * gain;
    }
}

/** The plot's caption: the preset the render started from and every setting as a host shows it. */
void describeSettings (GritwellAudioProcessor& processor, const RenderSettings& settings, PlotData& plot)
{
    const auto& library = processor.getPresetLibrary();
    const auto& current = library.getCurrent();
    auto preset = current.valid ? library.getCategories()[current.categoryIndex].name + "/" + current.name
                                : (current.name.isNotEmpty() ? current.name : juce::String ("no preset"));

    if (std::any_of (settings.values.begin(), settings.values.end(), [] (const auto& value) { return value.has_value(); }))
        preset << " with changes";

    plot.title = "Gritwell: " + preset + "  |  " + settings.input.getFileName();

    const auto values = processor.getParameterValues();
    juce::String line;

    for (const auto& row : parameterSpecs)
    {
        const auto item = juce::String (row.name) + " " + ParameterArguments::describe ((int) row.index, values[(size_t) row.index]);

        if (line.length() + item.length() > 150)
        {
            plot.captionLines.add (line);
            line.clear();
        }

        line << (line.isEmpty() ? "" : "   ") << item;
    }

    plot.captionLines.add (line);
}
} // namespace

juce::String writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, int bitsPerSample)
{
    OutputSet outputs;
    std::unique_ptr<juce::AudioFormatWriter> writer;

    if (auto error = checkTargets ({}, { { file, "output" } }, false); error.isNotEmpty())
        return error;

    if (auto error = openWriter (outputs, file, sampleRate, buffer.getNumChannels(), bitsPerSample, writer); error.isNotEmpty())
        return error;

    if (! writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()))
        return "cannot write output: " + file.getFullPathName();

    writer.reset(); // flushes and closes the file
    return outputs.commit();
}

juce::MemoryBlock makeStartingValues (const RenderSettings& settings)
{
    GritwellAudioProcessor processor;
    applyStartingState (processor, settings);
    return makePresetState (processor.getParameterValues());
}

RenderResult saveStartingState (const RenderSettings& settings)
{
    RenderResult result;
    GritwellAudioProcessor processor;
    OutputSet outputs;

    result.error = prepare (processor, settings, outputs, result);

    if (result.error.isEmpty())
        result.error = outputs.commit();

    return result;
}

RenderResult render (const RenderSettings& settings, const std::function<void (double, double)>& onProgress)
{
    RenderResult result;
    InputAudio input;

    if ((result.error = input.open (settings.input, settings.allowTruncated)).isNotEmpty())
        return result;

    auto& reader = *input.reader;
    const auto numChannels = (int) reader.numChannels;
    const auto sampleRate = reader.sampleRate;
    const auto totalSamples = input.numFrames;
    const auto totalSeconds = (double) totalSamples / sampleRate;

    GritwellAudioProcessor processor;
    processor.setBusesLayout (GritwellAudioProcessor::makeMatchingLayout (numChannels));

    OutputSet outputs;
    std::unique_ptr<juce::AudioFormatWriter> writer;

    if ((result.error = prepare (processor, settings, outputs, result)).isNotEmpty()
        || (result.error = openWriter (outputs, settings.output, sampleRate, numChannels, settings.bitsPerSample, writer)).isNotEmpty())
        return result;

    PlotData plot;
    const auto plotStart = (juce::int64) std::llround (settings.plotStart * sampleRate);

    if (settings.plotTo != juce::File())
    {
        if (plotStart >= totalSamples)
        {
            result.error = "--plot-window starts after the end of the input (" + juce::String (totalSeconds, 2) + " s)";
            return result;
        }

        const auto length = juce::jmin (totalSamples - plotStart, juce::jmax ((juce::int64) 1, (juce::int64) std::llround (settings.plotLength * sampleRate)));
        plot.input.resize ((size_t) length);
        plot.output.resize ((size_t) length);
        plot.sampleRate = sampleRate;
        plot.startSeconds = (double) plotStart / sampleRate;
        plot.width = settings.plotWidth;
        plot.height = settings.plotHeight;
        describeSettings (processor, settings, plot);
    }

    processor.setRateAndBufferSizeDetails (sampleRate, settings.blockSize);
    processor.prepareToPlay (sampleRate, settings.blockSize);

    // The jitter generator belongs to the thread, not to the processor: a batch worker would
    // carry it on from its previous file. Every render starts it where a fresh process does, so
    // a file renders the same alone or in a batch.
    getJitterRandom() = XorShift128 {};

    juce::AudioBuffer<float> buffer (numChannels, settings.blockSize);
    juce::MidiBuffer midi;
    double processingTicks = 0.0;

    for (juce::int64 position = 0; position < totalSamples; position += settings.blockSize)
    {
        const auto numSamples = (int) juce::jmin ((juce::int64) settings.blockSize, totalSamples - position);
        buffer.setSize (numChannels, numSamples, false, false, true);

        if (! reader.read (&buffer, 0, numSamples, position, true, true))
        {
            result.error = "cannot read audio from " + settings.input.getFullPathName();
            return result;
        }

        if (! plot.input.empty())
            capture (buffer, position, plotStart, plot.input);

        const auto start = juce::Time::getHighResolutionTicks();
        processor.processBlock (buffer, midi);
        processingTicks += (double) (juce::Time::getHighResolutionTicks() - start);

        if (! plot.output.empty())
            capture (buffer, position, plotStart, plot.output);

        if (! writer->writeFromAudioSampleBuffer (buffer, 0, numSamples))
        {
            result.error = "cannot write output: " + settings.output.getFullPathName();
            return result;
        }

        if (onProgress != nullptr)
            onProgress ((double) (position + numSamples) / (double) totalSamples, totalSeconds);
    }

    processor.releaseResources();
    writer.reset(); // flushes and closes the file

    if (! plot.input.empty() && (result.error = outputs.write (settings.plotTo, drawPlot (plot))).isNotEmpty())
        return result;

    if ((result.error = outputs.commit()).isNotEmpty())
        return result;

    result.audioSeconds = totalSeconds;
    result.processingSeconds = juce::Time::highResolutionTicksToSeconds ((juce::int64) processingTicks);
    return result;
}
