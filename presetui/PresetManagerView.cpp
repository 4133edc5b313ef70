/*
 * Shows the preset browser inside the container: a category list and a preset list, each in its
 * own scroller. Behind them is a frame drawn from nine images, and a dimming background behind the
 * whole view. selectedCategory tells which category's presets fill the right-hand list.
 * revealedPresetPath records the current preset the list last scrolled to. Actions go to the
 * delegate; on success the view rebuilds rows and calls setCurrentPreset, which updates the arrows
 * and the Save button. The save-as form and the delete confirmation are overlays, added as
 * children while they are open and removed again when they close.
 */
#include "presetui/PresetManagerView.h"
#include "viewcommon/EditorDisplayScale.h"
#include "viewcommon/FocusMark.h"
#include "presets/PresetLibrary.h"

namespace
{
// Passed to each list and returned in its callbacks, so listItemClicked can tell which list a
// click came from.
constexpr int categoryListId = 0;
constexpr int presetListId = 1;

/** Left edge and widths of the two list columns for a view W wide. */
float presetColumnX (float w)         { return (float) (0.4 * (w - 32.0) + 39.0 - 3.0); }
// Example: for w = 432, the category column is 168 wide from x = 19, and the preset column starts
// at 196 and is 214 wide.
float categoryColumnWidth (float w)   { return (float) (0.4 * (w - 32.0) - 2.0 + 10.0); }
float presetColumnWidth (float w)     { return (float) (0.6 * (w - 32.0) - 26.0); }

/** A preset the user made (in "User Presets" or a folder of it), which they may delete here;
    the factory's are never deleted. */
bool isDeletable (const PresetEntry& entry)
{
    // The flag also decides whether a preset row gets its delete button, through addItem in
    // selectCategory.
    return entry.isUser;
}
} // namespace

//==============================================================================
void PresetManagerView::Background::paint (juce::Graphics& g)
{
    // A translucent black that dims the editor behind the browser.
    g.fillAll (juce::Colour (0x99000000));
}

void PresetManagerView::Background::mouseDown (const juce::MouseEvent&)
{
    if (delegate != nullptr)
        delegate->backgroundClicked();
}

//==============================================================================
PresetManagerView::PresetManagerView (PresetLibrary* presetLibrary, juce::Component* containerComponent,
                                      Delegate* viewDelegate, const PresetButtonStyle& style)
    : dialogue (this, this),
      saveAs (this),
      delegate (viewDelegate),
      revealButton (style, this),
      background (this),
      categoryList (this, categoryListId),
      presetList (this, presetListId),
      library (presetLibrary),
      container (containerComponent)
{
    // The panel's buttons report to this view.
    panel.delegate = this;

    rebuildCategoryList();
    presetScroller.setList (&presetList);
    categoryScroller.setList (&categoryList);
    addAndMakeVisible (categoryScroller);
    addAndMakeVisible (presetScroller);

    categoryLabelImage = loadEditorImage ("pm_category_label");
    presetLabelImage = loadEditorImage ("pm_preset_label");
    frameTop = loadEditorImage ("pm_frame_top");
    frameLeft = loadEditorImage ("pm_frame_left");
    frameRight = loadEditorImage ("pm_frame_right");
    frameBottom = loadEditorImage ("pm_frame_bottom");
    frameTopLeft = loadEditorImage ("pm_frame_top_left");
    frameTopRight = loadEditorImage ("pm_frame_top_right");
    frameBottomLeft = loadEditorImage ("pm_frame_bottom_left");
    frameBottomRight = loadEditorImage ("pm_frame_bottom_right");
    frameCentre = loadEditorImage ("pm_frame_centre");

    // -1 means no category is shown, so the preset list stays empty until one is selected.
    selectedCategory = -1;

    if (const auto& current = library->getCurrent(); current.valid)
    {
        // Already marked by the category list: only the preset rows are built.
        selectedCategory = current.categoryIndex;
        selectCategory (current.categoryIndex);
    }

    // Runs even without a valid current preset, so the arrows and Save still get their enabled
    // state.
    setCurrentPreset (library->getCurrent());
    addAndMakeVisible (panel);

    // Each overlay is its own focus container, so Tab stays inside it while it is open.
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    saveAs.setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    dialogue.setFocusContainerType (FocusContainerType::keyboardFocusContainer);
}

