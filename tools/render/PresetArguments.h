#pragma once

#include "presets/PresetLibrary.h"

#include <juce_core/juce_core.h>

/** Presets on the render tool's command line: listing the library, finding a preset by
    "Category/Name", reading a preset file. */
namespace PresetArguments
{
/** The library the plug-in itself uses: factory presets machine-wide, user presets per user. */
PresetLibrary makeLibrary();

/** One line per preset, grouped by category, factory categories first. */
juce::String listPresets (const PresetLibrary& library);

/** The payload of a listed preset given as "Category/Name" (case ignored), or an error. */
juce::String findPreset (PresetLibrary& library, const juce::String& categoryAndName, juce::MemoryBlock& payload);

/** The payload of a .gritwellpreset file (current or legacy), or an error. */
juce::String readPresetFile (const juce::File& file, juce::MemoryBlock& payload);
} // namespace PresetArguments
