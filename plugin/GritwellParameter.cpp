/*
 * Wraps one row of the parameter table as a host parameter whose 0 to 1 value is shown and typed
 * through ParameterText, looked up by the row's index.
 */
#include "plugin/GritwellParameter.h"
#include "params/ParameterText.h"

// The range is always 0 to 1; the row's physical range only sets the default through
// normalisedDefault.
GritwellParameter::GritwellParameter (const ParameterSpec& row, bool forLv2)
    : juce::AudioParameterFloat (juce::ParameterID { parameterIdFor (row, forLv2), 1 },
                                 row.name,
                                 juce::NormalisableRange<float> (0.0f, 1.0f),
                                 row.normalisedDefault()),
      index ((int) row.index)
{
}

juce::String GritwellParameter::getText (float normalised, int maximumLength) const
{
    const auto text = ParameterText::format (index, normalised);
    // A maximumLength of 0 or less returns the whole text uncut.
    return maximumLength > 0 ? text.substring (0, maximumLength) : text;
}

float GritwellParameter::getValueForText (const juce::String& text) const
{
    const auto reading = ParameterText::read (index, text);
    // With a 0 to 1 range, convertTo0to1 of get is the present value itself.
    return reading.hasValue() ? reading.normalised : convertTo0to1 (get());
}

juce::StringArray GritwellParameter::getAllValueStrings() const
{
    return ParameterText::switchPositionNames (index);
}
