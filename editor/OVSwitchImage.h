#pragma once

#include "editor/EComponent.h"
#include "plugin/ParameterRules.h"

/** Two-state toggle drawn as one of two images; flips on release inside, so dragging off
    cancels the click. */
class OVSwitchImage final : public EComponent
{
public:
    OVSwitchImage() = default;
    ~OVSwitchImage() override = default;

    void setImages (const char* onImageName, const char* offImageName);

    bool isOn() const noexcept { return ParameterRules::isSwitchOn (getValue()); }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    juce::Image onImage, offImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OVSwitchImage)
};
