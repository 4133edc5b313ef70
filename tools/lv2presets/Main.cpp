// gritwell-lv2presets: lists the factory bank in an LV2 host's preset menu.
//
//   gritwell-lv2presets <factory bank folder> <LV2 bundle folder>
//
// Run after the framework has written the bundle's manifest (the build does so after each link
// of the LV2 plug-in). Writes presets.ttl into the bundle, one preset per factory file with the
// plug-in's own state string, and adds the presets to manifest.ttl. Each state is made the way
// the plug-in's browser loads the file: its values applied as a preset, the preset selected in
// the library, then the host state written. A host restoring it through the state interface
// sets the thirteen values and re-selects the preset, so the window's name plate follows.

#include "plugin/GritwellAudioProcessor.h"
#include "presets/PresetFile.h"
#include "presets/PresetLibrary.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <set>

namespace
{
const juce::String pluginUri { JucePlugin_LV2URI };
const juce::String presetsFileName { "presets.ttl" };

// Everything from this line on is ours; a second run replaces it instead of adding it again.
const juce::String manifestMarker { "# Factory presets, written by gritwell-lv2presets from the factory bank." };

struct LV2Preset
{
    juce::String uri, label, stateString;
};

int fail (const juce::String& message)
{
    std::cerr << "gritwell-lv2presets: " << message << std::endl;
    return 1;
}

/** A bank file or folder name as a piece of a URI: "03_8-Bit Bass" -> "03-8-bit-bass". Keeps
    the place number, so that hosts listing presets by URI list them in the bank's order. */
juce::String uriPiece (const juce::String& fileOrFolderName)
{
    juce::String piece;

    for (auto c : fileOrFolderName.toLowerCase())
    {
        if (juce::CharacterFunctions::isLetterOrDigit (c) && c < 128)
            piece << juce::String::charToString (c);
        else if (piece.isNotEmpty() && ! piece.endsWithChar ('-'))
            piece << "-";
    }

    return piece.trimCharactersAtEnd ("-");
}

/** A Turtle string literal: quotes, backslashes and control characters escaped. */
juce::String turtleString (const juce::String& text)
{
    juce::String quoted ("\"");

    for (auto c : text)
    {
        if (c == '"' || c == '\\')
            quoted << "\\" << juce::String::charToString (c);
        else if (c < 0x20)
            quoted << "\\u" << juce::String::toHexString ((int) c).paddedLeft ('0', 4);
        else
            quoted << juce::String::charToString (c);
    }

    return quoted + "\"";
}

/** Type, plug-in and label of one preset, in both files (a host may read either alone). */
juce::String describe (const LV2Preset& preset)
{
    return "<" + preset.uri + ">\n"
           "\ta pset:Preset ;\n"
           "\tlv2:appliesTo <" + pluginUri + "> ;\n"
           "\trdfs:label " + turtleString (preset.label) + " ;\n";
}

juce::String prefixes()
{
    return "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
           "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
           "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n\n";
}

juce::String presetsTtl (const std::vector<LV2Preset>& presets)
{
    // The state's key is the framework's; described here so that the file validates alone.
    auto text = prefixes()
                + "<" + pluginUri + ":StateString>\n"
                  "\ta <http://www.w3.org/1999/02/22-rdf-syntax-ns#Property> ;\n"
                  "\trdfs:label \"state\" ;\n"
                  "\trdfs:comment \"The plug-in's whole state, as the framework's base64 text.\" .\n\n";

    for (const auto& preset : presets)
        text << describe (preset)
             << "\tstate:state [\n"
                "\t\t<" << pluginUri << ":StateString> " << turtleString (preset.stateString) << "\n"
                "\t] .\n\n";

    return text;
}

/** The framework's manifest with our section (anew) at its end. */
juce::String manifestWithPresets (const juce::String& manifest, const std::vector<LV2Preset>& presets)
{
    auto text = manifest.upToFirstOccurrenceOf (manifestMarker, false, false).trimEnd() + "\n\n" + manifestMarker + "\n"
                + prefixes();

    for (const auto& preset : presets)
        text << describe (preset) << "\trdfs:seeAlso <" << presetsFileName << "> .\n\n";

    return text;
}

bool writeText (const juce::File& file, const juce::String& text)
{
    return PresetFile::replaceFileContent (file, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
}

/** The bank as the plug-in sees it once installed, and the way back to the bank's own paths
    for messages. */
struct InstalledBank
{
    juce::File bank, installed;

    juce::File inBank (const juce::String& installedPath) const
    {
        return bank.getChildFile (juce::File (installedPath).getRelativePathFrom (installed));
    }
};

/** Every factory preset as the plug-in's browser loads it; an error when any file of the bank
    is not listed or cannot be loaded, or two presets would share a label or a URI (a host
    would show one of them). */
juce::String collectPresets (GritwellAudioProcessor& processor, const InstalledBank& files, std::vector<LV2Preset>& presets)
{
    auto& library = processor.getPresetLibrary();
    std::set<juce::String> labels, uris, listedPaths;

    for (const auto& category : library.getCategories())
    {
        if (category.isUser)
            continue;

        for (const auto& entry : category.presets)
        {
            const auto path = files.inBank (entry.path).getFullPathName();
            auto bytes = library.readPresetFile (category.index, entry.presetIndex);

            if (bytes == nullptr || ! unwrapPresetDataInPlace (*bytes, PresetLibrary::legacyPresetSize))
                return "not a valid preset file: " + path;

            processor.readState (bytes->getData(), (int) bytes->getSize(), StateKind::preset);

            if (! library.selectPreset (category.index, entry.presetIndex))
                return "cannot select " + path;

            juce::MemoryBlock state;
            processor.getStateInformation (state);

            const juce::File file (entry.path);
            const LV2Preset preset { pluginUri + "/presets/" + uriPiece (category.folder) + "/" + uriPiece (file.getFileNameWithoutExtension()),
                                     category.name + "/" + entry.name,
                                     state.toBase64Encoding() };

            if (! labels.insert (preset.label).second || ! uris.insert (preset.uri).second)
                return "two presets would be listed alike (" + preset.label + ", " + preset.uri + "): rename " + path;

            presets.push_back (preset);
            listedPaths.insert (path);
        }
    }

    // The library leaves out a file it cannot read; the bank must not lose a preset unnoticed.
    for (const auto& file : files.bank.findChildFiles (juce::File::findFiles, true, juce::String ("*.") + PresetLibrary::fileExtension))
        if (listedPaths.count (file.getFullPathName()) == 0)
            return "not a valid preset file: " + file.getFullPathName();

    if (presets.empty())
        return "no factory presets in " + files.bank.getFullPathName();

    return {};
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
        return fail ("usage: gritwell-lv2presets <factory bank folder> <LV2 bundle folder>");

    juce::ScopedJuceInitialiser_GUI framework;

    const auto workingFolder = juce::File::getCurrentWorkingDirectory();
    const auto bank = workingFolder.getChildFile (juce::String::fromUTF8 (argv[1]));
    const auto bundle = workingFolder.getChildFile (juce::String::fromUTF8 (argv[2]));
    const auto manifestFile = bundle.getChildFile ("manifest.ttl");

    if (! bank.isDirectory())
        return fail ("not a folder: " + bank.getFullPathName());

    const auto manifest = manifestFile.loadFileAsString();

    if (! manifest.contains ("<" + pluginUri + ">"))
        return fail ("no manifest of the plug-in in " + bundle.getFullPathName());

    // The processor sees the bank as its installed factory presets, on throw-away roots, so no
    // real settings or preset folder is read or touched; their name is unique, as builds in
    // other trees may run the tool at the same time.
    const auto scratch = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getChildFile ("gritwell-lv2presets-" + juce::Uuid().toString());
    const ProductFolders::Roots roots { scratch.getChildFile ("user"), scratch.getChildFile ("shared") };
    const InstalledBank files { bank, roots.sharedData.getChildFile (ProductFolders::applicationSupportName)
                                          .getChildFile (ProductFolders::makerName)
                                          .getChildFile ("Gritwell")
                                          .getChildFile (PresetLibrary::factoryFolderName) };

    juce::String error;
    std::vector<LV2Preset> presets;

    if (! bank.copyDirectoryTo (files.installed))
    {
        error = "cannot copy the bank to " + files.installed.getFullPathName();
    }
    else
    {
        GritwellAudioProcessor processor (roots);
        error = collectPresets (processor, files, presets);
    }

    scratch.deleteRecursively();

    if (error.isNotEmpty())
        return fail (error);

    if (! writeText (bundle.getChildFile (presetsFileName), presetsTtl (presets)))
        return fail ("cannot write " + bundle.getChildFile (presetsFileName).getFullPathName());

    if (! writeText (manifestFile, manifestWithPresets (manifest, presets)))
        return fail ("cannot write " + manifestFile.getFullPathName());

    std::cout << presets.size() << " presets written to " << bundle.getChildFile (presetsFileName).getFullPathName() << std::endl;
    return 0;
}
