/*
 * Turns command-line parameter names and values into parameter indices and normalised values. A
 * name matches either a decimal ID below kNumParameters or a spec's name, with both sides lowered
 * and stripped to letters and digits. A value is either a bare number, taken as the normalised
 * value, or text read by ParameterText in the unit a host shows. Both value paths end in the same
 * 0..1 check, and describe() gives back the shown text for listings.
 */
#include "ParameterArguments.h"
#include "params/ParameterText.h"

#include <cmath>
#include <regex>

namespace
{
juce::String simplified (const juce::String& text)
{
    // "LP-Pre", "lp pre" and "lppre" all become "lppre".
    return text.toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789");
}
} // namespace

int ParameterArguments::findParameter (const juce::String& nameOrId)
{
    const auto trimmed = nameOrId.trim();

    // An empty text would pass containsOnly, so it is sent on to the name search instead.
    if (trimmed.containsOnly ("0123456789") && trimmed.isNotEmpty())
    {
        // Short enough that the conversion cannot wrap round into a valid ID.
        const auto id = trimmed.length() <= 3 ? trimmed.getIntValue() : -1;
        // "007" gives 7, while "1234" is too long and gives -1.
        return id >= 0 && id < kNumParameters ? id : -1;
    }

    // Specs are searched in order, so the first name that matches wins.
    for (const auto& row : parameterSpecs)
        if (simplified (row.name) == simplified (trimmed))
            return (int) row.index;

    return -1;
}

juce::String ParameterArguments::parseValue (int index, const juce::String& text, float& normalised)
{
    const juce::String name (parameterSpecs[(size_t) index].name);
    const auto refused = [&] { return "not a value of " + name + ": \"" + text + "\" (one number with an optional unit, or a position by name)"; };

    // One number and nothing else is the normalised value, as sessions store it: "0.5.5" or
    // "--0.5" is not a number.
    static const std::regex bareNumber (R"(\s*[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?\s*)");

    // The whole text must match, surrounding whitespace included, or it goes to the unit reader.
    if (std::regex_match (text.toStdString(), bareNumber))
    {
        const auto value = text.getDoubleValue();

        // A number such as "1e999" matches the pattern but overflows to infinity.
        if (! std::isfinite (value))
            return refused();

        normalised = (float) value;

        // Negated so that NaN is refused too. For "-6", inShownUnit may offer the same text in the
        // parameter's shown unit as a hint.
        if (! (normalised >= 0.0f && normalised <= 1.0f))
        {
            const auto meant = ParameterText::inShownUnit (index, text);
            return "value out of range for " + name + ": a bare number is the 0..1 value"
                   + (meant.isNotEmpty() ? "; did you mean \"" + meant + "\"?" : ", not \"" + text.trim() + "\"");
        }
    }
    else
    {
        // Anything else reads as a host's value field reads it ("8 kHz", "12 bits", "Strong"),
        // but nothing is limited.
        using Outcome = ParameterText::Reading::Outcome;
        // The reader handles units such as dB, Hz, kHz, %, bits and the switch names.
        const auto reading = ParameterText::read (index, text);

        if (reading.outcome == Outcome::wrongUnit)
            return name + " is not set in " + reading.unitName;

        if (reading.outcome == Outcome::unreadable)
            return refused();

        if (reading.outcome == Outcome::outOfRange)
            return "value out of range for " + name + ": " + text;

        normalised = reading.normalised;
    }

    // Both paths pass through this check, so a reading that lands outside 0..1 is refused here as
    // well.
    if (! (normalised >= 0.0f && normalised <= 1.0f))
        return "value out of range for " + name + ": " + text;

    return {};
}

juce::String ParameterArguments::describe (int index, float normalised)
{
    return ParameterText::format (index, normalised);
}
