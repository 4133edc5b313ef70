// gritwell-snapshot: draws the plug-in window to a PNG without any display.

#include "viewcommon/EditorDisplayScale.h"
#include "editor/GritwellAudioProcessorEditor.h"
#include "plugin/GritwellAudioProcessor.h"
#include "tools/render/ParameterArguments.h"

#include <cmath>
#include <iostream>
#include <optional>

namespace
{
const char* const usage =
    "usage: gritwell-snapshot [options] <output.png>\n"
    "\n"
    "options:\n"
    "  -p, --set <name>=<value>   set a parameter by name or ID; a bare number is normalised\n"
    "                             (0..1), or give a unit: \"-6 dB\", \"8000 Hz\", \"8 kHz\", \"50%\"\n"
    "  --state <file>             start from a saved plug-in state (as a host stores it)\n"
    "  --scale <1|2>              pixel density of the picture (default 1; 2 uses the 2x artwork)\n"
    "  --tone <dBFS>              play one block of a sine at this peak level so the meters show it\n"
    "  --press <name>             hold the mouse on this knob so its value read-out shows\n"
    "  --browser [category]       open the preset browser, showing this category (by name)\n"
    "  --zoom <percent>           draw the window at a stored window zoom (20..300, e.g. 150);\n"
    "                             the picture is that much larger (the user's settings stay as they are)\n";

// Returns 1, so callers can return it directly as the process exit code.
int fail (const juce::String& message)
{
    std::cerr << "gritwell-snapshot: " << message << std::endl;
    return 1;
}

// Values are pairs of parameter index and normalised value, kept in command-line order.
struct Options
{
    juce::File output;
    juce::MemoryBlock hostState;
    std::vector<std::pair<int, float>> values;
    float scale = 1.0f;
    bool playTone = false;
    float toneDb = 0.0f;
    int pressedParameter = -1;
    bool openBrowser = false;
    juce::String browserCategory;
    int zoomPercent = 0; // none stored
};

// Reads options in order. An option given last without its value falls through to the "-" check
// and is reported as unexpected; "-p" alone gives "unexpected argument: -p". The first word that
// is not an option is the output file, and a second one is refused.
juce::String parseArguments (const juce::StringArray& args, Options& options)
{
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        const auto hasNext = i + 1 < args.size();

        if ((arg == "-p" || arg == "--set") && hasNext)
        {
            const auto setting = args[++i];
            // The name is everything before the first "="; "gain=-6 dB" gives the name "gain" and
            // the value "-6 dB". A known name without "=" is still refused.
            const auto index = ParameterArguments::findParameter (setting.upToFirstOccurrenceOf ("=", false, false));

            if (index < 0 || ! setting.contains ("="))
                return "unknown parameter setting: " + setting;

            float normalised = 0.0f;
            const auto error = ParameterArguments::parseValue (index, setting.fromFirstOccurrenceOf ("=", false, false), normalised);

            if (error.isNotEmpty())
                return error;

            options.values.push_back ({ index, normalised });
        }
        else if (arg == "--state" && hasNext)
        {
            // A relative path is resolved against the current working directory.
            const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]));

            if (! file.existsAsFile() || ! file.loadFileAsData (options.hostState))
                return "cannot read state file: " + file.getFullPathName();
        }
        else if (arg == "--scale" && hasNext)
        {
            options.scale = args[++i].getFloatValue();

            if (options.scale != 1.0f && options.scale != 2.0f)
                return "scale must be 1 or 2";
        }
        else if (arg == "--tone" && hasNext)
        {
            options.playTone = true;
            // The level is a peak in dBFS; playTone turns it into a linear gain.
            options.toneDb = args[++i].getFloatValue();
        }
        else if (arg == "--press" && hasNext)
        {
            options.pressedParameter = ParameterArguments::findParameter (args[++i]);

            if (options.pressedParameter < 0)
                return "unknown parameter: " + args[i];
        }
        else if (arg == "--browser")
        {
            // "--browser Factory out.png" takes "Factory" as the category. "--browser out.png"
            // leaves the category empty, because no output is set yet and no third word follows.
            options.openBrowser = true;

            // A following word is the category unless it is the picture's file name.
            if (hasNext && ! args[i + 1].startsWith ("-") && (options.output != juce::File() || i + 2 < args.size()))
                options.browserCategory = args[++i];
        }
        else if (arg == "--zoom" && hasNext)
        {
            const auto text = args[++i];
            options.zoomPercent = text.getIntValue();

            // The digits-only check refuses text such as "150%" or "-5", which getIntValue alone
            // would read as a number.
            if (! text.containsOnly ("0123456789") || options.zoomPercent < 20 || options.zoomPercent > 300)
                return "zoom must be a percentage from 20 to 300: " + text;
        }
        else if (arg.startsWith ("-") || options.output != juce::File())
        {
            return "unexpected argument: " + arg;
        }
        else
        {
            options.output = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
        }
    }

    return options.output == juce::File() ? "no output file given" : juce::String();
}

