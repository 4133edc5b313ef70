#pragma once

#include "params/Parameters.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <optional>

/** The two kinds of binary state: what the host stores in a session, and the payload of a
    preset file. */
enum class StateKind
{
    host,
    preset
};

/** Built-in start-up patch, in the legacy preset layout (13 floats, no marker). */
extern const uint8_t initialPatch[52];
constexpr size_t initialPatchSize = sizeof (initialPatch);

/** Word that marks the current preset layout after the thirteen values. */
constexpr int32_t presetFormatMarker = 1;

/** Preset-kind state bytes for a set of normalised values: loading them applies exactly these
    values, with no legacy conversion. */
juce::MemoryBlock makePresetState (const ParameterValues& values);

/** The normalised values loading preset-kind state applies (older layouts converted, damaged
    numbers read as 0, every value within 0 to 1); nothing for data that is no state at all. */
std::optional<ParameterValues> presetStateValues (const void* data, int sizeInBytes);
