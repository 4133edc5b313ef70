#pragma once

#include "presets/PresetEntry.h"
#include "presetui/PMSimpleButton.h"
#include "presetui/PresetButtonStyle.h"

/** The preset-name display at the top of the window: draws the current preset's name (dimmed
    when it is not a listed preset) and opens the browser when clicked. Previous and next arrow
    buttons sit at its ends when its style asks for image buttons. With the keyboard focus,
    Space or Return opens the browser. */
class PMRevealButton final : public juce::Component,
                             public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void revealClicked() = 0;
        virtual void nextClicked() = 0;
        virtual void previousClicked() = 0;
        virtual bool canGoNext() = 0;
        virtual bool canGoPrevious() = 0;
    };

    PMRevealButton (const PresetButtonStyle& style, Delegate* delegate);

    /** A small warm dot after the name while the values differ from the preset's (a screen
        reader hears "modified" after the name). */
    void setModified (bool shouldShowModified);
    bool isModified() const noexcept { return modified; }

    /** Where the dot goes (in the focus mark's warm colour), after the name as drawn. */
    juce::Rectangle<float> getModifiedMarkArea() const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void simpleButtonClicked (PMSimpleButton*) override;

    juce::Font font;
    float fontHeight;
    juce::Image backgroundImage;
    juce::Colour textColour, dimTextColour;
    juce::Image previousNormalImage, previousDownImage, previousDisabledImage;
    juce::Image nextNormalImage, nextDownImage, nextDisabledImage;
    juce::Point<float> arrowImageSize;
    bool useImageButtons;
    juce::Justification justification { juce::Justification::centred };
    bool pressed = false;
    Delegate* delegate;
    PresetEntry preset;
    PMSimpleButton previousButton, nextButton;

private:
    bool modified = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMRevealButton)
};
