/*
 * Lays out and paints a centred 250 by 120 confirmation box over a dimmed owner. It reports the
 * Delete or Cancel choice, with the stored category and preset indexes, to its delegate, then
 * detaches itself from the owner.
 */
#include "presetui/PMModalDialogue.h"
#include "viewcommon/BrowserFonts.h"

PMModalDialogue::PMModalDialogue (juce::Component* o, Delegate* d)
    : font (BrowserFonts::overpassRegular()), owner (o), delegate (d)
{
    confirmButton.loadImages ("pm_delete", "Delete", { 48.0f, 24.0f });
    cancelButton.loadImages ("pm_cancel", "Cancel", { 48.0f, 24.0f });

    confirmButton.delegate = this;
    cancelButton.delegate = this;
    addAndMakeVisible (confirmButton);
    addAndMakeVisible (cancelButton);

    // One font member serves both labels: it is resized between the two setFont calls, so the
    // title is 22 high and the message 16.
    font.setHeight (22.0f);
    titleLabel.setFont (font);
    font.setHeight (16.0f);
    messageLabel.setFont (font);

    for (auto* label : { &titleLabel, &messageLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (label);
    }
}

void PMModalDialogue::resized()
{
    // The box's top-left corner: in a 600 by 400 dialogue, a is 175 and c is 140, so Delete sits
    // at (367, 226) and Cancel at (309, 226).
    const auto a = (float) (getWidth() * 0.5 - 125.0);
    const auto c = (float) (getHeight() * 0.5 - 60.0);

    confirmButton.setBounds ((int) (a + 250.0f - 48.0f - 10.0f), (int) (c + 120.0f - 24.0f - 10.0f), 48, 24);
    cancelButton.setBounds ((int) (a + 250.0f - 48.0f - 48.0f - 10.0f - 10.0f), (int) (c + 120.0f - 24.0f - 10.0f), 48, 24);
    titleLabel.setBounds ((int) (a + 5.0f), (int) (c + 10.0f), 240, 20);
    messageLabel.setBounds ((int) (a + 5.0f), (int) (c + 10.0f + 35.0f), 240, 15);
}

void PMModalDialogue::paint (juce::Graphics& g)
{
    // Translucent black over the whole component dims the owner behind the box.
    g.fillAll (juce::Colour (0xaa000000));
    g.setColour (juce::Colour (0xff333333));
    g.fillRoundedRectangle ((float) (getWidth() * 0.5 - 125.0), (float) (getHeight() * 0.5 - 60.0), 250.0f, 120.0f, 4.0f);
}

void PMModalDialogue::simpleButtonClicked (PMSimpleButton* button)
{
    if (button != &confirmButton && button != &cancelButton)
        return;

    if (delegate != nullptr)
        delegate->dialogueClosed (button == &confirmButton, categoryIndex, presetIndex);

    // The dialogue is only detached from its owner here, not destroyed.
    if (owner != nullptr)
        owner->removeChildComponent (this);
}
