#include "SessionState.h"
#include "params/ParameterRules.h"

#include <cmath>

// 0.5, 0.5, 1.0, 1.0, 0x3F189C34, 0.0, 0x3E697C3B, 0x3DD01A6B, 0.5, 0.0, 0.0, 0.0, 0.0
// as little-endian floats. Bit Depth and Sample Rate are on the legacy scale.
const uint8_t initialPatch[52] = {
    0x00, 0x00, 0x00, 0x3F,  0x00, 0x00, 0x00, 0x3F,  0x00, 0x00, 0x80, 0x3F,  0x00, 0x00, 0x80, 0x3F,
    0x34, 0x9C, 0x18, 0x3F,  0x00, 0x00, 0x00, 0x00,  0x3B, 0x7C, 0x69, 0x3E,  0x6B, 0x1A, 0xD0, 0x3D,
    0x00, 0x00, 0x00, 0x3F,  0x00, 0x00, 0x00, 0x00,  0x00, 0x00, 0x00, 0x00,  0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00,
};

juce::MemoryBlock makePresetState (const ParameterValues& values)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);

    for (auto value : values)
        out.writeFloat (value);

    out.writeInt (presetFormatMarker);
    out.flush();
    return block;
}

std::optional<ParameterValues> presetStateValues (const void* data, int sizeInBytes)
{
    if (sizeInBytes < 0 || (data == nullptr && sizeInBytes > 0))
        return std::nullopt;

    juce::MemoryInputStream in (data, (size_t) sizeInBytes, false);

    // A non-finite value would stall the hold loop on the audio thread; treat it as missing.
    ParameterValues values;
    for (auto& value : values)
    {
        const auto stored = in.readFloat();
        value = std::isfinite (stored) ? stored : 0.0f;
    }

    if (in.isExhausted())
    {
        // Older presets stored the effective values: rate to the fifth, depth squared.
        values[kSampleRate] = ParameterRules::valueForSampleRateCurve (values[kSampleRate]);
        values[kBitDepth] = ParameterRules::valueForBitDepthCurve (values[kBitDepth]);
    }

    // What a parameter holds of it: the framework clamps every value it is given (and a
    // converted value that is no number is missing too).
    for (auto& value : values)
        value = std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;

    return values;
}
