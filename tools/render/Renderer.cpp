#include "Renderer.h"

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

int supportedBitDepth (juce::AudioFormat& format, int wanted)
{
    const auto depths = format.getPossibleBitDepths();
    return depths.contains (wanted) ? wanted : depths.getLast();
}

/** Opens a writer on a temporary file next to the target. */
struct PendingOutput
{
    explicit PendingOutput (const juce::File& target) : temporary (target, juce::TemporaryFile::useHiddenFile) {}

    juce::String open (double sampleRate, int numChannels, int bitsPerSample)
    {
        const auto target = temporary.getTargetFile();
        auto format = formatFor (target);

        if (format == nullptr)
            return "unsupported output format: " + target.getFileName() + " (use .wav, .aiff or .flac)";

        if (! target.getParentDirectory().isDirectory())
            return "cannot write output: folder does not exist: " + target.getParentDirectory().getFullPathName();

        auto stream = temporary.getFile().createOutputStream();

        if (stream == nullptr)
            return "cannot write output: " + target.getFullPathName();

        writer.reset (format->createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels,
                                               supportedBitDepth (*format, bitsPerSample), {}, 0));

        if (writer == nullptr)
            return "cannot write " + juce::String (numChannels) + " channels at " + juce::String (sampleRate) + " Hz to " + target.getFileName();

        stream.release(); // the writer owns it now
        return {};
    }

    juce::String commit()
    {
        writer.reset(); // flushes and closes the file

        if (! temporary.overwriteTargetFileWithTemporary())
            return "cannot write output: " + temporary.getTargetFile().getFullPathName();

        return {};
    }

    juce::TemporaryFile temporary;
    std::unique_ptr<juce::AudioFormatWriter> writer;
};
} // namespace

juce::String writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, int bitsPerSample)
{
    PendingOutput output (file);

    if (auto error = output.open (sampleRate, buffer.getNumChannels(), bitsPerSample); error.isNotEmpty())
        return error;

    if (! output.writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()))
        return "cannot write output: " + file.getFullPathName();

    return output.commit();
}

/** Puts the processor into the state a render starts from: the saved state, then the values
    given, which land at the first sample; unset values keep the starting state's. */
static void applyStartingState (GritwellAudioProcessor& processor, const RenderSettings& settings)
{
    if (settings.hostState.has_value())
        processor.setStateInformation (settings.hostState->getData(), (int) settings.hostState->getSize());

    if (settings.presetState.has_value())
        processor.readState (settings.presetState->getData(), (int) settings.presetState->getSize(), StateKind::preset);

    auto values = processor.getParameterValues();
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = settings.values[i].value_or (values[i]);

    const auto state = makePresetState (values);
    processor.readState (state.getData(), (int) state.getSize(), StateKind::preset);
}

/** Writes the processor's state where the settings ask: a host-state file, a user preset. */
static juce::String saveState (GritwellAudioProcessor& processor, const RenderSettings& settings)
{
    if (settings.saveStateTo != juce::File())
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);

        if (! settings.saveStateTo.replaceWithData (state.getData(), state.getSize()))
            return "cannot write state file: " + settings.saveStateTo.getFullPathName();
    }

    if (settings.saveAsPreset.isNotEmpty())
    {
        auto& library = processor.getPresetLibrary();
        const auto userCategory = library.getCategories().size() - 1;
        juce::MemoryBlock preset;
        processor.writeState (preset, StateKind::preset);
        library.savePreset (preset, settings.saveAsPreset, userCategory);

        const auto file = library.getUserPresetsFolder()
                              .getChildFile (PresetLibrary::makeLegalPresetFileName (settings.saveAsPreset)
                                             + "." + PresetLibrary::fileExtension);
        juce::MemoryBlock written;
        if (! file.loadFileAsData (written) || written != preset)
            return "cannot save user preset \"" + settings.saveAsPreset + "\" in " + library.getUserPresetsFolder().getFullPathName();
    }

    return {};
}

juce::String saveStartingState (const RenderSettings& settings)
{
    GritwellAudioProcessor processor;
    applyStartingState (processor, settings);
    return saveState (processor, settings);
}

RenderResult render (const RenderSettings& settings, const std::function<void (double)>& onProgress)
{
    RenderResult result;

    if (! settings.input.existsAsFile())
    {
        result.error = "input not found: " + settings.input.getFullPathName();
        return result;
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (settings.input));

    if (reader == nullptr)
    {
        result.error = "cannot read audio from " + settings.input.getFullPathName();
        return result;
    }

    const auto numChannels = (int) reader->numChannels;
    const auto sampleRate = reader->sampleRate;

    if (numChannels < 1 || numChannels > 2)
    {
        result.error = "only mono and stereo files can be processed (" + settings.input.getFileName()
                       + " has " + juce::String (numChannels) + " channels)";
        return result;
    }

    GritwellAudioProcessor processor;
    processor.setBusesLayout (GritwellAudioProcessor::makeMatchingLayout (numChannels));

    applyStartingState (processor, settings);
    processor.setRateAndBufferSizeDetails (sampleRate, settings.blockSize);
    processor.prepareToPlay (sampleRate, settings.blockSize);

    PendingOutput output (settings.output);

    if (auto error = output.open (sampleRate, numChannels, settings.bitsPerSample); error.isNotEmpty())
    {
        result.error = error;
        return result;
    }

    juce::AudioBuffer<float> buffer (numChannels, settings.blockSize);
    juce::MidiBuffer midi;
    const auto totalSamples = reader->lengthInSamples;
    double processingTicks = 0.0;

    for (juce::int64 position = 0; position < totalSamples; position += settings.blockSize)
    {
        const auto numSamples = (int) juce::jmin ((juce::int64) settings.blockSize, totalSamples - position);
        buffer.setSize (numChannels, numSamples, false, false, true);

        if (! reader->read (&buffer, 0, numSamples, position, true, true))
        {
            result.error = "cannot read audio from " + settings.input.getFullPathName();
            return result;
        }

        const auto start = juce::Time::getHighResolutionTicks();
        processor.processBlock (buffer, midi);
        processingTicks += (double) (juce::Time::getHighResolutionTicks() - start);

        if (! output.writer->writeFromAudioSampleBuffer (buffer, 0, numSamples))
        {
            result.error = "cannot write output: " + settings.output.getFullPathName();
            return result;
        }

        if (onProgress != nullptr)
            onProgress ((double) (position + numSamples) / (double) totalSamples);
    }

    processor.releaseResources();

    if (auto error = output.commit(); error.isNotEmpty())
    {
        result.error = error;
        return result;
    }

    if (auto error = saveState (processor, settings); error.isNotEmpty())
    {
        result.error = error;
        return result;
    }

    result.audioSeconds = (double) totalSamples / sampleRate;
    result.processingSeconds = juce::Time::highResolutionTicksToSeconds ((juce::int64) processingTicks);
    return result;
}
