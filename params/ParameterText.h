#pragma once

#include <juce_core/juce_core.h>

/** The texts a host shows for parameter values, and the values typed texts ask for.

    The texts are the window's read-out texts, with the unit the read-out leaves out
    ("11.1 bits") and the switch positions by name ("On", "Strong"); the maths behind them is
    the parameter rules'. Free of any window type, so the tools read values the same way.
*/
namespace ParameterText
{
    /** The text of parameter index at a normalised value: "-3.25 dB", "35%", "3242 Hz". */
    juce::String format (int index, float normalised);

    /** The names of a switch's positions, at evenly spaced values from 0 to 1 ("Off", "On";
        "Off", "Mild", "Strong"); empty for a parameter that is not a switch to a host. */
    juce::StringArray switchPositionNames (int index);

    /** What a typed text asks a parameter for. */
    struct Reading
    {
        enum class Outcome
        {
            inRange,    ///< normalised holds the value
            outOfRange, ///< normalised holds the nearest end of the range
            wrongUnit,  ///< a unit the parameter is not set in (unitName says which)
            unreadable  ///< neither a number with a known unit nor a position's name
        };

        Outcome outcome = Outcome::unreadable;
        float normalised = 0.0f;
        juce::String unitName;

        bool hasValue() const noexcept { return outcome == Outcome::inRange || outcome == Outcome::outOfRange; }
    };

    /** Reads "8 kHz", "-6 dB", "50%", "12 bits", "On" or "Strong". A bare number is the
        physical value in the unit the parameter shows (a link or filter switch: its position,
        0 and 1, or 0 to 2). Case and the spaces around the unit do not matter. */
    Reading read (int index, const juce::String& text);

    /** A bare number as the text that asks for it in the unit the parameter shows ("8" gives
        "8 bits", "50" gives "50%", "2" gives "Strong" for a filter); empty when that is not a
        value of the parameter. */
    juce::String inShownUnit (int index, const juce::String& number);
} // namespace ParameterText
