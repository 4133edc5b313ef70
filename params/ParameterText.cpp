/*
 * Turns normalised parameter values into the texts a host shows, and typed texts back into
 * normalised readings. format names the positions of link and filter switches, adds " bits" to the
 * bit depth figure, and leaves every other parameter to formatValueText. read splits the typed
 * text into a leading number and a trailing unit. It then routes by unit and parameter to a switch
 * position, a clamped physical reading, a wrong-unit refusal or an unreadable result. inShownUnit
 * runs read on a bare number and, when it lands in range, rebuilds the text in the unit the
 * parameter shows.
 */
#include "params/ParameterText.h"
#include "params/ValueText.h"
#include "params/ParameterRules.h"
#include "params/Parameters.h"

#include <cmath>

namespace
{
using Reading = ParameterText::Reading;
using Outcome = Reading::Outcome;
using ParameterRules::FilterPosition;

// Indexed by filter position 0 to 2, so positionName must only be handed a position below
// numPositions.
constexpr const char* positionNames[] = { "Off", "Mild", "Strong" };

bool isLink (int index) noexcept { return index == kResamplerLink || index == kBitcrusherLink || index == kRateDepthLink; }
bool isFilter (int index) noexcept { return index == kLowPassPre || index == kLowPassPost; }
bool isGain (int index) noexcept { return index == kInputGain || index == kOutputGain; }

// A value already normalised counts as in range and carries no unit name.
Reading value (float normalised) { return { Outcome::inRange, normalised, {} }; }

/** A physical value as a reading: in range between low and high, else the nearest end. */
Reading limited (double physical, double low, double high, float normalised)
{
    const auto inside = physical >= low && physical <= high;
    // The outcome comes from the physical bounds, and the normalised value is clamped on its own.
    // Typing 150 for a percent gives limited (150, 0, 100, 1.5): outOfRange, with normalised 1.0.
    return { inside ? Outcome::inRange : Outcome::outOfRange, juce::jlimit (0.0f, 1.0f, normalised), {} };
}

juce::String positionName (int index, int position)
{
    // Every parameter that is not a filter, links and Power included, shows "Off" at position 0
    // and "On" at any other.
    return isFilter (index) ? positionNames[position] : position == 0 ? "Off" : "On";
}

int numPositions (int index) noexcept { return isFilter (index) ? 3 : 2; }

float valueForPosition (int index, int position) noexcept
{
    // Link and Power positions 0 and 1 are their own normalised values; filter positions go
    // through the rules' filter values.
    return isFilter (index) ? ParameterRules::valueForFilterPosition ((FilterPosition) position) : (float) position;
}

/** A switch position by name; Power takes "On" and "Off" too. */
Reading switchPosition (int index, const juce::String& word)
{
    // Power is not a link or filter, so it gets two positions named "Off" and "On". Any other
    // parameter, or a word that matches no position, falls through to the default unreadable
    // Reading.
    if (isLink (index) || isFilter (index) || index == kPower)
        for (int position = 0; position < numPositions (index); ++position)
            if (word.equalsIgnoreCase (positionName (index, position)))
                return value (valueForPosition (index, position));

    return {};
}

/** A switch position by its number: 0 and 1, or 0 to 2; anything between refuses. */
Reading positionNumbered (int index, double number)
{
    // The comparison is exact, so "1.0" reads as position 1 while "1.5" for a link matches nothing
    // and is unreadable.
    for (int position = 0; position < numPositions (index); ++position)
        if (number == (double) position)
            return value (valueForPosition (index, position));

    return {};
}

Reading bitDepthReading (double figure)
{
    // The range is the figures the knob shows at its ends, and those figures are its ends:
    // the curve is so flat at the bottom that "3.000" alone spans a twelfth of the travel.
    const auto bottom = formatBitDepth (0.0f).getDoubleValue();
    const auto top = formatBitDepth (1.0f).getDoubleValue();
    // Figures at or beyond the shown ends snap to 0 or 1 without the curve's inverse; only figures
    // strictly outside count as out of range.
    const auto normalised = figure <= bottom ? 0.0f : figure >= top ? 1.0f : ParameterRules::valueForBitDepthFigure (figure);
    return limited (figure, bottom, top, normalised);
}

// Carries the unit the text asked for; normalised stays 0, and hasValue reports no value.
Reading wrongUnit (const char* unitName) { return { Outcome::wrongUnit, 0.0f, unitName }; }
} // namespace

