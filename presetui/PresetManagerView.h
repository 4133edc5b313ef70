#pragma once

#include "presetui/PMList.h"
#include "presetui/PMModalDialogue.h"
#include "presetui/PMNotice.h"
#include "presetui/PMPanel.h"
#include "presetui/PMRevealButton.h"
#include "presetui/PMSaveAs.h"
#include "presetui/PMScrollableList.h"
#include "viewcommon/BrowserFonts.h"

#include <memory>

class PresetLibrary;

/** What the dimming plate behind the open browser reports. */
class BackgroundPlateDelegate
{
public:
    virtual ~BackgroundPlateDelegate() = default;
    virtual void backgroundClicked() = 0;
};

/** The preset browser that opens over the plug-in window: a framed panel with a header strip
    (Save, Save as, Load, Export), the categories on the left and the presets of the selected
    category on the right, and the save-as form and delete confirmation drawn over it.

    It reads the preset library directly for everything it shows and sends every action that
    changes plug-in state to its delegate (the preset controller). Message thread only.

    While open it holds the keyboard: Tab goes round its buttons and rows only, and Escape
    cancels the confirmation or the save-as form when one is shown, else closes the browser
    and gives the keyboard back to the preset-name button.
*/
class PresetManagerView final : public juce::Component,
                                public PMRevealButton::Delegate,
                                public BackgroundPlateDelegate,
                                public PMList::Delegate,
                                public PMPanel::Delegate,
                                public PMSaveAs::Delegate,
                                public PMModalDialogue::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        /** Loads a listed preset and makes it current; false when it cannot be read. */
        virtual bool loadPreset (int categoryIndex, int presetIndex) = 0;
        /** A new block holding the present state as preset data. */
        virtual std::unique_ptr<juce::MemoryBlock> createPresetData() = 0;
        virtual void importPreset() = 0;
        virtual void exportPreset() = 0;
        virtual void deletePreset (int categoryIndex, int presetIndex) = 0;
        /** A save succeeded: these are the file's bytes (with their header). */
        virtual void presetSaved (const juce::MemoryBlock& /*fileBytes*/) {}
    };

    /** The full-window plate that dims the window while the browser is open; a click on it
        closes the browser. */
    class Background final : public juce::Component
    {
    public:
        explicit Background (BackgroundPlateDelegate* d) : delegate (d) {}

        void paint (juce::Graphics&) override;
        void mouseDown (const juce::MouseEvent&) override;

        BackgroundPlateDelegate* delegate;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Background)
    };

    PresetManagerView (PresetLibrary* library, juce::Component* container, Delegate* delegate,
                       const PresetButtonStyle& style);
    ~PresetManagerView() override;

    //==============================================================================
    void selectCategory (int categoryIndex);
    void rebuildCategoryList();
    void showLibraryCurrent();
    void setCurrentPreset (const PresetEntry& entry);

    /** Re-attaches both lists after the library was rescanned: sized anew, scrolled to the
        top (the preset list as far as shows the current preset), rows laid out and repainted. */
    void refreshListsAfterRescan();

    bool isOpen() const { return getParentComponent() != nullptr; }

    /** After a file operation: a failure is shown in the notice, a success puts it away. */
    void reportOutcome (const juce::Result& outcome);
    int getSelectedCategory() const noexcept { return selectedCategory; }

    //==============================================================================
    bool hitTest (int x, int y) override;
    bool keyPressed (const juce::KeyPress&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // PMSaveAs::Delegate
    bool presetExists (int categoryIndex, const juce::String& name) override;
    void saveAsCancelled() override;
    void saveAsConfirmed (int categoryIndex, const juce::String& name, juce::MemoryBlock* data) override;

    // PMPanel::Delegate
    void saveAsClicked() override;
    void saveClicked() override;
    void loadClicked() override;
    void exportClicked() override;

    // BackgroundPlateDelegate
    void backgroundClicked() override;

    // PMRevealButton::Delegate
    void revealClicked() override;
    void nextClicked() override;
    void previousClicked() override;
    bool canGoNext() override;
    bool canGoPrevious() override;

    // PMList::Delegate
    void listItemClicked (int listId, int key) override;
    void listItemButtonClicked (int listId, int key) override;

    // PMModalDialogue::Delegate
    void dialogueClosed (bool confirmed, int categoryIndex, int presetIndex) override;

    //==============================================================================
private:
    // First: the faces every part below draws with, parsed once for all open browsers and
    // freed with the last one.
    juce::SharedResourcePointer<BrowserFaces> faces;

public:
    PMModalDialogue dialogue;
    PMSaveAs saveAs;
    Delegate* delegate;
    PMRevealButton revealButton;
    Background background;
    PMScrollableList categoryScroller, presetScroller;
    PMList categoryList, presetList;
    PMPanel panel;
    PMNotice notice;

private:
    /** The listed entry at the indexes, or null when either is out of range. */
    const PresetEntry* entryAt (int categoryIndex, int presetIndex) const;
    /** Loads the preset a step of the arrows reaches, and shows it as current. */
    void stepTo (int categoryIndex, int presetIndex);
    /** Saves preset data under a name and tells the delegate when it succeeded. */
    void save (juce::MemoryBlock& data, const juce::String& name, int categoryIndex);
    /** Scrolls the preset list so the current preset's row is in view, when it is listed. */
    void showCurrentRow();

    int selectedCategory = -1;
    /** The file of the current preset when the list last scrolled to it. */
    juce::String revealedPresetPath;
    PresetLibrary* library;
    juce::Component* container;

    juce::Image categoryLabelImage, presetLabelImage;
    juce::Image frameTop, frameLeft, frameRight, frameBottom;
    juce::Image frameTopLeft, frameTopRight, frameBottomLeft, frameBottomRight, frameCentre;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerView)
};
