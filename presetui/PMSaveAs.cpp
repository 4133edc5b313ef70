/*
 * Draws a name field with Cancel and Save or Overwrite over a dimmed browser. Each edit re-checks
 * the typed name against the target category through the delegate, and at most one of Save and
 * Overwrite is visible. On confirm, the form hands its pending preset data to the delegate and
 * frees it afterward. On cancel, it frees the data first, then tells the delegate.
 */
#include "presetui/PMSaveAs.h"
#include "viewcommon/EditorDisplayScale.h"
#include "viewcommon/BrowserFonts.h"

PMSaveAs::PMSaveAs (Delegate* d) : delegate (d)
{
    nameLabelImage = loadEditorImage ("pm_name_label");

    cancelButton.loadImages ("pm_cancel", "Cancel", { 48.0f, 24.0f });
    saveButton.loadImages ("pm_form_save", "Save", { 56.0f, 24.0f }, true);
    overwriteButton.loadImages ("pm_overwrite", "Overwrite", { 56.0f, 24.0f });

    for (auto* button : { &cancelButton, &saveButton, &overwriteButton })
    {
        button->delegate = this;
        addAndMakeVisible (button);
    }

    addAndMakeVisible (nameInput);
    nameInput.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    nameInput.setColour (juce::TextEditor::textColourId, juce::Colour (0xff3d3d3d));
    nameInput.setColour (juce::TextEditor::outlineColourId, juce::Colour (0));
    nameInput.setColour (juce::TextEditor::shadowColourId, juce::Colour (0));
    nameInput.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0));
    nameInput.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff3d3d3d));
    nameInput.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffeeeeee));
    nameInput.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff3d3d3d));

    auto font = BrowserFonts::overpassRegular();
    font.setHeight (18.0f);
    nameInput.setFont (font);
    nameInput.addListener (this);
}

juce::Point<float> PMSaveAs::fieldOrigin() const
{
    // The field is 200 by 24, centred horizontally and raised 9.6 px above the middle: in a 600 by
    // 400 form, the origin is (200, 190.4).
    return { (float) (getWidth() * 0.5 - 100.0), (float) (getHeight() * 0.5 - 24.0 * 0.4) };
}

void PMSaveAs::resized()
{
    const auto origin = fieldOrigin();
    const auto x0 = origin.x;
    const auto y0 = origin.y;

    // Save and Overwrite share one rectangle, 29 px below the field's top and flush with its right
    // end. Cancel sits 8 px to their left.
    const juce::Rectangle<int> saveArea ((int) (x0 + 200.0f - 56.0f), (int) (y0 + 24.0f + 5.0f), 56, 24);
    saveButton.setBounds (saveArea);
    overwriteButton.setBounds (saveArea);
    cancelButton.setBounds ((int) (x0 + 200.0f - 48.0f - 56.0f - 8.0f), (int) (y0 + 24.0f + 5.0f), 48, 24);
    nameInput.setBounds (juce::roundToInt (x0), juce::roundToInt (y0), 200, 24);
}

void PMSaveAs::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto origin = fieldOrigin();

    g.fillAll (juce::Colour (0xaa000000));

    g.setColour (juce::Colour (0xff333333));
    // The panel starts 7 px left of the field and about 18 px above it, framing the label, the
    // field and the buttons.
    g.fillRoundedRectangle (w * 0.5f - 107.0f, h * 0.5f - 28.0f, 214.0f, 78.0f, 4.0f);

    g.setColour (juce::Colour (0xffeeeeee));
    g.fillRoundedRectangle (origin.x, origin.y, 200.0f, 24.0f, 4.0f);

    // The label image sits 11 px above the field.
    if (nameLabelImage.isValid())
        g.drawImage (nameLabelImage, { origin.x, origin.y - 11.0f, 53.0f, 7.0f }, juce::RectanglePlacement::stretchToFit);
}

void PMSaveAs::updateButtons()
{
    const auto text = nameInput.getText();
    // Names shorter than two characters are never checked. For "A", Save stays visible but
    // disabled. A two-character name already in the category shows Overwrite instead.
    const auto exists = text.length() >= 2 && delegate != nullptr && delegate->presetExists (targetCategory, text);

    overwriteButton.setVisible (exists);
    saveButton.setVisible (! exists);
    saveButton.setEnabledFlag (text.length() >= 2 && ! exists);
}

void PMSaveAs::textEditorTextChanged (juce::TextEditor&)
{
    updateButtons();
}

void PMSaveAs::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Return saves a new name only; it never overwrites.
    if (saveButton.isVisible() && saveButton.enabled)
        simpleButtonClicked (&saveButton);
}

void PMSaveAs::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    // Escape takes the same path as a Cancel click, freeing the data before saveAsCancelled runs.
    simpleButtonClicked (&cancelButton);
}

void PMSaveAs::simpleButtonClicked (PMSimpleButton* button)
{
    if (button == &saveButton || button == &overwriteButton)
    {
        // The delegate receives a pointer to the block, which is freed right after the call
        // returns. It may be null if no data was set.
        if (delegate != nullptr)
            delegate->saveAsConfirmed (targetCategory, nameInput.getText(), presetData.get());

        presetData.reset();
    }
    else if (button == &cancelButton)
    {
        presetData.reset();

        if (delegate != nullptr)
            delegate->saveAsCancelled();
    }
}
