#include "CommandLine.h"
#include "FileChecks.h"
#include "ParameterArguments.h"

namespace
{
/** A whole number of at most six digits and nothing else. */
bool parseCount (const juce::String& text, int& value)
{
    if (text.isEmpty() || text.length() > 6 || ! text.containsOnly ("0123456789"))
        return false;

    value = text.getIntValue();
    return true;
}

/** A plain decimal number of seconds: digits with at most one point, nothing else. */
bool parseSeconds (const juce::String& text, double& value)
{
    if (text.isEmpty() || text.length() > 12 || ! text.containsOnly ("0123456789.") || text.indexOfChar ('.') != text.lastIndexOfChar ('.')
        || text == ".")
        return false;

    value = text.getDoubleValue();
    return true;
}

juce::String parseSetting (const juce::String& setting, RenderSettings& settings)
{
    if (! setting.contains ("="))
        return "expected <name>=<value>, not \"" + setting + "\"";

    const auto name = setting.upToFirstOccurrenceOf ("=", false, false);
    const auto index = ParameterArguments::findParameter (name);

    if (index < 0)
        return "unknown parameter: " + name + " (see --list-parameters)";

    float normalised = 0.0f;

    if (auto error = ParameterArguments::parseValue (index, setting.fromFirstOccurrenceOf ("=", false, false), normalised);
        error.isNotEmpty())
        return error;

    settings.values[(size_t) index] = normalised;
    return {};
}
} // namespace