juce::String ParameterText::format (int index, float normalised)
{
    // The normalised value goes through isSwitchOn, so any value the rules count as on shows "On".
    if (isLink (index))
        return positionName (index, ParameterRules::isSwitchOn (normalised) ? 1 : 0);

    if (isFilter (index))
        return positionName (index, (int) ParameterRules::filterPosition (normalised));

    // The read-out shows the bare figure under a knob marked in bits; a host lane needs the unit.
    if (index == kBitDepth)
        return formatBitDepth (normalised) + " bits";

    return formatValueText (index, normalised);
}

juce::StringArray ParameterText::switchPositionNames (int index)
{
    juce::StringArray names;

    // Power is left out here although read accepts its names, so a host lists no position names
    // for it.
    if (isLink (index) || isFilter (index))
        for (int position = 0; position < numPositions (index); ++position)
            names.add (positionName (index, position));

    return names;
}

ParameterText::Reading ParameterText::read (int index, const juce::String& typed)
{
    const auto text = typed.trim();

    // A number first, then whatever follows it is the unit.
    auto rest = text.getCharPointer();
    // readDoubleValue moves rest past what it consumed, and numberText is that consumed part. For
    // "8 kHz" the number is 8, numberText is "8" and unit is "khz".
    const auto number = juce::CharacterFunctions::readDoubleValue (rest);
    const auto numberText = text.substring (0, (int) (rest - text.getCharPointer()));
    const auto unit = juce::String (rest).trim().toLowerCase();

    // When no digit was consumed, the whole trimmed text is tried as a position name, as in
    // "Strong".
    if (! numberText.containsAnyOf ("0123456789"))
        return switchPosition (index, text);

    if (! std::isfinite (number))
        return {};

    // The row supplies the shown unit and the physical range; index must lie below kNumParameters.
    const auto& row = parameterSpecs[(size_t) index];

    if (unit.isEmpty())
    {
        // A bare number is a position for switches and a figure in bits for Bit Depth; neither
        // goes on to the percent rule that their "%" rows would otherwise pick.
        if (isLink (index) || isFilter (index))
            return positionNumbered (index, number);

        if (index == kBitDepth)
            return bitDepthReading (number);
    }

    // "%" is accepted only where the row's unit is "%", and a bare number on such a row is a
    // percent: "50" gives 0.5.
    if (unit == "%" || (unit.isEmpty() && juce::String (row.unit) == "%"))
        return juce::String (row.unit) == "%" ? limited (number, 0.0, 100.0, (float) (number / 100.0)) : wrongUnit ("percent");

    if (unit == "db" || (unit.isEmpty() && isGain (index)))
        return isGain (index) ? limited (number, row.minValue, row.maxValue, ParameterRules::valueForGainDb (number))
                              : wrongUnit ("dB");

    if (unit == "hz" || unit == "khz" || (unit.isEmpty() && index == kSampleRate))
    {
        // "8 kHz" becomes 8000 Hz before the range check and the rate curve's inverse.
        const auto hz = unit == "khz" ? number * 1000.0 : number;
        return index == kSampleRate ? limited (hz, row.minValue, row.maxValue, ParameterRules::valueForRateHz (hz))
                                    : wrongUnit ("Hz");
    }

    if (unit == "bit" || unit == "bits")
        return index == kBitDepth ? bitDepthReading (number) : wrongUnit ("bits");

    // Any other unit, such as "ms", is unreadable rather than a wrong unit.
    return {};
}

juce::String ParameterText::inShownUnit (int index, const juce::String& number)
{
    const auto bare = number.trim();
    const auto reading = read (index, bare);

    // An out-of-range number, a position name or a non-number gives an empty text.
    if (reading.outcome != Outcome::inRange || ! bare.containsAnyOf ("0123456789"))
        return {};

    // A filter given "2" reads as the Strong position's value, and format names it back as
    // "Strong".
    if (isLink (index) || isFilter (index))
        return format (index, reading.normalised);

    if (index == kBitDepth)
        return bare + " bits";

    const juce::String unit (parameterSpecs[(size_t) index].unit);
    // Percent joins without a space and other units with one: "50" gives "50%", and "8000" on
    // Sample Rate gives "8000 Hz".
    return unit == "%" ? bare + unit : bare + " " + unit;
}