PresetManagerView::~PresetManagerView()
{
    // Both were added to the container by revealClicked; removing them here keeps the container
    // free of a deleted child.
    if (container != nullptr)
    {
        container->removeChildComponent (this);
        container->removeChildComponent (&background);
    }
}

//==============================================================================
const PresetEntry* PresetManagerView::entryAt (int categoryIndex, int presetIndex) const
{
    // Returns null for any index out of range, so callers never index the lists themselves.
    const auto& categories = library->getCategories();

    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()))
        return nullptr;

    const auto& presets = categories.getReference (categoryIndex).presets;

    if (! juce::isPositiveAndBelow (presetIndex, presets.size()))
        return nullptr;

    return &presets.getReference (presetIndex);
}

void PresetManagerView::rebuildCategoryList()
{
    const auto categories = library->getCategories();
    const auto currentCategory = library->getCurrent().categoryIndex;

    categoryList.clearItems();

    for (int i = 0; i < categories.size(); ++i)
    {
        const auto& category = categories.getReference (i);
        // The row of the current category starts out marked.
        categoryList.addItem (category.name, category.index, false, i == currentCategory);
    }
}

void PresetManagerView::selectCategory (int c)
{
    const auto old = selectedCategory;

    // Showing the same category again keeps the place the user scrolled to (a click on a row
    // rebuilds the rows it is in).
    const auto position = c == old ? presetScroller.getViewPositionY() : 0;

    // Only a new category changes the marked row and resets the category list's scroll to the top.
    if (c != old)
    {
        categoryList.selectOnly (c);
        selectedCategory = c;
        categoryScroller.sizeList (categoryList.getItems().size());
        categoryScroller.setViewPosition (0, 0);
    }

    const auto categories = library->getCategories();
    const auto current = library->getCurrent();

    presetList.clearItems();

    // An out-of-range category leaves the preset list empty.
    if (juce::isPositiveAndBelow (c, categories.size()))
    {
        for (const auto& e : categories.getReference (c).presets)
            presetList.addItem (e.name, e.presetIndex, isDeletable (e),
                                current.categoryIndex == c && current.valid && e.presetIndex == current.presetIndex);
    }

    setCurrentPreset (current);

    // Size first, then lay out the rows, then restore the position; a position set on the old
    // height could be clamped.
    presetScroller.sizeList (presetList.getItems().size());
    presetList.resized();
    presetScroller.setViewPosition (0, position);

    // A current preset that changed since the list last showed it (stepped to, restored by
    // the host) comes into view; the row of a click is in view already.
    if (current.path != revealedPresetPath)
        showCurrentRow();
}

void PresetManagerView::showCurrentRow()
{
    const auto& current = library->getCurrent();
    // The path is recorded even when the row is not shown, so selectCategory does not try again
    // until the current preset changes.
    revealedPresetPath = current.path;

    if (! current.valid || current.categoryIndex != selectedCategory)
        return;

    for (auto* row : presetList.getItems())
        if (row->key == current.presetIndex)
            return row->scrollIntoView();
}

void PresetManagerView::showLibraryCurrent()
{
    setCurrentPreset (library->getCurrent());

    // Preset keys are never negative: no row stays marked.
    presetList.selectOnly (-1);
}

void PresetManagerView::setCurrentPreset (const PresetEntry& entry)
{
    revealButton.preset = entry;

    const auto previous = canGoPrevious();
    const auto next = canGoNext();
    revealButton.previousButton.setEnabledFlag (previous);
    revealButton.nextButton.setEnabledFlag (next);
    revealButton.repaint();

    // Save overwrites the current preset's file, so it is enabled only for a valid user preset.
    panel.saveButton.setEnabledFlag (entry.valid && entry.isUser);
}

