#pragma once

#include "PresetEntry.h"

/** One folder of presets. */
struct PresetCategory
{
    bool isUser = false;
    juce::String name;   // display name
    juce::String folder; // relative to "Factory Presets" (factory) or to the user folder (user)
    int32_t index = 0;   // its own position in the library's categories
    juce::Array<PresetEntry> presets;
};
