#pragma once

#include <juce_core/juce_core.h>

/** One listed preset, and the record of the current preset. */
struct PresetEntry
{
    bool valid = false;
    juce::String name;        // display name
    int32_t presetIndex = 0;  // position within its category, in listing order
    int32_t categoryIndex = 0;
    bool isUser = false;
    juce::String path;        // full path of the file
};
