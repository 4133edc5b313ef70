#pragma once

#include "presetui/PMSimpleButton.h"
#include "presetui/PMTextInput.h"

#include <memory>

/** The save-as form drawn over the browser: a name field with Cancel and Save, where Save
    becomes Overwrite while a preset of the typed name exists in the target category. The form
    owns the preset data it was opened with until it closes. */
class PMSaveAs final : public juce::Component,
                       public PMSimpleButton::Delegate,
                       public juce::TextEditor::Listener
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual bool presetExists (int categoryIndex, const juce::String& name) = 0;
        virtual void saveAsCancelled() = 0;
        /** The block stays owned by the form. */
        virtual void saveAsConfirmed (int categoryIndex, const juce::String& name, juce::MemoryBlock* data) = 0;
    };

    explicit PMSaveAs (Delegate* delegate);

    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void simpleButtonClicked (PMSimpleButton*) override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Save or Overwrite, enabled or grey, for the name in the field. */
    void updateButtons();

    /** Frees the pending preset data. */
    void discardPresetData() { presetData.reset(); }

    juce::Image nameLabelImage;
    PMTextInput nameInput;
    Delegate* delegate;
    std::unique_ptr<juce::MemoryBlock> presetData;
    PMSimpleButton cancelButton, saveButton, overwriteButton;
    int targetCategory = 0;

private:
    juce::Point<float> fieldOrigin() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMSaveAs)
};
