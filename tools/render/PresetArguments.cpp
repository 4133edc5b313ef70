#include "PresetArguments.h"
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
        text << category.name << (category.isUser ? "  (user)" : "  (factory)") << "\n";

        if (category.presets.isEmpty())
            text << "    -\n";

        for (const auto& preset : category.presets)
            text << "    " << preset.name << "\n";
    }

    if (! library.getFactoryRoot().isDirectory())
        text << "\nNo factory presets installed (scripts/setup.sh installs them).\n";

    return text;
}

juce::String PresetArguments::findPreset (PresetLibrary& library, const juce::String& categoryAndName, juce::MemoryBlock& payload)
{
    const auto categoryName = categoryAndName.upToFirstOccurrenceOf ("/", false, false).trim();
    const auto presetName = categoryAndName.fromFirstOccurrenceOf ("/", false, false).trim();

    if (! categoryAndName.contains ("/") || categoryName.isEmpty() || presetName.isEmpty())
        return "give a preset as \"Category/Name\", not \"" + categoryAndName + "\" (see --list-presets)";

    for (const auto& category : library.getCategories())
    {
        if (! category.name.equalsIgnoreCase (categoryName))
            continue;

        for (const auto& preset : category.presets)
        {
            if (! preset.name.equalsIgnoreCase (presetName))
                continue;

            auto bytes = library.readPresetFile (category.index, preset.presetIndex);

            if (bytes == nullptr || ! unwrapPresetDataInPlace (*bytes, PresetLibrary::legacyPresetSize))
                return "preset file is not valid: " + preset.path;

            payload = *bytes;
            return {};
        }
    }

    return "unknown preset: " + categoryAndName + " (see --list-presets)";
}

juce::String PresetArguments::readPresetFile (const juce::File& file, juce::MemoryBlock& payload)
{
    if (! file.existsAsFile())
        return "preset file not found: " + file.getFullPathName();

    const auto bytes = PresetFile::readWholeFile (file);
    const auto unwrapped = bytes != nullptr ? unwrapPresetData (bytes->getData(), (int) bytes->getSize(), PresetLibrary::legacyPresetSize)
                                            : nullptr;

    if (unwrapped == nullptr)
        return "not a valid preset file: " + file.getFullPathName();

    payload = *unwrapped;
    return {};
}
