/*
 * Turns presets named on the render tool's command line into a PresetChoice holding unwrapped
 * preset bytes. A preset can be looked up in a PresetLibrary as "Category/Name" or read from a
 * file path. The file also formats a printable listing of the library. Both readers return an
 * empty string on success and an error message otherwise, and they write to choice only on
 * success. Listing and lookup walk categories in the order getCategories gives them.
 */
#include "PresetArguments.h"
#include "FileChecks.h"
#include "presets/PresetFile.h"

PresetLibrary PresetArguments::makeLibrary()
{
    return PresetLibrary (ProductFolders ("Gritwell", "group.ostrovane.gritwell"));
}

juce::String PresetArguments::listPresets (const PresetLibrary& library)
{
    juce::String text;

    for (const auto& category : library.getCategories())
    {
        text << FileChecks::printable (category.name) << (category.isUser ? "  (user)" : "  (factory)") << "\n";

        // An empty category still gets a "-" line, so it shows in the listing rather than
        // vanishing.
        if (category.presets.isEmpty())
            text << "    -\n";

        for (const auto& preset : category.presets)
            text << "    " << FileChecks::printable (preset.name) << "\n";
    }

    if (! library.getFactoryRoot().isDirectory())
        text << "\nNo factory presets installed (scripts/setup.sh installs them).\n";

    return text;
}

juce::String PresetArguments::findPreset (PresetLibrary& library, const juce::String& categoryAndName, PresetChoice& choice)
{
    // Splits at the first slash only, so "A/B/C" gives category "A" and preset "B/C"; surrounding
    // spaces are trimmed from both parts.
    const auto categoryName = categoryAndName.upToFirstOccurrenceOf ("/", false, false).trim();
    const auto presetName = categoryAndName.fromFirstOccurrenceOf ("/", false, false).trim();

    if (! categoryAndName.contains ("/") || categoryName.isEmpty() || presetName.isEmpty())
        return "give a preset as \"Category/Name\", not \"" + categoryAndName + "\" (see --list-presets)";

    // Matching ignores case, so among names that differ only in case the first one listed wins.
    for (const auto& category : library.getCategories())
    {
        if (! category.name.equalsIgnoreCase (categoryName))
            continue;

        for (const auto& preset : category.presets)
        {
            if (! preset.name.equalsIgnoreCase (presetName))
                continue;

            auto bytes = library.readPresetFile (category.index, preset.presetIndex);

            // Unwrapping replaces the file bytes with the preset payload; the legacy size lets
            // older files through as well.
            if (bytes == nullptr || ! unwrapPresetDataInPlace (*bytes, PresetLibrary::legacyPresetSize))
                return "preset file is not valid: " + preset.path;

            // Category and name are stored as the library spells them, not as typed, so later
            // display uses the listed spelling.
            choice = { *bytes, juce::File (preset.path), category.name, preset.name };
            return {};
        }
    }

    return "unknown preset: " + categoryAndName + " (see --list-presets)";
}

juce::String PresetArguments::readPresetFile (const juce::File& file, PresetChoice& choice)
{
    juce::MemoryBlock bytes;

    if (auto error = FileChecks::readSmallFile (file, "preset file", bytes); error.isNotEmpty())
        return error;

    if (! unwrapPresetDataInPlace (bytes, PresetLibrary::legacyPresetSize))
        return "not a valid preset file: " + file.getFullPathName();

    // Empty category and name mark a preset given by path, which is not a listed preset.
    choice = { bytes, file, {}, {} };
    return {};
}
