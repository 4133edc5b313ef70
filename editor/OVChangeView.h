#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The value read-out: the small dark label that fades in above a knob being changed and
    shows its value. */
class OVChangeView final : public juce::Component
{
public:
    static constexpr float fadeStep = 0.08f;

    OVChangeView() = default;
    ~OVChangeView() override = default;

    void setActive (bool shouldBeActive) noexcept { active = shouldBeActive; }
    bool isActive() const noexcept { return active; }

    void setText (const juce::String& newText) { text = newText; }
    const juce::String& getText() const noexcept { return text; }

    float getFade() const noexcept { return fade; }

    /** One display tick: moves the fade towards shown or hidden and applies it as the
        component's alpha when it changed. */
    void stepFade();

    void paint (juce::Graphics&) override;

private:
    bool active = false;
    juce::String text;
    float fade = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OVChangeView)
};