juce::String CommandLine::parse (const juce::StringArray& args, const juce::File& workingFolder)
{
    for (const auto* alone : { "--list-parameters", "--list-presets" })
    {
        if (args.contains (alone))
        {
            if (args.size() != 1)
                return juce::String (alone) + " takes no other arguments";

            mode = juce::String (alone) == "--list-parameters" ? Mode::listParameters : Mode::listPresets;
            return {};
        }
    }

    if (args.contains ("--make-demo"))
    {
        if (args.size() != 2 || args[0] != "--make-demo" || args[1].startsWith ("-"))
            return "--make-demo takes one output file and nothing else";

        mode = Mode::makeDemo;
        demoOutput = workingFolder.getChildFile (args[1]);
        return {};
    }

    juce::StringArray files, seen;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];

        if (! arg.startsWith ("-") || arg == "-")
        {
            files.add (arg);
            continue;
        }

        const auto option = arg == "-p" ? juce::String ("--set") : arg;

        if (option != "--set" && seen.contains (option))
            return "give " + option + " once";

        seen.add (option);

        const auto takesValue = juce::StringArray { "--set", "--state", "--preset", "--preset-file", "--save-preset",
                                                    "--save-state", "--block", "--bits",
                                                    "--out-dir", "--suffix", "--jobs",
                                                    "--plot", "--plot-window", "--plot-size" }.contains (option);
        const auto flags = juce::StringArray { "--allow-truncated", "--force", "--overwrite" };

        if (! takesValue && ! flags.contains (option))
            return "unknown option: " + arg;

        if (takesValue && i + 1 >= args.size())
            return arg + " needs a value";

        const auto value = takesValue ? args[++i] : juce::String();
        juce::String error;

        if (option == "--set")
        {
            error = parseSetting (value, settings);
        }
        else if (option == "--state")
        {
            juce::MemoryBlock state;
            settings.hostStateFile = workingFolder.getChildFile (value);
            error = FileChecks::readSmallFile (settings.hostStateFile, "state file", state);
            settings.hostState = state;
        }
        else if (option == "--preset" || option == "--preset-file")
        {
            if (seen.contains ("--preset") && seen.contains ("--preset-file"))
                return "give one preset only";

            PresetChoice choice;
            auto library = PresetArguments::makeLibrary();
            error = option == "--preset" ? PresetArguments::findPreset (library, value, choice)
                                         : PresetArguments::readPresetFile (workingFolder.getChildFile (value), choice);
            settings.preset = choice;
        }
        else if (option == "--save-preset")
        {
            settings.saveAsPreset = value.trim();

            if (settings.saveAsPreset.isEmpty())
                return "--save-preset needs a name";
        }
        else if (option == "--save-state")
        {
            settings.saveStateTo = workingFolder.getChildFile (value);
        }
        else if (option == "--out-dir")
        {
            settings.outputFolder = workingFolder.getChildFile (value);
        }
        else if (option == "--suffix")
        {
            settings.suffix = value;

            if (value.containsAnyOf ("/") || FileChecks::printable (value) != value)
                return "a suffix cannot hold \"/\" or control characters";
        }
        else if (option == "--jobs")
        {
            const auto cores = juce::SystemStats::getNumCpus();

            if (! parseCount (value, settings.numThreads) || settings.numThreads < 1 || settings.numThreads > cores)
                return "jobs must be 1 to " + juce::String (cores) + " (the number of cores), not \"" + value + "\"";
        }
        else if (option == "--plot")
        {
            settings.plotTo = workingFolder.getChildFile (value);

            if (! settings.plotTo.hasFileExtension ("png"))
                return "--plot writes a PNG file (.png), not \"" + value + "\"";
        }
        else if (option == "--plot-window")
        {
            if (! parseSeconds (value.upToFirstOccurrenceOf (",", false, false), settings.plotStart)
                || ! parseSeconds (value.fromFirstOccurrenceOf (",", false, false), settings.plotLength)
                || settings.plotLength <= 0.0)
                return "--plot-window takes <start>,<length> in seconds, e.g. 0.5,2, not \"" + value + "\"";
        }
        else if (option == "--plot-size")
        {
            if (! parseCount (value.upToFirstOccurrenceOf ("x", false, false), settings.plotWidth)
                || ! parseCount (value.fromFirstOccurrenceOf ("x", false, false), settings.plotHeight)
                || settings.plotWidth < 480 || settings.plotHeight < 320 || settings.plotWidth > 8000 || settings.plotHeight > 8000)
                return "--plot-size takes <width>x<height> from 480x320 to 8000x8000 pixels, not \"" + value + "\"";
        }
        else if (option == "--block")
        {
            if (! parseCount (value, settings.blockSize) || settings.blockSize < 1 || settings.blockSize > 65536)
                return "block size must be 1 to 65536 samples, not \"" + value + "\"";
        }
        else if (option == "--bits")
        {
            int bits = 0;

            if (! parseCount (value, bits) || (bits != 16 && bits != 24 && bits != 32))
                return "bits must be 16, 24 or 32, not \"" + value + "\"";

            settings.bitsPerSample = bits;
        }
        else
        {
            settings.allowTruncated = settings.allowTruncated || option == "--allow-truncated";
            settings.force = settings.force || option == "--force";
            settings.overwrite = settings.overwrite || option == "--overwrite";
        }

        if (error.isNotEmpty())
            return error;
    }

    if (seen.contains ("--state") && (seen.contains ("--preset") || seen.contains ("--preset-file")))
        return "--state cannot be combined with --preset or --preset-file: each sets the whole starting state";

    if (settings.overwrite && settings.saveAsPreset.isEmpty())
        return "--overwrite applies to --save-preset only";

    if (seen.contains ("--out-dir"))
    {
        if (settings.saveAsPreset.isNotEmpty() || settings.saveStateTo != juce::File() || settings.plotTo != juce::File())
            return "--save-state, --save-preset and --plot apply to one render, not to a batch";

        if (files.isEmpty())
            return "--out-dir needs input files or folders";

        if (! seen.contains ("--jobs"))
            settings.numThreads = juce::SystemStats::getNumCpus();

        mode = Mode::batch;
        settings.batchInputs = files;
        return {};
    }

    for (const auto* batchOnly : { "--suffix", "--jobs" })
        if (seen.contains (batchOnly))
            return juce::String (batchOnly) + " applies only with --out-dir";

    for (const auto* plotOnly : { "--plot-window", "--plot-size" })
        if (seen.contains (plotOnly) && ! seen.contains ("--plot"))
            return juce::String (plotOnly) + " applies only with --plot";

    if (files.isEmpty() && (settings.saveAsPreset.isNotEmpty() || settings.saveStateTo != juce::File()))
    {
        for (const auto* renderOnly : { "--block", "--bits", "--allow-truncated", "--plot" })
            if (seen.contains (renderOnly))
                return juce::String (renderOnly) + " applies only when rendering a file";

        mode = Mode::saveOnly;
        return {};
    }

    if (files.size() != 2)
        return "need an input and an output file (see --help)";

    mode = Mode::render;
    settings.input = workingFolder.getChildFile (files[0]);
    settings.output = workingFolder.getChildFile (files[1]);
    return {};
}
