#pragma once

#include "editor/EComponent.h"
#include "params/ParameterRules.h"

/** Two-state toggle drawn as one of two images; flips on release inside, so dragging off
    cancels the click. With the keyboard focus, Space or Return flips it. */
class OVSwitchImage final : public EComponent
{
public:
    OVSwitchImage() = default;
    ~OVSwitchImage() override = default;

    /** The names must outlive the switch (string literals). */
    void setImages (const char* onImageName, const char* offImageName);
    void setArtworkScale (float artworkScale) override;

    bool isOn() const noexcept { return ParameterRules::isSwitchOn (getValue()); }

    float quantise (float newValue) const override { return newValue > 0.5f ? 1.0f : 0.0f; }
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    bool stepFromKey (const juce::KeyPress&) override;
    void flip();

    const char* onImageName = nullptr;
    const char* offImageName = nullptr;
    juce::Image onImage, offImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OVSwitchImage)
};
