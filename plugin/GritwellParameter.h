#pragma once

#include "params/Parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** One of the thirteen host parameters: a plain 0 to 1 value to the host, shown and typed
    in its own unit ("-3.25 dB", "8 kHz", "Strong"). */
class GritwellParameter final : public juce::AudioParameterFloat
{
public:
    GritwellParameter (const ParameterSpec& row, bool forLv2);

    juce::String getText (float normalised, int maximumLength) const override;

    /** A text the parameter cannot read leaves the value as it is: hosts set whatever this
        returns, so a refused text answers with the present value. */
    float getValueForText (const juce::String& text) const override;

    /** A switch's position names: an LV2 host shows them at their values. The parameter stays
        continuous (sessions store it so); the other values keep their own texts. */
    juce::StringArray getAllValueStrings() const override;

private:
    const int index;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GritwellParameter)
};
