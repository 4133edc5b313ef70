#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The little screen that shows a synthetic sine passed through the bit crusher's two
    shaping rules, so the user sees what Bit Depth and Saturation (linked or not) do.
    A few clicks crack its glass. */
class BitCrusherWave final : public juce::Component
{
public:
    BitCrusherWave() = default;
    ~BitCrusherWave() override = default;

    /** Stores the effective saturation and bit depth; true when either changed. */
    bool setInputs (float newSaturation, float newBitDepth);
    float getSaturation() const noexcept { return saturation; }
    float getBitDepth() const noexcept { return bitDepth; }

    void setImages (const juce::Image& screen, const juce::Image& logo, const juce::Image& brokenGlass);

    bool isGlassBroken() const noexcept { return clickCount >= 2; }

    /** Steps per unit amplitude for an effective bit depth (4 at 0, 4194306 at 1). */
    static float quantisationSteps (float effectiveBitDepth);

    /** Exponent of the saturation curve: 1 without saturation, 0.4 at full. */
    static float shapingExponent (float effectiveSaturation);

    /** The polyline's points in component coordinates, the vertical start at x = 20 first;
        empty when the component is narrower than 41 pixels. */
    static std::vector<juce::Point<float>> tracePoints (int width, int height, float saturation, float bitDepth);

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    float saturation = 0.0f;
    float bitDepth = 0.0f;
    juce::Image screenImage, logoImage, brokenGlassImage;
    int clickCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BitCrusherWave)
};
