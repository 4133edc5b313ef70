/*
 * Runs the zoom drop-down. init wires the rows, plate and button, marks the row for the stored
 * level and puts the button on the parent. open lays the plate over the whole parent with the list
 * above it and moves the keyboard onto the current row. A pick runs select, which stores the
 * percentage, closes the list, then marks the row and applies the scale on every zoom in
 * openZooms. Each instance joins that shared registry in its constructor and leaves it in its
 * destructor. A click on the plate, or Escape, closes the list without a change.
 */
#include "editor/OVWindowZoom.h"
#include "editor/EditorLayout.h"
#include "viewcommon/FocusMark.h"
#include "viewcommon/ImageResources.h"
#include "presets/OVGlobalSettings.h"
#include "viewcommon/BrowserAccessibility.h"

#include <algorithm>
#include <cmath>

namespace
{
// A release counts as a click only inside the component that took the press.
bool releasedInside (const juce::Component& c, const juce::MouseEvent& e)
{
    // The float bounds are half-open, so a release exactly on the right or bottom edge counts as
    // outside.
    return c.getLocalBounds().toFloat().contains (e.position);
}

int rowForScale (float scale)
{
    // Rounding to whole percent lets a stored scale match a level: 1.5 gives 150, found at row 3;
    // 1.1 gives 110, not found, so row 1 is marked.
    const auto percent = (int) std::lround (scale * 100.0f);
    const auto& levels = OVWindowZoom::percentages;
    const auto found = std::find (levels.begin(), levels.end(), percent);

    // A level written by hand (say 110) is applied as it is, but no row claims it.
    return found != levels.end() ? (int) std::distance (levels.begin(), found) : OVWindowZoom::hundredPercentRow;
}
} // namespace

//==============================================================================
void OVWindowZoom::Plate::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x00000000));
}

void OVWindowZoom::Plate::mouseDown (const juce::MouseEvent&)
{
    // Closes on the press rather than the release, so any click outside the list shuts it at once.
    if (onClick != nullptr)
        onClick();
}

//==============================================================================
OVWindowZoom::ListItem::ListItem()
{
    setWantsKeyboardFocus (true);
}

void OVWindowZoom::ListItem::paint (juce::Graphics& g)
{
    // The level in force and a row being held down share the same highlighted fill.
    g.fillAll (juce::Colour (current || pressed ? 0xff555555 : 0xff000000));
    g.setColour (juce::Colour (0xffffffff));
    g.drawText (label, getLocalBounds(), juce::Justification::centred, true);
    FocusMark::paintIfShown (*this, g, getLocalBounds().toFloat());
}

void OVWindowZoom::ListItem::mouseDown (const juce::MouseEvent&)
{
    // The level in force takes no press, so it never shows a held state, and pick ignores it
    // anyway.
    if (current)
        return;

    pressed = true;
    repaint();
}

void OVWindowZoom::ListItem::mouseUp (const juce::MouseEvent& e)
{
    // Cleared before pick, because pick can close the list and the row must not stay drawn as held
    // when it reopens.
    pressed = false;

    if (releasedInside (*this, e))
        pick();

    repaint();
}

void OVWindowZoom::ListItem::pick()
{
    if (! current && onSelect != nullptr)
        onSelect (index);
}

bool OVWindowZoom::ListItem::keyPressed (const juce::KeyPress& key)
{
    FocusMark::keyPressed (*this);

    // Up and Down go to focusNeighbourRow; returning false hands the key to the list, where Escape
    // closes it.
    if (isPressKey (key))
        pick();
    else if (! focusNeighbourRow (*this, key))
        return false;

    return true;
}

void OVWindowZoom::ListItem::focusGained (FocusChangeType cause)
{
    FocusMark::focusGained (*this, cause);
}

void OVWindowZoom::ListItem::focusLost (FocusChangeType)
{
    FocusMark::focusLost (*this);
}

std::unique_ptr<juce::AccessibilityHandler> OVWindowZoom::ListItem::createAccessibilityHandler()
{
    // A screen-reader press runs the same pick as a click, and the selected state follows current,
    // so only the level in force reads as selected.
    return std::make_unique<PressableAccessibilityHandler> (
        *this, juce::AccessibilityRole::listItem, [this] { pick(); }, nullptr, [this] { return current; });
}

//==============================================================================
OVWindowZoom::ZoomBtn::ZoomBtn()
    : pressedIcon (loadZoomPressedIcon()), normalIcon (loadZoomNormalIcon())
{
    setComponentID ("zoomButton");
    setTitle ("Zoom");
    setWantsKeyboardFocus (true);
}

void OVWindowZoom::ZoomBtn::paint (juce::Graphics& g)
{
    const auto& icon = pressed ? pressedIcon : normalIcon;

    // An icon that failed to load draws nothing, which leaves only the focus mark.
    if (icon.isValid())
        g.drawImage (icon, getLocalBounds().toFloat());

    FocusMark::paintIfShown (*this, g, getLocalBounds().toFloat());
}

void OVWindowZoom::ZoomBtn::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void OVWindowZoom::ZoomBtn::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;

    if (releasedInside (*this, e) && onClick != nullptr)
        onClick();

    repaint();
}

bool OVWindowZoom::ZoomBtn::keyPressed (const juce::KeyPress& key)
{
    // After a click, Space and Return stay the host's.
    if (! isPressKey (key) || onClick == nullptr || ! FocusMark::wasPlacedByKeyboard (*this))
        return false;

    // Reported only once the key is taken, so keys passed on to the host are not counted.
    FocusMark::keyPressed (*this);

    onClick();
    return true;
}

void OVWindowZoom::ZoomBtn::focusGained (FocusChangeType cause)
{
    FocusMark::focusGained (*this, cause);
}

