#pragma once

#include "presetui/PMSimpleButton.h"

/** The browser's header strip: Save and Save as at the left end, Load and Export at the right. */
class PMPanel final : public juce::Component,
                      public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void saveAsClicked() = 0;
        virtual void saveClicked() = 0;
        virtual void loadClicked() = 0;
        virtual void exportClicked() = 0;
    };

    PMPanel();

    void simpleButtonClicked (PMSimpleButton*) override;
    void resized() override;

    PMSimpleButton saveAsButton, saveButton, loadButton, exportButton;
    Delegate* delegate = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMPanel)
};