void PresetManagerView::refreshListsAfterRescan()
{
    rebuildCategoryList();
    // Attached again after the rebuild, as setList allows.
    categoryScroller.setList (&categoryList);
    presetScroller.setList (&presetList);

    for (auto* scroller : { &categoryScroller, &presetScroller })
    {
        // Both lists are PMLists, so the cast holds.
        scroller->sizeList (static_cast<PMList*> (scroller->list)->getItems().size());
        scroller->setViewPosition (0, 0);
    }

    categoryList.resized();
    presetList.resized();

    setCurrentPreset (library->getCurrent());
    // The current preset may have a new index after the rescan; this scrolls to its row.
    showCurrentRow();
}

//==============================================================================
bool PresetManagerView::hitTest (int x, int y)
{
    // The outer 11 px are the frame's shadow: a click there reaches the plate and closes.
    return x > 10 && y > 10 && x < juce::jmax (11, getWidth() - 11) && y < juce::jmax (11, getHeight() - 11);
}

bool PresetManagerView::keyPressed (const juce::KeyPress& key)
{
    // Keys other than Escape are left to the parents.
    if (! key.isKeyCode (juce::KeyPress::escapeKey))
        return false;

    // Escape closes the innermost open layer first: the confirmation, then the save-as form, then
    // the whole browser.
    if (dialogue.getParentComponent() == this)
        dialogue.simpleButtonClicked (&dialogue.cancelButton);
    else if (saveAs.getParentComponent() == this)
        saveAs.simpleButtonClicked (&saveAs.cancelButton);
    else
        backgroundClicked();

    return true;
}

void PresetManagerView::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // A missing image is skipped, and that piece of the frame is left empty.
    const auto drawPiece = [&g] (const juce::Image& image, float x, float y, float pw, float ph)
    {
        if (image.isValid())
            g.drawImage (image, { x, y, pw, ph }, juce::RectanglePlacement::stretchToFit);
    };

    // 16 px corners, with edges and centre stretched between them; for w = 432 the top edge is 400
    // wide.
    drawPiece (frameTopLeft, 0.0f, 0.0f, 16.0f, 16.0f);
    drawPiece (frameTop, 16.0f, 0.0f, w - 32.0f, 16.0f);
    drawPiece (frameTopRight, w - 16.0f, 0.0f, 16.0f, 16.0f);
    drawPiece (frameRight, w - 16.0f, 16.0f, 16.0f, h - 32.0f);
    drawPiece (frameBottomRight, w - 16.0f, h - 16.0f, 16.0f, 16.0f);
    drawPiece (frameBottom, 16.0f, h - 16.0f, w - 32.0f, 16.0f);
    drawPiece (frameBottomLeft, 0.0f, h - 16.0f, 16.0f, 16.0f);
    drawPiece (frameLeft, 0.0f, 16.0f, 16.0f, h - 32.0f);
    drawPiece (frameCentre, 16.0f, 16.0f, w - 32.0f, h - 32.0f);

    juce::Path header;
    // Only the top two corners are rounded.
    header.addRoundedRectangle (12.0f, 12.0f, w - 24.0f, 40.0f, 2.0f, 2.0f, true, true, false, false);
    g.setColour (juce::Colour (0xff141414));
    g.fillPath (header);

    drawPiece (categoryLabelImage, 19.0f, 60.0f, 41.0f, 7.0f);
    drawPiece (presetLabelImage, presetColumnX (w), 60.0f, 30.0f, 7.0f);

    g.setColour (juce::Colour (0xff2b2b2b));
    // The plates start 1 px above the scrollers and are 2 px wider, leaving a border around each
    // list.
    g.fillRoundedRectangle (19.0f, 70.0f, categoryColumnWidth (w) + 2.0f, h - 91.0f, 2.0f);
    g.fillRoundedRectangle (presetColumnX (w), 70.0f, presetColumnWidth (w) + 2.0f, h - 91.0f, 2.0f);
}

void PresetManagerView::resized()
{
    const auto w = (float) getWidth();
    const auto h = getHeight();

    // The dimming background always covers the whole container.
    if (container != nullptr)
        background.setBounds (container->getLocalBounds());

    panel.setBounds (23, 20, getWidth() - 45, 24);
    categoryScroller.setBounds (19, 71, (int) categoryColumnWidth (w), h - 91);
    presetScroller.setBounds ((int) presetColumnX (w), 71, (int) presetColumnWidth (w), h - 91);
    notice.setBounds (19, h - 62, getWidth() - 38, 38);
    // Both overlays take the same area, 13 px inside the view on each side.
    saveAs.setBounds (13, 13, getWidth() - 26, h - 26);
    dialogue.setBounds (13, 13, getWidth() - 26, h - 26);
}