void OVWindowZoom::ZoomBtn::focusLost (FocusChangeType)
{
    FocusMark::focusLost (*this);
}

std::unique_ptr<juce::AccessibilityHandler> OVWindowZoom::ZoomBtn::createAccessibilityHandler()
{
    return std::make_unique<PressableAccessibilityHandler> (
        *this, juce::AccessibilityRole::button,
        [this]
        {
            // A press before init has wired onClick does nothing, as with the mouse.
            if (onClick != nullptr)
                onClick();
        },
        [this] { return levelText; });
}

//==============================================================================
OVWindowZoom::OVWindowZoom()
{
    setComponentID ("windowZoom");
    plate.setComponentID ("zoomPlate");

    // While open, Tab goes round the rows only.
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    // Registered at construction rather than on open, so a pick reaches every window's zoom
    // whether or not its list is showing.
    openZooms().add (this);
}

OVWindowZoom::~OVWindowZoom()
{
    // Leaving the registry here keeps select from reaching a deleted zoom.
    openZooms().removeFirstMatchingValue (this);
}

juce::Array<OVWindowZoom*>& OVWindowZoom::openZooms()
{
    // Message thread only, as every window is.
    static juce::Array<OVWindowZoom*> zooms;
    return zooms;
}

void OVWindowZoom::init (juce::Component* parentToUse, OVGlobalSettings* settingsToUse)
{
    parent = parentToUse;
    settings = settingsToUse;

    plate.onClick = [this] { close(); };
    zoomButton.onClick = [this] { open(); };

    for (int i = 0; i < numLevels; ++i)
    {
        auto& item = items[(size_t) i];
        item.label = labels[(size_t) i];
        item.setTitle (item.label);
        item.index = i;
        item.current = false;
        item.onSelect = [this] (int row) { select (row); };
        // The rows are children of this list, so they appear only while open has put the list on
        // the parent.
        addAndMakeVisible (item);
    }

    // Without settings, or with nothing stored, this keeps the default scale of 1.0.
    const auto stored = readZoomSetting();
    markRow (rowForScale (stored));
    currentScale = stored;
    // The button text shows the exact stored level, so a hand-written 110 reads "110%" even though
    // row 1 is marked.
    zoomButton.levelText = juce::String (juce::roundToInt (stored * 100.0f)) + "%";

    // Only the button joins the parent now; the plate and the list join it in open.
    if (parent != nullptr)
        parent->addAndMakeVisible (zoomButton);
}

float OVWindowZoom::readZoomSetting() const
{
    if (settings == nullptr)
        return currentScale;

    return settings->readZoomScale().value_or (currentScale);
}

void OVWindowZoom::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

static_assert (EditorLayout::zoomLevels == OVWindowZoom::numLevels, "the list's place has room for every level");

void OVWindowZoom::resized()
{
    const auto rowHeight = (int) EditorLayout::zoomRowHeight;

    // The rows stack in percentage order, row i starting i row heights down.
    for (int i = 0; i < numLevels; ++i)
        items[(size_t) i].setBounds (0, rowHeight * i, getWidth(), rowHeight);
}

bool OVWindowZoom::keyPressed (const juce::KeyPress& key)
{
    if (! key.isKeyCode (juce::KeyPress::escapeKey))
        return false;

    close();
    return true;
}

//==============================================================================
void OVWindowZoom::open()
{
    // Before init has given a parent, there is nothing to show the list on.
    if (parent == nullptr)
        return;

    // Plate first, then the list: both above everything, the list on top.
    plate.setBounds (parent->getLocalBounds());
    parent->addAndMakeVisible (plate);
    parent->addAndMakeVisible (this);

    // The keyboard moves into the list, onto the level in force.
    for (auto& item : items)
        if (item.current)
            FocusMark::moveTo (item);
}

void OVWindowZoom::close()
{
    if (parent == nullptr)
        return;

    // A click on the plate has already taken the focus; a key or a pick gives it back to the button.
    const auto keyboardWasHere = hasKeyboardFocus (true);

    // Taking the list off the parent is what makes isOpen false.
    parent->removeChildComponent (&plate);
    parent->removeChildComponent (this);

    if (keyboardWasHere)
        FocusMark::moveTo (zoomButton);
}

void OVWindowZoom::select (int row)
{
    markRow (row);

    // Row 3, for example, gives 150 and a scale of 1.5.
    const auto percent = percentages[(size_t) row];
    const auto scale = (float) percent * 0.01f;

    if (settings != nullptr)
        settings->writeZoomPercent (percent);

    // Closing before the rescale returns the keyboard to the button while the window is still at
    // its old size.
    close();

    // Every open window follows, this one too; a window may close while another rescales.
    juce::Array<juce::Component::SafePointer<OVWindowZoom>> everyZoom;

    for (auto* zoom : openZooms())
        everyZoom.add (zoom);

    // A zoom deleted by an earlier onScaleChanged reads null here and is skipped.
    for (auto& zoom : everyZoom)
    {
        if (zoom != nullptr)
        {
            zoom->markRow (row);
            zoom->applyScale (scale);
        }
    }
}

void OVWindowZoom::applyScale (float scale)
{
    currentScale = scale;
    zoomButton.levelText = juce::String (juce::roundToInt (scale * 100.0f)) + "%";

    // The actual resizing happens in this callback; this class only tracks the level.
    if (onScaleChanged != nullptr)
        onScaleChanged (scale);
}

void OVWindowZoom::markRow (int row)
{
    for (auto& item : items)
    {
        // Every other row is cleared, so at most one row is current at a time.
        item.current = item.index == row;
        item.repaint();
    }
}
