// gritwell-factorybank: writes the factory preset bank from the table below.
//
//   gritwell-factorybank <output folder>      (the project keeps it in resources/presets)
//
// The folder must be new, empty or an earlier bank: one holding anything else is refused whole.
//
// Every file is made the way the plug-in saves a preset: the thirteen values are set on a
// processor, its preset-state writer produces the payload, and the library's wrap function
// puts the 16-byte header in front (72 bytes in all). Folders and files carry numeric prefixes,
// which the library strips for display ("01_General" shows as "General").

#include "plugin/GritwellAudioProcessor.h"
#include "params/ParameterRules.h"
#include "presets/PresetFile.h"
#include "presets/PresetLibrary.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <iostream>

namespace
{
enum Filter { off, mild, strong };
enum Links { none = 0, resLnk = 1, bcLnk = 2, rateDepthLnk = 4 };

/** One preset in physical terms. bits = log2 of the quantisation levels per unit (2.66 .. 23);
    rate = hold rate in Hz (250 .. 96000, never above the host's rate); saturation 0 .. 1
    gives the curve exponent 1 - 0.6 * saturation; jitter 0 .. 1 shortens hold periods. */
struct Preset
{
    const char* category;
    const char* name;
    float inputDb, outputDb, mix, power, bits, saturation, rateHz, jitter;
    Filter pre, post;
    int links;
};

// clang-format off
const Preset bank[] {
//  category       file name            in dB  out dB  mix    power  bits   sat    rate Hz  jitter pre     post    links
    // A starting point: a touch of grit and air loss, still musical on anything.
    { "01_General", "01_Default",         0.0f, -1.0f, 1.00f, 1.00f, 10.0f, 0.15f, 22050.f, 0.04f, mild,   off,    none },
    { "01_General", "02_Gentle Grit",     0.0f,  0.0f, 0.60f, 1.00f, 12.0f, 0.10f, 32000.f, 0.02f, mild,   off,    none },
    { "01_General", "03_Warm Crunch",     1.0f, -3.5f, 1.00f, 1.00f, 11.0f, 0.35f, 18000.f, 0.03f, mild,   mild,   none },
    { "01_General", "04_Half Rate",       0.0f,  0.0f, 1.00f, 1.00f, 16.0f, 0.00f, 11025.f, 0.00f, mild,   mild,   none },
    { "01_General", "05_Linked Crunch",   0.0f, -1.0f, 0.80f, 1.00f,  9.0f, 0.00f, 96000.f, 0.00f, mild,   mild,   resLnk | bcLnk | rateDepthLnk },

    { "02_Drums",   "01_Punch Crush",     4.0f, -4.0f, 0.50f, 1.00f,  8.0f, 0.30f, 16000.f, 0.05f, mild,   off,    none },
    { "02_Drums",   "02_Sampler 26k",     0.0f,  0.0f, 1.00f, 1.00f, 12.0f, 0.10f, 26040.f, 0.00f, off,    mild,   none },
    { "02_Drums",   "03_Dusty Loop",      0.0f, -1.0f, 0.85f, 1.00f,  9.0f, 0.20f, 12000.f, 0.15f, mild,   mild,   none },
    { "02_Drums",   "04_Trash Kit",       2.0f, -6.0f, 0.50f, 1.00f,  5.0f, 0.50f,  8000.f, 0.30f, off,    off,    none },
    { "02_Drums",   "05_Room Grit",       0.0f,  0.0f, 0.30f, 1.00f,  7.0f, 0.20f,  6000.f, 0.10f, mild,   strong, none },

    { "03_Bass",    "01_Sub Grit",        0.0f, -2.0f, 0.60f, 1.00f, 10.0f, 0.25f,  4000.f, 0.00f, mild,   strong, none },
    { "03_Bass",    "02_Fuzz Bass",       6.0f, -8.0f, 0.70f, 1.00f,  6.0f, 0.60f, 11000.f, 0.05f, mild,   mild,   none },
    { "03_Bass",    "03_8-Bit Bass",      0.0f, -1.0f, 1.00f, 1.00f,  8.0f, 0.00f, 11025.f, 0.00f, off,    off,    none },
    { "03_Bass",    "04_Growl",           3.0f, -4.0f, 0.50f, 1.00f,  9.0f, 0.40f,  2500.f, 0.10f, mild,   strong, none },

    { "04_Keys",    "01_Old Sampler",     0.0f,  0.0f, 1.00f, 1.00f, 12.0f, 0.05f, 22050.f, 0.03f, mild,   mild,   none },
    { "04_Keys",    "02_Toy Piano",       0.0f, -1.0f, 1.00f, 1.00f,  7.0f, 0.10f,  9000.f, 0.08f, mild,   mild,   none },
    { "04_Keys",    "03_Drift",           0.0f,  0.0f, 1.00f, 1.00f, 12.0f, 0.00f, 16000.f, 0.40f, mild,   off,    none },
    { "04_Keys",    "04_Lo-Fi Rhodes",    0.0f, -1.0f, 0.80f, 1.00f, 10.0f, 0.20f, 14000.f, 0.05f, mild,   mild,   none },
    { "04_Keys",    "05_Faded Memory",    0.0f,  0.0f, 0.70f, 1.00f, 11.0f, 0.10f, 10000.f, 0.10f, strong, mild,   none },

    { "05_Vocals",  "01_Telephone",       3.0f, -6.0f, 1.00f, 1.00f, 10.0f, 0.30f,  7000.f, 0.00f, mild,   strong, none },
    { "05_Vocals",  "02_Radio Voice",     2.0f, -5.0f, 1.00f, 1.00f,  9.0f, 0.40f, 11000.f, 0.02f, mild,   strong, none },
    { "05_Vocals",  "03_Vintage Mic",     0.0f, -1.0f, 0.70f, 1.00f, 13.0f, 0.20f, 24000.f, 0.00f, mild,   off,    none },
    { "05_Vocals",  "04_Robot",           0.0f, -2.0f, 0.80f, 1.00f,  6.0f, 0.00f,  2000.f, 0.00f, off,    off,    none },
    { "05_Vocals",  "05_Parallel Grit",   0.0f,  0.0f, 0.35f, 1.00f,  6.0f, 0.30f,  8000.f, 0.05f, mild,   mild,   none },

    { "06_Extreme", "01_Shatter",         0.0f, -8.0f, 1.00f, 1.00f,  2.7f, 1.00f,  3000.f, 0.50f, off,    off,    none },
    { "06_Extreme", "02_Glitch Storm",    0.0f, -3.0f, 1.00f, 1.00f,  4.0f, 0.20f,  1500.f, 1.00f, off,    off,    none },
    { "06_Extreme", "03_Bit Rot",         0.0f, -4.0f, 1.00f, 1.00f,  5.5f, 0.00f, 96000.f, 0.00f, mild,   mild,   resLnk | bcLnk | rateDepthLnk },
    { "06_Extreme", "04_Underwater",      0.0f, -1.0f, 1.00f, 1.00f, 12.0f, 0.00f,   600.f, 0.05f, mild,   strong, none },
    { "06_Extreme", "05_Total Destruction", 12.0f, -12.0f, 1.00f, 1.00f, 3.0f, 1.00f, 2000.f, 0.70f, off, mild,   none },
};
// clang-format on

//==============================================================================
// Physical values to normalised parameter values (the inverse of the processor's mappings).

float gainValue (float dB) { return juce::jlimit (0.0f, 1.0f, ParameterRules::valueForGainDb (dB)); }

float filterValue (Filter f)
{
    using Position = ParameterRules::FilterPosition;
    return ParameterRules::valueForFilterPosition (f == off ? Position::off : f == mild ? Position::mild : Position::strong);
}

std::array<float, kNumParameters> toValues (const Preset& p)
{
    std::array<float, kNumParameters> v {};
    v[kInputGain] = gainValue (p.inputDb);
    v[kOutputGain] = gainValue (p.outputDb);
    v[kMix] = p.mix;
    v[kPower] = p.power;
    v[kBitDepth] = ParameterRules::valueForBits (p.bits);
    v[kSaturation] = p.saturation;
    v[kSampleRate] = ParameterRules::valueForRateHz (p.rateHz);
    v[kJitter] = p.jitter;
    v[kLowPassPre] = filterValue (p.pre);
    v[kLowPassPost] = filterValue (p.post);
    v[kResamplerLink] = (p.links & resLnk) != 0 ? 1.0f : 0.0f;
    v[kBitcrusherLink] = (p.links & bcLnk) != 0 ? 1.0f : 0.0f;
    v[kRateDepthLink] = (p.links & rateDepthLnk) != 0 ? 1.0f : 0.0f;
    return v;
}

/** What the processor makes of the values (links resolved), for the printed summary. */
juce::String describe (GritwellAudioProcessor& processor)
{
    const auto bd = processor.getEffectiveValue (kBitDepth);
    const auto sat = processor.getEffectiveValue (kSaturation);
    const auto sr = processor.getEffectiveValue (kSampleRate);
    const auto jit = processor.getEffectiveValue (kJitter);
    const auto levels = ParameterRules::quantisationLevels (bd);

    return juce::String (std::log2 (levels), 1) + " bits, exponent " + juce::String (ParameterRules::saturationExponent (sat), 2)
           + ", " + juce::String (ParameterRules::rateHzForCurve (sr), 0) + " Hz, jitter " + juce::String (jit, 2);
}

int fail (const juce::String& message)
{
    std::cerr << "gritwell-factorybank: " << message << std::endl;
    return 1;
}

/** The bank's names: a two-digit prefix, an underscore and a name ("01_General", "03_Drift"). */
bool hasBankName (const juce::String& name)
{
    return name.length() > 3 && juce::CharacterFunctions::isDigit (name[0]) && juce::CharacterFunctions::isDigit (name[1])
           && name[2] == '_';
}

juce::Array<juce::File> childrenOf (const juce::File& folder)
{
    return folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*",
                                  juce::File::FollowSymlinks::no);
}

