/*
 * Prints parameter values as the read-out shows them. formatValueText maps a normalised value onto
 * the row's physical range, through the sample rate curve for Sample Rate, and
 * formatParameterValue prints it. Bit Depth goes through its own figure and precision instead.
 */
#include "params/ValueText.h"
#include "params/ParameterRules.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
std::string print (const char* format, double value)
{
    char buffer[64];
    // snprintf truncates anything longer than the 64-byte buffer and always terminates it.
    std::snprintf (buffer, sizeof (buffer), format, value);
    return buffer;
}

std::string printInt (const char* format, long value)
{
    char buffer[64];
    // The long from lround is narrowed to int to match the %d and %i formats.
    std::snprintf (buffer, sizeof (buffer), format, (int) value);
    return buffer;
}
} // namespace

std::string formatParameterValue (float value, const ParameterSpec& row)
{
    // Percent rows print value times 100 rounded to a whole number, so 0.35 gives "35%".
    if (std::strcmp (row.unit, "%") == 0)
        return printInt ("%d", std::lround (value * 100.0f)) + "%";

    const auto magnitude = std::fabs (value);
    // Precision falls as magnitude grows: -3.254 prints "-3.25", 35.27 prints "35.3" and 3241.6
    // prints "3242".
    const auto number = magnitude < 10.0f    ? print ("%.2f", (double) value)
                        : magnitude < 100.0f ? print ("%.1f", (double) value)
                                             : printInt ("%i", std::lround (value));

    return number + " " + row.unit;
}

juce::String formatBitDepth (float normalised)
{
    const auto bits = ParameterRules::bitDepthFigure (normalised);
    // Decimals keep the figure's width steady: 3 prints "3.000", 7.5 prints "7.50" and 24 prints
    // "24.0".
    const auto decimals = bits < 5.0f ? 3 : bits < 10.0f ? 2 : 1;
    return juce::String ((double) bits, decimals);
}

juce::String formatValueText (int index, float normalised)
{
    const auto& row = parameterSpecs[(size_t) index];

    if (index == kBitDepth)
        return formatBitDepth (normalised);

    const auto curved = index == kSampleRate ? ParameterRules::sampleRateCurve (normalised) : normalised;
    // A linear map onto the row's range: curved 0.5 on a -24 to 24 row would give 0.
    return formatParameterValue ((row.maxValue - row.minValue) * curved + row.minValue, row);
}
