#pragma once

#include "params/Parameters.h"

#include <juce_core/juce_core.h>

/** Reads "name=value" settings from the command line into normalised parameter values. */
namespace ParameterArguments
{
/** Finds a parameter by ID ("4"), by name ignoring case, spaces and punctuation
    ("Bit Depth", "bitdepth", "lp-pre"); -1 when none matches. */
int findParameter (const juce::String& nameOrId);

/** Converts a value to normalised 0..1. A bare number is normalised already; with a unit
    it is physical: "-6 dB", "8000 Hz", "8 kHz", "50%", "12 bits"; switches take their
    positions by name ("On", "Strong"). Returns an error text on failure. */
juce::String parseValue (int index, const juce::String& text, float& normalised);

/** The value as a host shows it, e.g. "0.00 dB", "96000 Hz" or "Mild". */
juce::String describe (int index, float normalised);
} // namespace ParameterArguments