//==============================================================================
bool PresetManagerView::presetExists (int categoryIndex, const juce::String& name)
{
    // Compares whole names only, within one category; an invalid category has no presets.
    const auto& categories = library->getCategories();

    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()))
        return false;

    for (const auto& preset : categories.getReference (categoryIndex).presets)
        if (preset.name == name)
            return true;

    return false;
}

void PresetManagerView::saveAsCancelled()
{
    removeChildComponent (&saveAs);
}

void PresetManagerView::reportOutcome (const juce::Result& outcome)
{
    if (outcome.failed())
        notice.show (*this, outcome.getErrorMessage());
    else
        notice.hide();
}

void PresetManagerView::saveAsConfirmed (int categoryIndex, const juce::String& name, juce::MemoryBlock* data)
{
    // Without data nothing is saved, but the form still closes and the rows are refreshed.
    if (data != nullptr)
        save (*data, name, categoryIndex);

    removeChildComponent (&saveAs);
    selectCategory (categoryIndex);
}

void PresetManagerView::saveAsClicked()
{
    // The state is taken when the form opens; saveAs holds it until it is confirmed or discarded.
    saveAs.presetData = delegate->createPresetData();
    // The form starts in the last category.
    saveAs.targetCategory = library->getCategories().size() - 1;
    saveAs.nameInput.setText (library->getCurrent().name, true);
    saveAs.updateButtons();
    saveAs.resized();
    saveAs.setVisible (true);
    // setVisible comes first because addChildComponent does not make a child visible.
    addChildComponent (saveAs);

    // Opened by a click or a key, the field takes the keys with the suggested name selected,
    // so what the user types replaces it.
    FocusMark::moveTo (saveAs.nameInput);
    saveAs.nameInput.selectAll();
}

void PresetManagerView::saveClicked()
{
    const auto& current = library->getCurrent();

    // A null block from the delegate saves nothing and reports nothing.
    if (auto data = delegate->createPresetData())
        save (*data, current.name, current.categoryIndex);
}

void PresetManagerView::save (juce::MemoryBlock& data, const juce::String& name, int categoryIndex)
{
    const auto outcome = library->savePreset (data, name, categoryIndex);

    // Only a successful save reaches the delegate, which receives the same block that savePreset
    // was given.
    if (outcome.wasOk())
        delegate->presetSaved (data);

    // A failure shows its message in the notice; success hides any earlier notice.
    reportOutcome (outcome);
}

void PresetManagerView::loadClicked()
{
    delegate->importPreset();
}

void PresetManagerView::exportClicked()
{
    delegate->exportPreset();
}

//==============================================================================
void PresetManagerView::revealClicked()
{
    // Without a container the browser cannot open.
    if (container == nullptr)
        return;

    background.setBounds (0, 0, container->getWidth(), container->getHeight());
    background.setVisible (true);
    // The background is added before the view, so the view stays on top of it.
    container->addChildComponent (background);
    setVisible (true);
    container->addChildComponent (this);
    showCurrentRow();

    // The keyboard moves into the browser, onto the current preset's row when it is listed.
    for (auto* row : presetList.getItems())
        if (row->selected)
            return FocusMark::moveTo (*row);

    FocusMark::moveTo (*this);
}

void PresetManagerView::backgroundClicked()
{
    // A click on the plate has already taken the focus; Escape gives it back to the button.
    const auto keyboardWasHere = hasKeyboardFocus (true);

    // The state held by an open save-as form is dropped, so nothing from it can be saved later.
    saveAs.discardPresetData();
    removeChildComponent (&saveAs);
    removeChildComponent (&dialogue);
    notice.hide();

    if (container != nullptr)
    {
        container->removeChildComponent (this);
        container->removeChildComponent (&background);
    }

    // The focus goes back to the reveal button only when it was somewhere inside the browser.
    if (keyboardWasHere)
        FocusMark::moveTo (revealButton);
}

