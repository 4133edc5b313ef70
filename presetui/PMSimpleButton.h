#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A push button drawn from a normal, a down and a disabled image, or, without images, as a
    text label. It fires on release inside, never on press, and a disabled button neither reacts
    nor changes its look. With the keyboard focus, Space or Return presses it; a disabled button
    is skipped by Tab. Every button of the preset browser is one of these. */
class PMSimpleButton final : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void simpleButtonClicked (PMSimpleButton*) = 0;
    };

    PMSimpleButton();

    /** What a click does: tells the delegate, unless the button is disabled. */
    void press();

    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** Gives the button its three images, drawn centred at the given size (0 x 0 = whole bounds). */
    void setImages (const juce::Image& normal, const juce::Image& pressed, const juce::Image& disabled,
                    juce::Point<float> size);

    /** The same from the browser's artwork: base, base + "_down" and, when the button has a
        look of its own while disabled, base + "_disabled" (else it looks as normal); the title
        is what a screen reader calls the button. */
    void loadImages (const juce::String& baseName, const juce::String& title, juce::Point<float> size,
                     bool hasDisabledLook = false);

    /** Sets the enabled flag, repainting only when it changed. */
    void setEnabledFlag (bool shouldBeEnabled);

    /** Where paint puts the image: centred at imageSize, or the whole bounds. */
    juce::Rectangle<float> getImageArea() const;

    juce::String text;
    juce::Image normalImage, downImage, disabledImage;
    juce::Point<float> imageSize;
    Delegate* delegate = nullptr;
    bool enabled = true;
    bool down = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMSimpleButton)
};
