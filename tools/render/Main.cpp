// gritwell-render: runs audio files through Gritwell without a host.

#include "CommandLine.h"
#include "DemoSignal.h"
#include "FileChecks.h"
#include "ParameterArguments.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace
{
const char* const usage =
    "usage: gritwell-render [options] <input.wav|aiff|flac> <output.wav|aiff|flac>\n"
    "       gritwell-render --list-parameters | --list-presets\n"
    "       gritwell-render [options] --save-preset <name> | --save-state <file>\n"
    "       gritwell-render --make-demo <output.wav>\n"
    "\n"
    "options:\n"
    "  -p, --set <name>=<value>   set a parameter by name or ID; a bare number is normalised\n"
    "                             (0..1), or give a unit: \"-6 dB\", \"8000 Hz\", \"8 kHz\", \"50%\"\n"
    "  --state <file>             start from a saved plug-in state\n"
    "  --preset <Category/Name>   start from a factory or user preset (see --list-presets)\n"
    "  --preset-file <file>       start from a .gritwellpreset file\n"
    "  --save-preset <name>       save the settings used as a user preset (prints the name it is\n"
    "                             listed under: dots and control characters are dropped)\n"
    "  --overwrite                let --save-preset replace a user preset file of that name\n"
    "  --save-state <file>        write the plug-in state used for the render\n"
    "  --force                    replace outputs that are read-only, write into read-only folders\n"
    "  --block <samples>          host block size (default 512)\n"
    "  --bits <16|24|32>          output sample format (default 32-bit float for WAV, 24 for\n"
    "                             AIFF and FLAC, which cannot hold 32)\n"
    "  --allow-truncated          render what an input cut short holds instead of refusing it\n"
    "\n"
    "Outputs are written completely or not at all, and never over an input.\n";

int fail (const juce::String& message)
{
    std::cerr << "gritwell-render: " << FileChecks::printable (message) << std::endl;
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

    void update (double progress, double totalSeconds)
    {
        // Short files render in a moment: no bar.
        if (! shown || totalSeconds <= 20.0)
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

/** One line per file saved besides the audio, with the name a user preset is listed under. */
void reportSaves (const RenderSettings& settings, const RenderResult& result)
{
    if (settings.saveStateTo != juce::File())
        std::cout << FileChecks::printable ("Saved state: " + settings.saveStateTo.getFullPathName()) << std::endl;

    if (settings.saveAsPreset.isNotEmpty())
        std::cout << FileChecks::printable ("Saved user preset, listed as \"" + result.presetListedAs
                                            + "\" (load it with --preset \"" + result.presetListedAs + "\")")
                  << std::endl;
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

    CommandLine commandLine;

    if (auto error = commandLine.parse (args, juce::File::getCurrentWorkingDirectory()); error.isNotEmpty())
        return fail (error);

    const auto& settings = commandLine.settings;

    switch (commandLine.mode)
    {
        case CommandLine::Mode::listParameters:
            listParameters();
            return 0;

        case CommandLine::Mode::listPresets:
            std::cout << PresetArguments::listPresets (PresetArguments::makeLibrary());
            return 0;

        case CommandLine::Mode::makeDemo:
        {
            const auto demo = makeDemoSignal (44100.0, 5.0);
            const auto error = writeAudioFile (commandLine.demoOutput, demo, 44100.0, 16);
            return error.isEmpty() ? 0 : fail (error);
        }

        case CommandLine::Mode::saveOnly:
        {
            const auto result = saveStartingState (settings);

            if (result.error.isNotEmpty())
                return fail (result.error);

            reportSaves (settings, result);
            return 0;
        }

        case CommandLine::Mode::render:
            break;
    }

    ProgressBar progress (isatty (fileno (stderr)) != 0);
    const auto result = render (settings, [&progress] (double p, double seconds) { progress.update (p, seconds); });
    progress.finish();

    if (result.error.isNotEmpty())
        return fail (result.error);

    const auto factor = result.processingSeconds > 0.0 ? result.audioSeconds / result.processingSeconds : 0.0;
    std::cout << FileChecks::printable ("Rendered " + juce::String (result.audioSeconds, 2) + " s of audio in "
                                        + juce::String (result.processingSeconds, 3) + " s ("
                                        + juce::String (juce::roundToInt (factor)) + "x realtime): "
                                        + settings.output.getFullPathName())
              << std::endl;
    reportSaves (settings, result);
    return 0;
}