void PresetManagerView::stepTo (int categoryIndex, int presetIndex)
{
    // The rows are built after the load, so they mark the preset it made current.
    if (delegate->loadPreset (categoryIndex, presetIndex))
        selectCategory (categoryIndex);
}

void PresetManagerView::nextClicked()
{
    // The library decides whether a next preset exists; this method only works out where it is.
    if (! library->hasNextPreset())
        return;

    const auto& categories = library->getCategories();
    const auto c = library->getCurrent().categoryIndex;
    const auto p = library->getCurrent().presetIndex;

    // Example: c = 2 with 5 presets and p = 4 is last, so it steps to (3, 0). When c is out of
    // range, only p == -1 counts as last.
    const auto isLast = juce::isPositiveAndBelow (c, categories.size())
                            ? categories.getReference (c).presets.size() == p + 1
                            : p == -1;

    if (isLast)
        stepTo (c + 1, 0);
    else
        stepTo (c, p + 1);
}

void PresetManagerView::previousClicked()
{
    if (! canGoPrevious())
        return;

    const auto& categories = library->getCategories();
    const auto c = library->getCurrent().categoryIndex;
    const auto p = library->getCurrent().presetIndex;

    // Example: c = 3 and p = 0, where category 2 holds 7 presets, steps to (2, 6).
    if (c >= 1 && p == 0)
    {
        const auto n = juce::isPositiveAndBelow (c - 1, categories.size()) ? categories.getReference (c - 1).presets.size() : 0;
        stepTo (c - 1, n - 1);
    }
    else
    {
        stepTo (c, p - 1);
    }
}

bool PresetManagerView::canGoNext()
{
    return library->hasNextPreset();
}

bool PresetManagerView::canGoPrevious()
{
    const auto& current = library->getCurrent();
    // Every valid preset except the first preset of the first category has one before it.
    return current.valid && (current.presetIndex > 0 || current.categoryIndex > 0);
}

//==============================================================================
void PresetManagerView::listItemClicked (int listId, int key)
{
    if (listId == categoryListId)
    {
        // Kept because selectCategory resets the category list to the top whenever the category
        // changes.
        const auto position = categoryScroller.getViewPositionY();
        selectCategory (key);
        categoryScroller.setViewPosition (0, position);
        return;
    }

    // For the preset list the key is the preset's index in the selected category.
    if (delegate->loadPreset (selectedCategory, key))
        setCurrentPreset (library->getCurrent());
}

void PresetManagerView::listItemButtonClicked (int listId, int key)
{
    // Only preset rows carry a button, which opens the delete confirmation.
    if (listId != presetListId)
        return;

    const auto* entry = entryAt (selectedCategory, key);

    dialogue.categoryIndex = selectedCategory;
    dialogue.presetIndex = key;
    // The path is kept so that dialogueClosed can check that the indexes still name the same file.
    dialogue.subjectPath = entry != nullptr ? entry->path : juce::String();
    dialogue.titleLabel.setText ("Delete preset?", juce::dontSendNotification);
    dialogue.messageLabel.setText (entry != nullptr ? entry->name : juce::String(), juce::dontSendNotification);
    dialogue.setVisible (true);
    addChildComponent (dialogue);

    // The keyboard stays inside the confirmation, on its harmless button.
    if (hasKeyboardFocus (true))
        FocusMark::moveTo (dialogue.cancelButton);
}

void PresetManagerView::dialogueClosed (bool confirmed, int categoryIndex, int presetIndex)
{
    // A cancel closes the confirmation and changes nothing.
    if (! confirmed)
        return;

    // The lists may have been rebuilt while the dialogue was open: the indexes must still
    // name the file the user saw, or nothing is deleted.
    const auto* entry = entryAt (categoryIndex, presetIndex);

    if (entry != nullptr && dialogue.subjectPath.isNotEmpty() && entry->path == dialogue.subjectPath)
        delegate->deletePreset (categoryIndex, presetIndex);
    else
        selectCategory (categoryIndex);
}
