#include "ParameterArguments.h"
#include "plugin/ParameterText.h"

namespace
{
juce::String simplified (const juce::String& text)
{
    return text.toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789");
}
} // namespace

int ParameterArguments::findParameter (const juce::String& nameOrId)
{
    const auto trimmed = nameOrId.trim();

    if (trimmed.containsOnly ("0123456789") && trimmed.isNotEmpty())
    {
        const auto id = trimmed.getIntValue();
        return id >= 0 && id < kNumParameters ? id : -1;
    }

    for (const auto& row : parameterSpecs)
        if (simplified (row.name) == simplified (trimmed))
            return (int) row.index;

    return -1;
}

juce::String ParameterArguments::parseValue (int index, const juce::String& text, float& normalised)
{
    const juce::String name (parameterSpecs[(size_t) index].name);
    const auto bare = text.trim();

    // A bare number is the normalised value, as sessions store it; anything else reads as a
    // host's value field reads it ("8 kHz", "12 bits", "Strong"), but nothing is limited.
    if (bare.containsAnyOf ("0123456789") && bare.containsOnly ("+-0123456789.eE"))
    {
        normalised = (float) bare.getDoubleValue();
    }
    else
    {
        using Outcome = ParameterText::Reading::Outcome;
        const auto reading = ParameterText::read (index, text);

        if (reading.outcome == Outcome::wrongUnit)
            return name + " is not set in " + reading.unitName;

        if (reading.outcome == Outcome::unreadable)
            return "cannot read \"" + text + "\" as a value of " + name;

        if (reading.outcome == Outcome::outOfRange)
            return "value out of range for " + name + ": " + text;

        normalised = reading.normalised;
    }

    if (! (normalised >= 0.0f && normalised <= 1.0f))
        return "value out of range for " + name + ": " + text;

    return {};
}

juce::String ParameterArguments::describe (int index, float normalised)
{
    return ParameterText::format (index, normalised);
}
