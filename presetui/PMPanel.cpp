/*
 * Lays out four image buttons in a header strip and forwards each click to one delegate method.
 * Button widths come from their image sizes, so the layout follows the loaded artwork rather than
 * the strip's width.
 */
#include "presetui/PMPanel.h"

PMPanel::PMPanel()
{
    saveAsButton.loadImages ("pm_save_as", "Save as...", { 72.0f, 24.0f });
    saveButton.loadImages ("pm_save", "Save", { 53.0f, 24.0f }, true);
    loadButton.loadImages ("pm_load", "Load...", { 60.0f, 24.0f });
    exportButton.loadImages ("pm_export", "Export...", { 68.0f, 24.0f });

    for (auto* button : { &saveAsButton, &saveButton, &loadButton, &exportButton })
    {
        button->delegate = this;
        addAndMakeVisible (button);
    }
}

void PMPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto widthOf = [] (const PMSimpleButton& b) { return (int) b.imageSize.x; };

    saveButton.setBounds (0, 0, widthOf (saveButton), h);
    // Save as starts 8 px past Save: with Save 53 wide, it begins at x 61.
    saveAsButton.setBounds (widthOf (saveButton) + 8, 0, widthOf (saveAsButton), h);
    exportButton.setBounds (w - widthOf (exportButton), 0, widthOf (exportButton), h);
    // Packed from the right edge: in a 400 px strip, Export starts at 332 and Load at 264.
    loadButton.setBounds (w - widthOf (exportButton) - widthOf (loadButton) - 8, 0, widthOf (loadButton), h);
}

void PMPanel::simpleButtonClicked (PMSimpleButton* button)
{
    // With no delegate set, every click is ignored.
    if (delegate == nullptr)
        return;

    if (button == &saveAsButton)
        delegate->saveAsClicked();
    else if (button == &saveButton)
        delegate->saveClicked();
    else if (button == &loadButton)
        delegate->loadClicked();
    else if (button == &exportButton)
        delegate->exportClicked();
}
