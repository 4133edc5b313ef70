#pragma once

#include "presetui/PMSimpleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** What a row calls on its list. */
class PMListItemDelegate
{
public:
    virtual ~PMListItemDelegate() = default;
    virtual void itemClicked (int key) = 0;
    virtual void itemButtonClicked (int key) = 0;
};

/** A column of 24 px rows (categories or presets), each optionally with a delete button.
    The list owns its rows and is cleared and refilled as a whole. */
class PMList final : public juce::Component,
                     public PMListItemDelegate
{
public:
    static constexpr int rowHeight = 24;

    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void listItemClicked (int listId, int key) = 0;
        virtual void listItemButtonClicked (int listId, int key) = 0;
    };

    /** One row: a name, a key, a mark and perhaps a trash-can button. With the keyboard focus,
        Return or Space opens it as a click does, and the up and down arrows move to the
        neighbouring row; a row the keyboard reaches is scrolled into view. */
    class Item final : public juce::Component,
                       public PMSimpleButton::Delegate
    {
    public:
        Item (const juce::String& name, int key, bool hasButton, bool selected, PMListItemDelegate* owner);

        void mouseDown (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        bool keyPressed (const juce::KeyPress&) override;
        void focusGained (FocusChangeType) override;
        void focusLost (FocusChangeType) override;
        void paint (juce::Graphics&) override;
        void resized() override;
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

        /** What a click on the row does: opens it unless it is the marked one. */
        void open();

        void simpleButtonClicked (PMSimpleButton*) override;

        /** Sets the mark, repainting only when it changed. */
        void setSelected (bool shouldBeSelected);

        /** Scrolls the list's viewport as little as brings the whole row into view. */
        void scrollIntoView();

        juce::Font font;
        int downParentY = 0;
        bool pressed = false;
        PMListItemDelegate* owner;
        PMSimpleButton deleteButton;
        juce::String name;
        int key;
        bool hasButton;
        bool selected;

    private:
        int parentY() const;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Item)
    };

    PMList (Delegate* delegate, int listId);
    ~PMList() override;

    void addItem (const juce::String& name, int key, bool hasButton, bool selected);
    void clearItems();

    /** The rows in display order. */
    const juce::OwnedArray<Item>& getItems() const noexcept { return items; }

    /** Marks every row whose key equals key and unmarks the others. */
    void selectOnly (int key);

    void itemClicked (int key) override;
    void itemButtonClicked (int key) override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Font font;
    int listId;
    Delegate* delegate;

private:
    static constexpr int noKey = -1;

    juce::OwnedArray<Item> items;
    int keyToRefocus = noKey;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMList)
};
