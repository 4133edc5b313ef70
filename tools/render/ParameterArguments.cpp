#include "ParameterArguments.h"
#include "plugin/ParameterRules.h"

#include <cmath>
#include <regex>

namespace
{
juce::String simplified (const juce::String& text)
{
    return text.toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789");
}

bool isRateParameter (int index) { return index == kSampleRate; }
} // namespace

int ParameterArguments::findParameter (const juce::String& nameOrId)
{
    const auto trimmed = nameOrId.trim();

    if (trimmed.containsOnly ("0123456789") && trimmed.isNotEmpty())
    {
        // Short enough that the conversion cannot wrap round into a valid ID.
        const auto id = trimmed.length() <= 3 ? trimmed.getIntValue() : -1;
        return id >= 0 && id < kNumParameters ? id : -1;
    }

    for (const auto& row : parameterSpecs)
        if (simplified (row.name) == simplified (trimmed))
            return (int) row.index;

    return -1;
}

juce::String ParameterArguments::parseValue (int index, const juce::String& text, float& normalised)
{
    const auto& row = parameterSpecs[(size_t) index];

    // One number, an optional unit, nothing else: "0.5.5" or "--0.5" is not a value.
    static const std::regex pattern (R"(\s*([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)\s*(%|[A-Za-z]+)?\s*)");
    std::smatch parts;
    const auto utf8 = text.toStdString();

    if (! std::regex_match (utf8, parts, pattern))
        return "not a number: \"" + text + "\"";

    const auto value = juce::String (parts[1].str()).getDoubleValue();
    const auto unit = juce::String (parts[2].str()).toLowerCase();

    if (! std::isfinite (value))
        return "not a number: \"" + text + "\"";

    if (unit.isEmpty())
    {
        normalised = (float) value;
    }
    else if (unit == "%")
    {
        if (juce::String (row.unit) != "%")
            return juce::String (row.name) + " is not set in percent";

        normalised = (float) (value / 100.0);
    }
    else if (unit == "db")
    {
        if (juce::String (row.unit) != "dB")
            return juce::String (row.name) + " is not set in dB";

        normalised = ParameterRules::valueForGainDb (value);
    }
    else if (unit == "hz" || unit == "khz")
    {
        if (! isRateParameter (index))
            return juce::String (row.name) + " is not set in Hz";

        const auto hz = unit == "khz" ? value * 1000.0 : value;

        if (hz < row.minValue || hz > row.maxValue)
            return "value out of range for " + juce::String (row.name) + ": " + text
                   + " (" + juce::String (row.minValue) + " to " + juce::String (row.maxValue) + " Hz)";

        normalised = ParameterRules::valueForRateHz (hz);
    }
    else
    {
        return "unknown unit \"" + unit + "\" in \"" + text + "\"";
    }

    if (! (normalised >= 0.0f && normalised <= 1.0f))
        return "value out of range for " + juce::String (row.name) + ": " + text;

    return {};
}

juce::String ParameterArguments::describe (int index, float normalised)
{
    const auto& row = parameterSpecs[(size_t) index];
    const juce::String unit (row.unit);

    if (isRateParameter (index))
        return juce::String (juce::roundToInt (ParameterRules::rateHzForCurve (ParameterRules::sampleRateCurve (normalised)))) + " Hz";

    if (unit == "dB")
        return juce::String (ParameterRules::gainDbForValue (normalised), 2) + " dB";

    return juce::String (normalised * 100.0f, 1) + "%";
}
