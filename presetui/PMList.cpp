#include "presetui/PMList.h"
#include "viewcommon/FocusMark.h"
#include "viewcommon/BrowserAccessibility.h"
#include "viewcommon/BrowserFonts.h"

#include <cstdlib>

PMList::Item::Item (const juce::String& itemName, int itemKey, bool withButton, bool isSelected, PMListItemDelegate* o)
    : owner (o), name (itemName), key (itemKey), hasButton (withButton), selected (isSelected)
{
    setTitle (name);
    setWantsKeyboardFocus (true);
}

int PMList::Item::parentY() const
{
    auto* parent = getParentComponent();
    return parent != nullptr ? parent->getY() : 0;
}

void PMList::Item::setSelected (bool shouldBeSelected)
{
    if (selected == shouldBeSelected)
        return;

    selected = shouldBeSelected;
    repaint();
}

void PMList::Item::resized()
{
    if (hasButton)
        deleteButton.setBounds (getWidth() - 20, 0, 20, getHeight());
}

void PMList::Item::paint (juce::Graphics& g)
{
    if (selected)
        g.fillAll (juce::Colour (0xff555555));

    g.setColour (juce::Colour (0xffffffff));
    g.setFont (font);
    g.drawText (name, juce::Rectangle<int> (5, 0, getWidth() - 5, getHeight()),
                juce::Justification::centredLeft, true);

    FocusMark::paintIfShown (*this, g, getLocalBounds().toFloat());
}

void PMList::Item::mouseDown (const juce::MouseEvent&)
{
    downParentY = parentY();
    pressed = true;
    repaint();
}

void PMList::Item::mouseUp (const juce::MouseEvent& e)
{
    if (! pressed)
        return;

    pressed = false;

    const auto inside = e.x >= 0 && e.y >= 0 && e.x < getWidth() && e.y < getHeight();

    // A press that scrolled the list is a scroll, not a choice.
    const auto scrolled = std::abs (parentY() - downParentY) > 1;

    // The click may rebuild the list this row belongs to.
    const SafePointer<Item> self (this);

    if (inside && ! scrolled)
        open();

    if (self != nullptr)
        repaint();
}

void PMList::Item::open()
{
    if (! selected && owner != nullptr)
        owner->itemClicked (key);
}

bool PMList::Item::keyPressed (const juce::KeyPress& press)
{
    FocusMark::keyPressed (*this);

    if (isPressKey (press))
        open();
    else if (! focusNeighbourRow (*this, press))
        return false;

    return true;
}

void PMList::Item::scrollIntoView()
{
    auto* viewport = findParentComponentOfClass<juce::Viewport>();

    if (viewport == nullptr)
        return;

    const auto visible = viewport->getViewArea();

    if (getY() < visible.getY())
        viewport->setViewPosition (visible.getX(), getY());
    else if (getBottom() > visible.getBottom())
        viewport->setViewPosition (visible.getX(), getBottom() - visible.getHeight());
}

void PMList::Item::focusGained (FocusChangeType cause)
{
    // A clicked row stays where it is under the pointer.
    if (cause != focusChangedByMouseClick)
        scrollIntoView();

    FocusMark::focusGained (*this, cause);
}

void PMList::Item::focusLost (FocusChangeType)
{
    FocusMark::focusLost (*this);
}

std::unique_ptr<juce::AccessibilityHandler> PMList::Item::createAccessibilityHandler()
{
    return std::make_unique<PressableAccessibilityHandler> (
        *this, juce::AccessibilityRole::listItem, [this] { open(); }, nullptr, [this] { return selected; });
}

void PMList::Item::simpleButtonClicked (PMSimpleButton*)
{
    if (owner != nullptr)
        owner->itemButtonClicked (key);
}

//==============================================================================
PMList::PMList (Delegate* d, int id)
    : font (BrowserFonts::overpassSemiBold()), listId (id), delegate (d)
{
}

PMList::~PMList()
{
    clearItems();
}

void PMList::addItem (const juce::String& name, int key, bool hasButton, bool selected)
{
    auto* item = items.add (std::make_unique<Item> (name, key, hasButton, selected, this));

    font.setHeight (13.0f);
    item->font = font;

    if (hasButton)
    {
        item->deleteButton.loadImages ("pm_trash", "Delete preset", { 18.0f, 18.0f });
        item->deleteButton.delegate = item;
        item->addAndMakeVisible (item->deleteButton);
    }

    addAndMakeVisible (item);

    // In its place before the keyboard returns to it, so the focus scrolls to where it shows.
    item->setBounds (0, (items.size() - 1) * rowHeight, getWidth(), rowHeight);

    if (key == keyToRefocus)
        FocusMark::moveTo (*item);
}

void PMList::clearItems()
{
    // A list refilled with the same rows (a preset loaded, the library rescanned) gives the
    // keyboard back to the row of the same key; until then no row holds it, so the removal
    // does not walk the focus through the dying rows.
    keyToRefocus = noKey;

    for (auto* item : items)
    {
        if (item->hasKeyboardFocus (true))
        {
            keyToRefocus = item->key;
            item->giveAwayKeyboardFocus();
        }
    }

    for (auto* item : items)
        removeChildComponent (item);

    items.clear();
}

void PMList::selectOnly (int key)
{
    for (auto* item : items)
        item->setSelected (item->key == key);
}

void PMList::itemClicked (int key)
{
    selectOnly (key);

    if (delegate != nullptr)
        delegate->listItemClicked (listId, key);
}

void PMList::itemButtonClicked (int key)
{
    if (delegate != nullptr)
        delegate->listItemButtonClicked (listId, key);
}

void PMList::resized()
{
    for (int i = 0; i < items.size(); ++i)
        items.getUnchecked (i)->setBounds (0, i * rowHeight, getWidth(), rowHeight);

    repaint();
}

void PMList::paint (juce::Graphics& g)
{
    if (! items.isEmpty())
        return;

    // A muted grey that still reads on the column's dark grey.
    g.setColour (juce::Colour (0xff999999));
    g.setFont (font);
    g.drawText ("[EMPTY]", getLocalBounds(), juce::Justification::centred, true);
}
