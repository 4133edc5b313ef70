// gritwell-render: runs audio files through Gritwell without a host.

#include "Batch.h"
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
// Every error goes to stderr with the tool's prefix and its control characters replaced. It
// returns 1 so that callers can return fail(...) as the exit status.
int fail (const juce::String& message)
{
    std::cerr << "gritwell-render: " << FileChecks::printable (message) << std::endl;
    return 1;
}

// One row per parameter spec: the ID padded to 4 columns, the name to 16, then the normalised
// default to 3 decimals and its host-style text.
void listParameters()
{
    std::cout << "ID  Name            Default\n";
    for (const auto& row : parameterSpecs)
    {
        // The spec's index is the ID printed here, the same number findParameter accepts.
        const auto id = (int) row.index;
        std::cout << juce::String (id).paddedRight (' ', 4)
                  << juce::String (row.name).paddedRight (' ', 16)
                  << juce::String (row.normalisedDefault(), 3) << "  ("
                  << ParameterArguments::describe (id, row.normalisedDefault()) << ")\n";
    }
    std::cout << "\nValues are normalised 0..1 unless a unit is given (dB, Hz, kHz, %, bits);"
                 "\nswitches also take their positions by name (On, Off; Off, Mild, Strong)." << std::endl;
}

/** One line on the terminal that redraws itself: the fraction done and what is being done. */
class ProgressBar
{
public:
    // main passes whether stderr is a terminal, so redirected output gets no bar.
    explicit ProgressBar (bool enabled) : shown (enabled) {}

    void update (double progress, const juce::String& label = {})
    {
        if (! shown)
            return;

        // A progress of 0..1 scales to the 40-column width: 0.5 gives 20 '#' and "50%".
        const auto filled = juce::roundToInt (progress * width);
        const auto text = juce::String (juce::roundToInt (progress * 100.0)) + "%" + (label.isEmpty() ? "" : "  " + label);

        // Frequent calls that change nothing visible write nothing.
        if (filled == lastFilled && text == lastText)
            return;

        lastFilled = filled;
        lastText = text;
        // "\r" returns to the line's start and "\x1b[K" erases the rest, so a shorter text leaves
        // no leftover characters.
        std::cerr << "\r[" << std::string ((size_t) filled, '#') << std::string ((size_t) (width - filled), ' ') << "] "
                  << text << "\x1b[K" << std::flush;
    }

    /** Takes the line away so that another can be printed; the next update draws it again. */
    void clear()
    {
        // lastFilled of -1 means nothing has been drawn since the last clear, so there is nothing
        // to erase. It also forces the next update to draw, since filled is never -1 for a
        // progress of zero or more.
        if (shown && lastFilled >= 0)
            std::cerr << "\r\x1b[K" << std::flush;

        lastFilled = -1;
    }

private:
    static constexpr int width = 40;
    bool shown;
    int lastFilled = -1;
    juce::String lastText;
};

// Audio seconds per processing second: 10 s rendered in 0.5 s gives 20. A processing time of zero
// gives 0 instead of dividing by zero.
double realtimeFactor (const RenderResult& result)
{
    return result.processingSeconds > 0.0 ? result.audioSeconds / result.processingSeconds : 0.0;
}

void reportRendered (const RenderResult& result, const juce::File& output)
{
    std::cout << FileChecks::printable ("Rendered " + juce::String (result.audioSeconds, 2) + " s of audio in "
                                        + juce::String (result.processingSeconds, 3) + " s ("
                                        + juce::String (juce::roundToInt (realtimeFactor (result))) + "x realtime): "
                                        + output.getFullPathName())
              << std::endl;
}

/** Renders a batch: one line per file as it finishes, a failed one on stderr, then a summary.
    Non-zero when any file failed. */