/** One block of a sine through the processor, so its meter feed holds a real peak. */
void playTone (GritwellAudioProcessor& processor, float peakDb)
{
    // The rate is fixed at 48 kHz. At 0.05 radians per sample the sine runs at about 382 Hz, so
    // the 512 samples hold about four cycles.
    constexpr int blockSize = 512;
    processor.prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    // Converts dB to linear gain: -6 dB gives 10^(-0.3), about 0.501.
    const auto gain = std::pow (10.0f, peakDb / 20.0f);

    for (int i = 0; i < blockSize; ++i)
    {
        const auto sample = gain * std::sin ((float) i * 0.05f);
        buffer.setSample (0, i, sample);
        // The right channel is scaled by 0.7, so it peaks about 3.1 dB below the left.
        buffer.setSample (1, i, sample * 0.7f);
    }

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

// Searches only the canvas's direct children and returns the first knob bound to the index, or
// nullptr if there is none.
OVImageKnob* findKnob (GritwellAudioProcessorEditor& editor, int parameterIndex)
{
    for (auto* child : editor.getCanvas().getChildren())
        if (auto* knob = dynamic_cast<OVImageKnob*> (child))
            if (knob->getParameterIndex() == parameterIndex)
                return knob;

    return nullptr;
}

// Builds a one-click event with position in target's own coordinates. Target is both the event and
// originating component, and the same time stands for the event and its mouse-down.
juce::MouseEvent mouseEventAt (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position, mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &target, &target, now, position, now, 1, false };
}

// FileOutputStream writes at the end of an existing file, so any old picture is removed first.
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    bool written = false;

    {
        // The stream is scoped so it is closed before a failed file is deleted.
        juce::FileOutputStream out (file);
        written = out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }

    // Never leave a partial picture behind.
    if (! written)
        file.deleteFile();

    return written;
}

/** A throw-away per-user data folder: a zoom is stored there, never in the user's settings. */
struct ScratchUserData
{
    // A fresh UUID in the name keeps concurrent runs apart; the destructor removes the folder and
    // everything stored in it.
    ScratchUserData()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("gritwell-snapshot-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
    }

    ~ScratchUserData() { folder.deleteRecursively(); }

    juce::File folder;
};

// Order matters here. The zoom is stored before the editor opens. The saved state is applied
// before the values, so given values override it. The tone plays before the editor exists, and the
// display scale stays overridden until the picture is taken. Returns the process exit code.
int snapshot (const Options& options)
{
    const auto storesZoom = options.zoomPercent > 0;
    // Declared before the processor, so the scratch folder outlives it and is deleted only after
    // the processor is destroyed.
    std::optional<ScratchUserData> scratch;
    auto roots = ProductFolders::Roots::system();

    if (storesZoom)
        roots.userData = scratch.emplace().folder;

    GritwellAudioProcessor processor (roots);

    // The editor applies the stored zoom as it opens, as in a host. Without one the picture is
    // at 100 %, whatever the user's own settings say.
    if (storesZoom)
        processor.getGlobalSettings().writeZoomPercent (options.zoomPercent);

    if (! options.hostState.isEmpty())
        processor.setStateInformation (options.hostState.getData(), (int) options.hostState.getSize());

    // Values are normalised and applied in order, so a parameter given twice keeps its last value.
    for (const auto& [index, value] : options.values)
        processor.getParameters()[index]->setValueNotifyingHost (value);

    if (options.playTone)
        playTone (processor, options.toneDb);

    // The display's density, set before the editor chooses its artwork; the editor multiplies
    // it by its zoom, as on screen.
    ScopedDisplayScaleOverride density (options.scale);
    GritwellAudioProcessorEditor editor (processor);

    // Deliver the state load's change message, then one display tick: links, waveform, meters.
    processor.dispatchPendingMessages();
    editor.timerCallback();

    if (options.openBrowser)
    {
        auto& browser = editor.getPresetController().getView();
        browser.revealClicked();

        if (options.browserCategory.isNotEmpty())
        {
            // Category lookup is an exact, case-sensitive match on the listed names.
            const auto& categories = processor.getPresetLibrary().getCategories();
            juce::StringArray names;

            for (const auto& category : categories)
                names.add (category.name);

            const auto index = names.indexOf (options.browserCategory);

            if (index < 0)
                return fail ("no preset category \"" + options.browserCategory + "\" (there are: "
                             + names.joinIntoString (", ") + ")");

            browser.selectCategory (index);
        }
    }

    OVImageKnob* pressed = nullptr;

    if (options.pressedParameter >= 0)
    {
        pressed = findKnob (editor, options.pressedParameter);

        if (pressed == nullptr)
            return fail ("parameter " + juce::String (options.pressedParameter) + " has no knob");

        // Presses the left button at the knob's hit centre, as a click on screen would.
        pressed->mouseDown (mouseEventAt (*pressed, pressed->getHitCentre(), juce::ModifierKeys::leftButtonModifier));

        // Long enough for the read-out to fade in completely.
        for (int tick = 0; tick < 13; ++tick)
            editor.timerCallback();
    }

    // The window is its zoomed size, as on screen.
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, options.scale);

    // Releases the press only after the picture is taken, which already shows the read-out.
    if (pressed != nullptr)
        pressed->mouseUp (mouseEventAt (*pressed, pressed->getHitCentre(), {}));

    if (! writePng (image, options.output))
        return fail ("cannot write " + options.output.getFullPathName());

    // Sizes are in image pixels, so at --scale 2 a window 1000 wide gives 2000.
    std::cout << "wrote " << options.output.getFullPathName() << " (" << image.getWidth() << " x "
              << image.getHeight() << ")" << std::endl;
    return 0;
}
} // namespace

// Arguments are decoded as UTF-8. With no arguments the usage prints and the exit code is 1; with
// --help or -h it is 0.
int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    if (args.isEmpty() || args.contains ("--help") || args.contains ("-h"))
    {
        std::cout << usage;
        return args.isEmpty() ? 1 : 0;
    }

    Options options;
    const auto error = parseArguments (args, options);

    if (error.isNotEmpty())
        return fail (error + "\n" + usage);

    // The GUI framework starts only after the arguments parse, and it stays alive while the editor
    // is built and drawn.
    juce::ScopedJuceInitialiser_GUI framework;
    return snapshot (options);
}
