#include "ParameterArguments.h"

#include <cmath>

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
        const auto id = trimmed.getIntValue();
        return id >= 0 && id < kNumParameters ? id : -1;
    }

    for (const auto& spec : parameterSpecs)
        if (simplified (spec.name) == simplified (trimmed))
            return (int) spec.index;

    return -1;
}

juce::String ParameterArguments::parseValue (int index, const juce::String& text, float& normalised)
{
    const auto& spec = parameterSpecs[(size_t) index];
    auto valueText = text.trim();
    const auto unitText = valueText.trimCharactersAtStart ("+-0123456789.eE");
    const auto number = valueText.dropLastCharacters (unitText.length()).trim();
    const auto unit = unitText.trim().toLowerCase();

    if (number.isEmpty() || ! number.containsOnly ("+-0123456789.eE"))
        return "not a number: \"" + text + "\"";

    const auto value = number.getDoubleValue();

    if (unit.isEmpty())
    {
        normalised = (float) value;
    }
    else if (unit == "%")
    {
        if (juce::String (spec.unit) != "%")
            return juce::String (spec.name) + " is not set in percent";

        normalised = (float) (value / 100.0);
    }
    else if (unit == "db")
    {
        if (juce::String (spec.unit) != "dB")
            return juce::String (spec.name) + " is not set in dB";

        normalised = (float) ((value - spec.minValue) / (spec.maxValue - spec.minValue));
    }
    else if (unit == "hz" || unit == "khz")
    {
        if (! isRateParameter (index))
            return juce::String (spec.name) + " is not set in Hz";

        const auto hz = unit == "khz" ? value * 1000.0 : value;

        if (hz < spec.minValue || hz > spec.maxValue)
            return "value out of range for " + juce::String (spec.name) + ": " + text
                   + " (" + juce::String (spec.minValue) + " to " + juce::String (spec.maxValue) + " Hz)";

        // The rate control runs on a fifth-power curve.
        normalised = (float) std::pow ((hz - spec.minValue) / (spec.maxValue - spec.minValue), 0.2);
    }
    else
    {
        return "unknown unit \"" + unit + "\" in \"" + text + "\"";
    }

    if (! (normalised >= 0.0f && normalised <= 1.0f))
        return "value out of range for " + juce::String (spec.name) + ": " + text;

    return {};
}

juce::String ParameterArguments::describe (int index, float normalised)
{
    const auto& spec = parameterSpecs[(size_t) index];
    const juce::String unit (spec.unit);

    if (isRateParameter (index))
        return juce::String (juce::roundToInt (std::pow (normalised, 5.0f) * (spec.maxValue - spec.minValue) + spec.minValue)) + " Hz";

    if (unit == "dB")
        return juce::String (normalised * (spec.maxValue - spec.minValue) + spec.minValue, 2) + " dB";

    return juce::String (normalised * 100.0f, 1) + "%";
}