int renderBatch (const RenderSettings& settings)
{
    std::vector<Batch::Job> jobs;

    // plan fills jobs, or returns an error text and the batch stops before any folder is touched.
    if (auto error = Batch::plan (settings.batchInputs, juce::File::getCurrentWorkingDirectory(), settings.outputFolder,
                                  settings.suffix, jobs);
        error.isNotEmpty())
        return fail (error);

    const auto folder = settings.outputFolder;

    if (folder.exists() && ! folder.isDirectory())
        return fail ("--out-dir is not a folder: " + folder.getFullPathName());

    // Remembered so that a folder this run made can be removed when nothing was rendered into it.
    const auto madeFolder = ! folder.exists();

    if (madeFolder && ! folder.createDirectory())
        return fail ("cannot make folder: " + folder.getFullPathName());

    // No more threads than files: 8 asked for over 3 files runs 3.
    const auto numThreads = juce::jmin (settings.numThreads, (int) jobs.size());
    ProgressBar progress (isatty (fileno (stderr)) != 0);
    int numDone = 0, numFailed = 0;
    double audioSeconds = 0.0;
    const auto start = juce::Time::getHighResolutionTicks();

    // The first callback receives each finished file; it clears the bar so that the file's line
    // prints on its own. The second redraws the bar with the count of files done so far.
    Batch::run (settings, jobs, numThreads,
                [&] (const Batch::Outcome& outcome)
                {
                    progress.clear();
                    ++numDone;

                    // A failed file is counted and reported on stderr. Its audio seconds are left
                    // out of the total.
                    if (outcome.result.error.isNotEmpty())
                    {
                        ++numFailed;
                        fail (outcome.job.input.getFileName() + ": " + outcome.result.error);
                        return;
                    }

                    audioSeconds += outcome.result.audioSeconds;
                    reportRendered (outcome.result, outcome.job.output);
                },
                [&] (double fraction) { progress.update (fraction, juce::String (numDone) + "/" + juce::String ((int) jobs.size()) + " files"); });

    // Leaves the terminal line empty before the summary is printed.
    progress.clear();
    const auto seconds = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start);
    const auto numRendered = numDone - numFailed;

    // Only when this run created the folder and every file failed.
    if (madeFolder && numRendered == 0)
        folder.deleteFile(); // nothing went into it

    std::cout << FileChecks::printable ("Batch: " + juce::String (numRendered) + " of " + juce::String ((int) jobs.size())
                                        + " files rendered" + (numFailed > 0 ? " (" + juce::String (numFailed) + " failed)" : juce::String())
                                        + ", " + juce::String (audioSeconds, 2) + " s of audio in " + juce::String (seconds, 3)
                                        + " s on " + juce::String (numThreads) + (numThreads == 1 ? " thread (" : " threads (")
                                        + juce::String (juce::roundToInt (seconds > 0.0 ? audioSeconds / seconds : 0.0))
                                        + "x realtime): " + folder.getFullPathName())
              << std::endl;

    // The exit status is 1 when any file failed, even if others rendered.
    return numFailed > 0 ? 1 : 0;
}

/** One line per file saved besides the audio, with the name a user preset is listed under. */
void reportSaves (const RenderSettings& settings, const RenderResult& result)
{
    // A default-constructed File means no state file was asked for.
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
    // Keeps the framework's GUI-level initialisation alive until main returns.
    juce::ScopedJuceInitialiser_GUI framework;

    juce::StringArray args;
    // argv[0], the program's own name, is skipped.
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // No arguments at all prints the usage and exits 1. Asking for help explicitly exits 0.
    if (args.isEmpty() || args.contains ("--help") || args.contains ("-h"))
    {
        std::cout << CommandLine::usage();
        return args.isEmpty() ? 1 : 0;
    }

    CommandLine commandLine;

    // The working directory is passed to the parser along with the arguments.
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
            // The demo is 5 s at 44.1 kHz, written as 16-bit audio.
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

        case CommandLine::Mode::batch:
            return renderBatch (settings);

        case CommandLine::Mode::render:
            break;
    }

    // Short files render in a moment: no bar.
    ProgressBar progress (isatty (fileno (stderr)) != 0);
    // The bar is updated only while the callback's second value exceeds 20. Below that nothing is
    // drawn, and clear() has nothing to erase.
    const auto result = render (settings, [&progress] (double p, double seconds)
                                {
                                    if (seconds > 20.0)
                                        progress.update (p);
                                });
    progress.clear();

    if (result.error.isNotEmpty())
        return fail (result.error);

    // Saved state and preset are reported only after the audio line, and only for a successful
    // render.
    reportRendered (result, settings.output);
    reportSaves (settings, result);
    return 0;
}