/** Empty when the folder may take the bank: missing, empty, or holding nothing but an earlier
    bank (category folders of preset files, all with the bank's names). Anything else may be a
    user's (a mistyped path): the reason it is refused, and nothing in it is touched. */
juce::String checkOutputFolder (const juce::File& output)
{
    if (! output.exists())
        return {};

    if (! output.isDirectory() || output.isSymbolicLink())
        return "not a folder: " + output.getFullPathName();

    const auto presetPattern = juce::String ("*.") + PresetLibrary::fileExtension;

    for (const auto& category : childrenOf (output))
    {
        if (! category.isDirectory() || category.isSymbolicLink() || ! hasBankName (category.getFileName()))
            return "not a preset bank's folder (it holds " + category.getFullPathName() + "): " + output.getFullPathName();

        for (const auto& file : childrenOf (category))
            if (file.isDirectory() || file.isSymbolicLink() || ! hasBankName (file.getFileName())
                || ! file.getFileName().matchesWildcard (presetPattern, false))
                return "not a preset bank's folder (it holds " + file.getFullPathName() + "): " + output.getFullPathName();
    }

    return {};
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
        return fail ("usage: gritwell-factorybank <output folder>");

    juce::ScopedJuceInitialiser_GUI framework;

    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));

    if (auto error = checkOutputFolder (output); error.isNotEmpty())
        return fail (error + " (give the bank's own folder, resources/presets, or a new one)");

    // The processor lives on throw-away roots, so no real settings or preset folder is touched.
    const auto scratch = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getNonexistentChildFile ("gritwell-factorybank", {}, false);
    GritwellAudioProcessor processor (ProductFolders::Roots { scratch.getChildFile ("user"), scratch.getChildFile ("shared") });

    // The bank is generated whole: earlier preset files (renamed or dropped ones) go first. The
    // check above allowed nothing else here, one level of category folders deep.
    for (const auto& category : childrenOf (output))
    {
        for (const auto& file : childrenOf (category))
            file.deleteFile();

        category.deleteFile();
    }

    auto written = 0;

    for (const auto& preset : bank)
    {
        const auto values = toValues (preset);

        for (int i = 0; i < kNumParameters; ++i)
            processor.getFloatParameter (i).setValueNotifyingHost (values[(size_t) i]);

        juce::MemoryBlock data;
        processor.writeState (data, StateKind::preset);
        wrapPresetData (data, PresetLibrary::formatWord);

        const auto folder = output.getChildFile (preset.category);
        const auto file = folder.getChildFile (juce::String (preset.name) + "." + PresetLibrary::fileExtension);

        if (! folder.createDirectory() || ! PresetFile::replaceFileContent (file, data))
        {
            scratch.deleteRecursively();
            return fail ("cannot write " + file.getFullPathName());
        }

        std::cout << juce::String (preset.category).paddedRight (' ', 12)
                  << juce::String (preset.name).paddedRight (' ', 24) << describe (processor) << "\n";
        ++written;
    }

    scratch.deleteRecursively();
    std::cout << written << " presets written to " << output.getFullPathName() << std::endl;
    return 0;
}
