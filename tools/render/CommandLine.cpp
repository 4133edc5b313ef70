/*
 * Reads the render tool's arguments against one table of options. Each option carries its help
 * text, its combination rules and a reader that writes its value into the settings. parse first
 * handles the forms that must stand alone. It then walks the arguments: bare words are files, and
 * each option is checked for repetition, a missing value or a second preset before its reader
 * runs. After the walk, rules that span options are checked and the mode is chosen: batch when
 * --out-dir is given, save-only when nothing is rendered, otherwise exactly two files. usage
 * builds the option lists from the same table, so help and parser cannot disagree.
 */
#include "CommandLine.h"
#include "FileChecks.h"
#include "ParameterArguments.h"

namespace
{
/** A whole number of at most six digits and nothing else. */
bool parseCount (const juce::String& text, int& value)
{
    // At most six digits keeps getIntValue well inside int range. Signs, spaces and "+5" are
    // refused, and "999999" is the largest accepted.
    if (text.isEmpty() || text.length() > 6 || ! text.containsOnly ("0123456789"))
        return false;

    value = text.getIntValue();
    return true;
}

/** A plain decimal number of seconds: digits with at most one point, nothing else. */
bool parseSeconds (const juce::String& text, double& value)
{
    // "0.5", ".5" and "5." pass, and "." alone is refused. A second point, as in "1.2.3", is
    // refused because the first and last '.' differ.
    if (text.isEmpty() || text.length() > 12 || ! text.containsOnly ("0123456789.") || text.indexOfChar ('.') != text.lastIndexOfChar ('.')
        || text == ".")
        return false;

    value = text.getDoubleValue();
    return true;
}

juce::String parseSetting (const juce::String& setting, RenderSettings& settings)
{
    // Only the first '=' splits name from value, so the value may itself hold '='.
    if (! setting.contains ("="))
        return "expected <name>=<value>, not \"" + setting + "\"";

    const auto name = setting.upToFirstOccurrenceOf ("=", false, false);
    // A negative index means no parameter has that name or ID.
    const auto index = ParameterArguments::findParameter (name);

    if (index < 0)
        return "unknown parameter: " + name + " (see --list-parameters)";

    float normalised = 0.0f;

    if (auto error = ParameterArguments::parseValue (index, setting.fromFirstOccurrenceOf ("=", false, false), normalised);
        error.isNotEmpty())
        return error;

    // Stored normalised at the parameter's index. A later --set of the same parameter overwrites
    // an earlier one.
    settings.values[(size_t) index] = normalised;
    return {};
}

juce::String readPreset (RenderSettings& settings, const juce::String& value, const juce::File& workingFolder, bool byName)
{
    PresetChoice choice;
    // The library is built only when a preset option is actually given.
    auto library = PresetArguments::makeLibrary();
    const auto error = byName ? PresetArguments::findPreset (library, value, choice)
                              : PresetArguments::readPresetFile (workingFolder.getChildFile (value), choice);
    // The choice is stored even on error, but parse returns the error at once, so it is never
    // used.
    settings.preset = choice;
    return error;
}

/** Reads an option's value into the settings; an error text on failure. */
using ReadValue = juce::String (*) (RenderSettings&, const juce::String& value, const juce::File& workingFolder);

/** What an option may be combined with, and where --help lists it. */
enum Rules : unsigned
{
    noRules = 0,
    repeatable = 1u << 0,    // may be given more than once
    choosesPreset = 1u << 1, // one preset only, and never with --state
    oneRenderOnly = 1u << 2, // not in a batch
    renderOnly = 1u << 3,    // needs a file to render: refused when only saving
    batchSection = 1u << 4   // listed under the batch heading
};

/** One option: how --help shows it, what it goes with, and how its value is read. */
struct Option
{
    const char* name;
    const char* alias;       // a short form, or nullptr
    const char* valueName;   // shown in --help; nullptr for a flag
    const char* help;        // each '\n' starts another line of the description
    // A bitmask of Rules values.
    unsigned rules;
    const char* appliesWith; // refused without this option, or nullptr
    // Called as soon as the option's value is taken, in argument order, so later options overwrite
    // earlier settings.
    ReadValue read;

