#pragma once

#include "params/Parameters.h"

#include <juce_core/juce_core.h>

#include <string>

/** A value in physical units as the read-out prints it ("-3.25 dB", "13%", "3242 Hz"). */
std::string formatParameterValue (float value, const ParameterSpec& row);

/** The effective bit depth of a normalised "Bit Depth" value as a bare number
    ("3.000" at 0, "24.0" at 1). */
juce::String formatBitDepth (float normalised);

/** The read-out's text for parameter index at normalised value: Sample Rate on its
    fifth-power curve, Bit Depth in bits, every other parameter linearly in its unit. */
juce::String formatValueText (int index, float normalised);
