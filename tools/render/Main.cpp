// gritwell-render: runs audio files through Gritwell without a host.

#include "DemoSignal.h"
#include "ParameterArguments.h"
#include "PresetArguments.h"
#include "Renderer.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace
{
const char* const usage =
    "usage: gritwell-render [options] <input.wav|aiff|flac> <output.wav|aiff|flac>\n"
    "       gritwell-render --list-parameters | --list-presets\n"
    "       gritwell-render [options] --save-preset <name>\n"
    "       gritwell-render --make-demo <output.wav>\n"
    "\n"
    "options:\n"
    "  -p, --set <name>=<value>   set a parameter by name or ID; a bare number is normalised\n"
    "                             (0..1), or give a unit: \"-6 dB\", \"8000 Hz\", \"8 kHz\", \"50%\"\n"
    "  --state <file>             start from a saved plug-in state\n"
    "  --preset <Category/Name>   start from a factory or user preset (see --list-presets)\n"
    "  --preset-file <file>       start from a .gritwellpreset file\n"
    "  --save-preset <name>       save the settings used as a user preset\n"
    "  --save-state <file>        write the plug-in state used for the render\n"
    "  --block <samples>          host block size (default 512)\n"
    "  --bits <16|24|32>          output sample format (default 32-bit float)\n";

int fail (const juce::String& message)
{
    std::cerr << "gritwell-render: " << message << std::endl;
    return 1;
}

void listParameters()
{
    std::cout << "ID  Name            Default\n";
    for (const auto& row : parameterSpecs)
    {
        const auto id = (int) row.index;
        std::cout << juce::String (id).paddedRight (' ', 4)
                  << juce::String (row.name).paddedRight (' ', 16)
                  << juce::String (row.normalisedDefault(), 3) << "  ("
                  << ParameterArguments::describe (id, row.normalisedDefault()) << ")\n";
    }
    std::cout << "\nValues are normalised 0..1 unless a unit is given (dB, Hz, kHz, %)." << std::endl;
}

class ProgressBar
{
public:
    explicit ProgressBar (bool enabled) : shown (enabled) {}

    void update (double progress)
    {
        if (! shown)
            return;

        const auto filled = juce::roundToInt (progress * width);
        if (filled == lastFilled)
            return;

        lastFilled = filled;
        std::cerr << "\r[" << std::string ((size_t) filled, '#') << std::string ((size_t) (width - filled), ' ') << "] "
                  << juce::roundToInt (progress * 100.0) << "%" << std::flush;
    }

    void finish()
    {
        if (shown && lastFilled >= 0)
            std::cerr << "\n";
    }

private:
    static constexpr int width = 40;
    bool shown;
    int lastFilled = -1;
};

bool isLongFile (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    return reader != nullptr && (double) reader->lengthInSamples / reader->sampleRate > 20.0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.isEmpty() || args.contains ("--help") || args.contains ("-h"))
    {
        std::cout << usage;
        return args.isEmpty() ? 1 : 0;
    }

    if (args[0] == "--list-parameters")
    {
        listParameters();
        return 0;
    }

    if (args[0] == "--list-presets")
    {
        std::cout << PresetArguments::listPresets (PresetArguments::makeLibrary());
        return 0;
    }

    if (args[0] == "--make-demo")
    {
        if (args.size() != 2)
            return fail ("--make-demo needs one output file");

        const auto demo = makeDemoSignal (44100.0, 5.0);
        const auto error = writeAudioFile (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]), demo, 44100.0, 16);
        return error.isEmpty() ? 0 : fail (error);
    }

    RenderSettings settings;
    juce::StringArray files;

    auto cwd = juce::File::getCurrentWorkingDirectory();

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        auto next = [&] () -> juce::String { return i + 1 < args.size() ? args[++i] : juce::String(); };

        if (arg == "-p" || arg == "--set")
        {
            const auto setting = next();
            if (! setting.contains ("="))
                return fail ("expected <name>=<value> after " + arg);

            const auto index = ParameterArguments::findParameter (setting.upToFirstOccurrenceOf ("=", false, false));
            if (index < 0)
                return fail ("unknown parameter: " + setting.upToFirstOccurrenceOf ("=", false, false)
                             + " (see --list-parameters)");

            float normalised = 0.0f;
            if (auto error = ParameterArguments::parseValue (index, setting.fromFirstOccurrenceOf ("=", false, false), normalised);
                error.isNotEmpty())
                return fail (error);

            settings.values[(size_t) index] = normalised;
        }
        else if (arg == "--state")
        {
            const auto file = cwd.getChildFile (next());
            juce::MemoryBlock state;
            if (! file.existsAsFile() || ! file.loadFileAsData (state))
                return fail ("cannot read state file: " + file.getFullPathName());
            settings.hostState = state;
        }
        else if (arg == "--preset" || arg == "--preset-file")
        {
            if (settings.presetState.has_value())
                return fail ("give one preset only");

            const auto which = next();
            juce::MemoryBlock payload;
            auto library = PresetArguments::makeLibrary();
            const auto error = arg == "--preset" ? PresetArguments::findPreset (library, which, payload)
                                                 : PresetArguments::readPresetFile (cwd.getChildFile (which), payload);
            if (error.isNotEmpty())
                return fail (error);

            settings.presetState = payload;
        }
        else if (arg == "--save-preset")
        {
            settings.saveAsPreset = next().trim();
            if (settings.saveAsPreset.isEmpty())
                return fail ("--save-preset needs a name");
        }
        else if (arg == "--save-state")
        {
            settings.saveStateTo = cwd.getChildFile (next());
        }
        else if (arg == "--block")
        {
            const auto text = next();
            settings.blockSize = text.getIntValue();
            if (! text.containsOnly ("0123456789") || settings.blockSize < 1 || settings.blockSize > 65536)
                return fail ("block size must be 1 to 65536 samples, not \"" + text + "\"");
        }
        else if (arg == "--bits")
        {
            const auto text = next();
            settings.bitsPerSample = text.getIntValue();
            if (settings.bitsPerSample != 16 && settings.bitsPerSample != 24 && settings.bitsPerSample != 32)
                return fail ("bits must be 16, 24 or 32, not \"" + text + "\"");
        }
        else if (arg.startsWith ("-") && arg.length() > 1)
        {
            return fail ("unknown option: " + arg);
        }
        else
        {
            files.add (arg);
        }
    }

    if (files.isEmpty() && (settings.saveAsPreset.isNotEmpty() || settings.saveStateTo != juce::File()))
    {
        if (auto error = saveStartingState (settings); error.isNotEmpty())
            return fail (error);

        std::cout << "Saved" << (settings.saveAsPreset.isNotEmpty() ? " user preset \"" + settings.saveAsPreset + "\"" : juce::String())
                  << (settings.saveStateTo != juce::File() ? " state " + settings.saveStateTo.getFullPathName() : juce::String())
                  << std::endl;
        return 0;
    }

    if (files.size() != 2)
        return fail ("need an input and an output file (see --help)");

    settings.input = cwd.getChildFile (files[0]);
    settings.output = cwd.getChildFile (files[1]);

    ProgressBar progress (isatty (fileno (stderr)) != 0 && isLongFile (settings.input));
    const auto result = render (settings, [&progress] (double p) { progress.update (p); });
    progress.finish();

    if (result.error.isNotEmpty())
        return fail (result.error);

    const auto factor = result.processingSeconds > 0.0 ? result.audioSeconds / result.processingSeconds : 0.0;
    std::cout << "Rendered " << juce::String (result.audioSeconds, 2) << " s of audio in "
              << juce::String (result.processingSeconds, 3) << " s (" << juce::String (juce::roundToInt (factor))
              << "x realtime): " << settings.output.getFullPathName() << std::endl;
    return 0;
}