    // True when this option's bitmask includes the given rule.
    bool has (Rules rule) const noexcept { return (rules & rule) != 0; }
};

// Order matters: givenWith reports the first matching option in this order, and --help lists
// options in it.
const Option options[] = {
    { "--set", "-p", "<name>=<value>",
      "set a parameter by name or ID; a bare number is normalised\n"
      "(0..1), or give a unit: \"-6 dB\", \"8000 Hz\", \"8 kHz\", \"50%\"",
      repeatable, nullptr,
      [] (RenderSettings& settings, const juce::String& value, const juce::File&) { return parseSetting (value, settings); } },

    { "--state", nullptr, "<file>", "start from a saved plug-in state",
      noRules, nullptr,
      [] (RenderSettings& settings, const juce::String& value, const juce::File& folder)
      {
          // The state file is read while parsing, so a missing or oversized file fails before any
          // rendering.
          juce::MemoryBlock state;
          settings.hostStateFile = folder.getChildFile (value);
          const auto error = FileChecks::readSmallFile (settings.hostStateFile, "state file", state);
          settings.hostState = state;
          return error;
      } },

    { "--preset", nullptr, "<Category/Name>", "start from a factory or user preset (see --list-presets)",
      choosesPreset, nullptr,
      [] (RenderSettings& settings, const juce::String& value, const juce::File& folder) { return readPreset (settings, value, folder, true); } },

    { "--preset-file", nullptr, "<file>", "start from a .gritwellpreset file",
      choosesPreset, nullptr,
      [] (RenderSettings& settings, const juce::String& value, const juce::File& folder) { return readPreset (settings, value, folder, false); } },

    { "--save-preset", nullptr, "<name>",
      "save the settings used as a user preset (prints the name it is\n"
      "listed under: dots and control characters are dropped)",
      oneRenderOnly, nullptr,
      [] (RenderSettings& settings, const juce::String& value, const juce::File&)
      {
          // Trimmed first, so a name of only spaces counts as empty and is refused.
          settings.saveAsPreset = value.trim();
          return settings.saveAsPreset.isEmpty() ? juce::String ("--save-preset needs a name") : juce::String();
      } },

    { "--overwrite", nullptr, nullptr, "let --save-preset replace a user preset file of that name",
      noRules, "--save-preset",
      [] (RenderSettings& settings, const juce::String&, const juce::File&) { settings.overwrite = true; return juce::String(); } },

    { "--save-state", nullptr, "<file>", "write the plug-in state used for the render",
      oneRenderOnly, nullptr,
      [] (RenderSettings& settings, const juce::String& value, const juce::File& folder)
      {
          settings.saveStateTo = folder.getChildFile (value);
          return juce::String();
      } },

    { "--force", nullptr, nullptr, "replace outputs that are read-only, write into read-only folders",
      noRules, nullptr,
      [] (RenderSettings& settings, const juce::String&, const juce::File&) { settings.force = true; return juce::String(); } },

    { "--block", nullptr, "<samples>", "host block size (default 512)",
      renderOnly, nullptr,
      [] (RenderSettings& settings, const juce::String& value, const juce::File&)
      {
          // parseCount leaves the value untouched on failure. The range check then covers parsed
          // numbers such as "0" or "70000".
          if (! parseCount (value, settings.blockSize) || settings.blockSize < 1 || settings.blockSize > 65536)
              return "block size must be 1 to 65536 samples, not \"" + value + "\"";

          return juce::String();
      } },

    { "--bits", nullptr, "<16|24|32>",
      "output sample format (default 32-bit float for WAV, 24 for\n"
      "AIFF and FLAC, which cannot hold 32)",
      renderOnly, nullptr,
      [] (RenderSettings& settings, const juce::String& value, const juce::File&)
      {
          int bits = 0;

          // Leading zeros pass, so "024" reads as 24. A value such as "8" or "20" is refused.
          if (! parseCount (value, bits) || (bits != 16 && bits != 24 && bits != 32))
              return "bits must be 16, 24 or 32, not \"" + value + "\"";

          settings.bitsPerSample = bits;
          return juce::String();
      } },

    { "--allow-truncated", nullptr, nullptr, "render what an input cut short holds instead of refusing it",
      renderOnly, nullptr,
      [] (RenderSettings& settings, const juce::String&, const juce::File&) { settings.allowTruncated = true; return juce::String(); } },

    { "--plot", nullptr, "<file.png>", "draw the input and output waveforms and spectra, with the settings",
      oneRenderOnly | renderOnly, nullptr,
      [] (RenderSettings& settings, const juce::String& value, const juce::File& folder)
      {
          // The path is stored before its extension is checked. A refused path still ends the
          // parse, because the error is returned.
          settings.plotTo = folder.getChildFile (value);

          if (! settings.plotTo.hasFileExtension ("png"))
              return "--plot writes a PNG file (.png), not \"" + value + "\"";

          return juce::String();
      } },

    { "--plot-window", nullptr, "<s>,<len>", "the part of the file the plot shows, in seconds (default 0,1)",
      noRules, "--plot",
      [] (RenderSettings& settings, const juce::String& value, const juce::File&)
      {
          // "0.5,2" gives start 0.5 and length 2. Without a comma the part after it is empty and
          // fails parseSeconds. A zero length is refused, but a zero start is allowed.
          if (! parseSeconds (value.upToFirstOccurrenceOf (",", false, false), settings.plotStart)
              || ! parseSeconds (value.fromFirstOccurrenceOf (",", false, false), settings.plotLength)
              || settings.plotLength <= 0.0)
              return "--plot-window takes <start>,<length> in seconds, e.g. 0.5,2, not \"" + value + "\"";

          return juce::String();
      } },

    { "--plot-size", nullptr, "<w>x<h>", "the picture's size in pixels (default 1200x720)",
      noRules, "--plot",
      [] (RenderSettings& settings, const juce::String& value, const juce::File&)
      {
          // "1200x720" splits at the first lower-case 'x'. An upper-case "X" or a missing height
          // fails to parse.
          if (! parseCount (value.upToFirstOccurrenceOf ("x", false, false), settings.plotWidth)
              || ! parseCount (value.fromFirstOccurrenceOf ("x", false, false), settings.plotHeight)
              || settings.plotWidth < 480 || settings.plotHeight < 320 || settings.plotWidth > 8000 || settings.plotHeight > 8000)
              return "--plot-size takes <width>x<height> from 480x320 to 8000x8000 pixels, not \"" + value + "\"";

          return juce::String();
      } },

    { "--out-dir", nullptr, "<folder>", "where the outputs go, named as their inputs (made if missing)",
      batchSection, nullptr,
      [] (RenderSettings& settings, const juce::String& value, const juce::File& folder)
      {
          settings.outputFolder = folder.getChildFile (value);
          return juce::String();
      } },

    { "--suffix", nullptr, "<text>", "added to each output's name before its extension",
      batchSection, "--out-dir",
      [] (RenderSettings& settings, const juce::String& value, const juce::File&)
      {
          settings.suffix = value;

          // printable turns each control character into '?', so any difference from the original
          // means the suffix held one.
          if (value.containsAnyOf ("/") || FileChecks::printable (value) != value)
              return juce::String ("a suffix cannot hold \"/\" or control characters");

          return juce::String();
      } },

    { "--jobs", nullptr, "<n>", "files rendered at once (default: one per core)",
      batchSection, "--out-dir",
      [] (RenderSettings& settings, const juce::String& value, const juce::File&)
      {
          // The number of cores is the upper bound, so --jobs can never ask for more threads than
          // cores.
          const auto cores = juce::SystemStats::getNumCpus();

          if (! parseCount (value, settings.numThreads) || settings.numThreads < 1 || settings.numThreads > cores)
              return "jobs must be 1 to " + juce::String (cores) + " (the number of cores), not \"" + value + "\"";

          return juce::String();
      } },
};

// Only exact matches count. A joined form such as "--set=gain=1" is not found and is reported as
// an unknown option.
const Option* findOption (const juce::String& arg)
{
    for (const auto& option : options)
        if (arg == option.name || (option.alias != nullptr && arg == option.alias))
            return &option;

    return nullptr;
}

/** The first option in the table that was given and has the rule, or nullptr. */
const Option* givenWith (const juce::StringArray& given, Rules rule)
{
    // Given holds each option's full name, even when its alias was typed, so looking it up by full
    // name works.
    for (const auto& option : options)
        if (given.contains (option.name) && option.has (rule))
            return &option;

    return nullptr;
}

/** The first option given without the one it applies with, or nullptr. */
const Option* givenWithout (const juce::StringArray& given, const juce::String& needed)
{
    // If the needed option was given, nothing depending on it can be refused.
    if (given.contains (needed))
        return nullptr;

    for (const auto& option : options)
        if (given.contains (option.name) && option.appliesWith != nullptr && needed == option.appliesWith)
            return &option;

    return nullptr;
}

/** The options of one --help section, each with its description from column 30. */
juce::String describeOptions (bool batchSection)
{
    juce::String text;

    for (const auto& option : options)
    {
        if (option.has (Rules::batchSection) != batchSection)
            continue;

        // For example, "  -p, --set <name>=<value>" is padded to 29 characters, so the description
        // starts in column 30.
        juce::String form ("  ");
        form << (option.alias != nullptr ? juce::String (option.alias) + ", " : juce::String()) << option.name
             << (option.valueName != nullptr ? " " + juce::String (option.valueName) : juce::String());

        // Each '\n' in the help is followed by 29 spaces, so continuation lines line up under the
        // first.
        text << form.paddedRight (' ', 29)
             << juce::String (option.help).replace ("\n", "\n" + juce::String::repeatedString (" ", 29)) << "\n";
    }

    return text;
}
} // namespace

