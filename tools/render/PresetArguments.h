#pragma once

#include "presets/PresetLibrary.h"

#include <juce_core/juce_core.h>

/** A preset to start a render from: its payload, and where it came from. */
struct PresetChoice
{
    juce::MemoryBlock payload;
    juce::File file;          // the file read
    juce::String category;    // listed category and name (display names), or empty for a
    juce::String name;        // file given by path, which is not a listed preset
};

/** Presets on the render tool's command line: listing the library, finding a preset by
    "Category/Name", reading a preset file. */
namespace PresetArguments
{
/** The library the plug-in itself uses: factory presets machine-wide, user presets per user. */
PresetLibrary makeLibrary();

/** One line per preset, grouped by category, factory categories first. */
juce::String listPresets (const PresetLibrary& library);

/** A listed preset given as "Category/Name" (case ignored), or an error. */
juce::String findPreset (PresetLibrary& library, const juce::String& categoryAndName, PresetChoice& choice);

/** A .gritwellpreset file (current or legacy) given by path, or an error. */
juce::String readPresetFile (const juce::File& file, PresetChoice& choice);
} // namespace PresetArguments
