#pragma once

#include "editor/EComponent.h"

#include <array>

/** A row of three image buttons over a label, selecting 0, 0.5 or 1. A click selects on
    release over the button it pressed; the stored value follows on the next refresh. With the
    keyboard focus, Space or Return steps to the next position (after the last, the first), and
    the left and right arrows select the neighbour. */
class ThreeSwitch final : public EComponent
{
public:
    ThreeSwitch() = default;
    ~ThreeSwitch() override = default;

    /** The name must outlive the switch (a string literal). */
    void setImages (const char* labelImageName);
    void setArtworkScale (float artworkScale) override;

    using EComponent::setValue;
    void setValue (float newValue, bool repaintNow) override;

    int getSelectedIndex() const noexcept { return selectedIndex; }
    int getPressedIndex() const noexcept { return pressedIndex; }

    /** The button containing a point in component coordinates, -1 for none. */
    int findButtonAt (juce::Point<float> position) const noexcept;

    static int indexForValue (float value) noexcept;
    static float valueForIndex (int index) noexcept;

    float quantise (float newValue) const override { return valueForIndex (indexForValue (newValue)); }
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    bool stepFromKey (const juce::KeyPress&) override;
    void stepToNext();

    std::array<juce::Rectangle<float>, 3> hitAreas { { { 0.0f, 0.0f, 30.0f, 30.0f },
                                                       { 55.0f, 0.0f, 30.0f, 30.0f },
                                                       { 110.0f, 0.0f, 30.0f, 30.0f } } };
    const char* labelImageName = nullptr;
    juce::Image labelImage;
    std::array<juce::Image, 3> onImages, offImages;
    int selectedIndex = 0;
    int pressedIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThreeSwitch)
};