juce::String CommandLine::usage()
{
    return "usage: gritwell-render [options] <input.wav|aiff|flac> <output.wav|aiff|flac>\n"
           "       gritwell-render --list-parameters | --list-presets\n"
           "       gritwell-render [options] --save-preset <name> | --save-state <file>\n"
           "       gritwell-render [options] --out-dir <folder> <input or folder>...\n"
           "       gritwell-render --make-demo <output.wav>\n"
           "\n"
           "options:\n"
           + describeOptions (false)
           + "\n"
             "batch (several files, or the WAV, AIFF and FLAC files of folders, into one folder):\n"
           + describeOptions (true)
           + "A file that fails is reported and leaves nothing behind; the others still render.\n"
             "\n"
             "Outputs are written completely or not at all, and never over an input.\n";
}

juce::String CommandLine::parse (const juce::StringArray& args, const juce::File& workingFolder)
{
    // The list modes are checked before anything else and must be the only argument.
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
        // --make-demo must come first, followed by exactly one argument that does not look like an
        // option.
        if (args.size() != 2 || args[0] != "--make-demo" || args[1].startsWith ("-"))
            return "--make-demo takes one output file and nothing else";

        mode = Mode::makeDemo;
        demoOutput = workingFolder.getChildFile (args[1]);
        return {};
    }

    juce::StringArray files, given;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];

        // A lone "-" counts as a file name, not an option.
        if (! arg.startsWith ("-") || arg == "-")
        {
            files.add (arg);
            continue;
        }

        const auto* option = findOption (arg);

        if (option == nullptr)
            return "unknown option: " + arg;

        // Since given holds full names, "-p" and "--set" count as one option. --set is repeatable
        // in any case.
        if (! option->has (Rules::repeatable) && given.contains (option->name))
            return "give " + juce::String (option->name) + " once";

        // The next argument is taken as the value even if it starts with '-', so "--suffix -wet"
        // sets the suffix to "-wet".
        if (option->valueName != nullptr && i + 1 >= args.size())
            return arg + " needs a value";

        // Checked before this option is added, so it finds only an earlier --preset or
        // --preset-file.
        if (option->has (Rules::choosesPreset) && givenWith (given, Rules::choosesPreset) != nullptr)
            return "give one preset only";

        given.add (option->name);

        // ++i consumes the value, so the loop does not treat it as a file or option.
        const auto value = option->valueName != nullptr ? args[++i] : juce::String();

        if (auto error = option->read (settings, value, workingFolder); error.isNotEmpty())
            return error;
    }

    // From here on the checks run after every option is read, so they hold whatever order the
    // options came in.
    if (given.contains ("--state") && givenWith (given, Rules::choosesPreset) != nullptr)
        return "--state cannot be combined with --preset or --preset-file: each sets the whole starting state";

    // Catches --overwrite given without --save-preset.
    if (const auto* alone = givenWithout (given, "--save-preset"))
        return juce::String (alone->name) + " applies to --save-preset only";

    if (given.contains ("--out-dir"))
    {
        // --save-state, --save-preset and --plot (oneRenderOnly) make no sense over many files.
        if (givenWith (given, Rules::oneRenderOnly) != nullptr)
            return "--save-state, --save-preset and --plot apply to one render, not to a batch";

        if (files.isEmpty())
            return "--out-dir needs input files or folders";

        // Without --jobs, one worker per core.
        if (! given.contains ("--jobs"))
            settings.numThreads = juce::SystemStats::getNumCpus();

        mode = Mode::batch;
        // Inputs stay as typed; the batch planner resolves them against the working folder and
        // expands folders.
        settings.batchInputs = files;
        return {};
    }

    // --out-dir was not given at this point, so batch options such as --suffix and --jobs are
    // refused here, as are --plot-window and --plot-size without --plot.
    for (const auto* needed : { "--out-dir", "--plot" })
        if (const auto* alone = givenWithout (given, needed))
            return juce::String (alone->name) + " applies only with " + needed;

    // With nothing to render, the options that shape a render (renderOnly, --plot among them) are
    // refused.
    if (files.isEmpty() && (given.contains ("--save-preset") || given.contains ("--save-state")))
    {
        if (const auto* toRender = givenWith (given, Rules::renderOnly))
            return juce::String (toRender->name) + " applies only when rendering a file";

        mode = Mode::saveOnly;
        return {};
    }

    // Saving together with two files renders and saves. Any other count of files ends here.
    if (files.size() != 2)
        return "need an input and an output file (see --help)";

    mode = Mode::render;
    settings.input = workingFolder.getChildFile (files[0]);
    settings.output = workingFolder.getChildFile (files[1]);
    return {};
}
