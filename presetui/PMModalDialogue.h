#pragma once

#include "presetui/PMSimpleButton.h"

/** A two-button confirmation (Delete and Cancel) with a title and a message, shown inside its
    owner. It remembers which preset it asks about: the two indexes and the file they named
    when it opened. */
class PMModalDialogue final : public juce::Component,
                              public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void dialogueClosed (bool confirmed, int categoryIndex, int presetIndex) = 0;
    };

    PMModalDialogue (juce::Component* owner, Delegate* delegate);

    void simpleButtonClicked (PMSimpleButton*) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    int categoryIndex = 0;
    int presetIndex = 0;
    /** The file the indexes named when the dialogue opened. */
    juce::String subjectPath;
    juce::Label titleLabel, messageLabel;
    PMSimpleButton confirmButton, cancelButton;
    juce::Font font;
    juce::Component* owner;
    Delegate* delegate;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMModalDialogue)
};
