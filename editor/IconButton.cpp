/*
 * Mouse, key and accessibility presses all end in press(), which calls onClick only while the
 * button is available. The pressed flag links mouseDown to mouseUp and sets the dimming in paint.
 * setAvailable clears that flag, so a press held when the button becomes unavailable never
 * completes. The artwork is reloaded whenever the name or scale changes, and the focus mark is
 * painted over it.
 */
#include "editor/IconButton.h"
#include "viewcommon/BrowserAccessibility.h"
#include "viewcommon/EditorDisplayScale.h"
#include "viewcommon/FocusMark.h"

#include <utility>

IconButton::IconButton()
{
    setWantsKeyboardFocus (true);
}

void IconButton::setImageName (const char* baseName)
{
    // This compares pointers, so only the same pointer skips the reload.
    if (imageName == baseName)
        return;

    imageName = baseName;
    // Reloads the new artwork at the scale already stored.
    setArtworkScale (artworkScale);
}

void IconButton::setArtworkScale (float newScale)
{
    artworkScale = newScale;
    // With no name set, the image stays empty and paint draws only the focus mark.
    image = imageName != nullptr ? loadEditorImage (imageName, artworkScale) : juce::Image();
    repaint();
}

void IconButton::setAvailable (bool shouldBeAvailable)
{
    if (available == shouldBeAvailable)
        return;

    available = shouldBeAvailable;
    // Drops a press that was held while the button became unavailable, so its release cannot
    // click.
    pressed = pressed && available;
    repaint();
}

void IconButton::paint (juce::Graphics& g)
{
    if (image.isValid())
    {
        // Unavailable takes precedence over pressed.
        g.setOpacity (! available ? 0.35f : pressed ? 0.7f : 1.0f);
        g.drawImage (image, getLocalBounds().toFloat());
    }

    FocusMark::paintIfShown (*this, g, getLocalBounds().toFloat());
}

void IconButton::mouseDown (const juce::MouseEvent&)
{
    // A press on an unavailable button leaves pressed false, so its release never clicks.
    pressed = available;
    repaint();
}

void IconButton::mouseUp (const juce::MouseEvent& e)
{
    // A release counts as a click only inside the button that took the press.
    if (std::exchange (pressed, false) && getLocalBounds().toFloat().contains (e.position))
        press();

    // Repaints with pressed cleared, so full opacity returns.
    repaint();
}

bool IconButton::keyPressed (const juce::KeyPress& key)
{
    // After a click, Space and Return stay the host's.
    if (! isPressKey (key) || ! FocusMark::wasPlacedByKeyboard (*this))
        return false;

    FocusMark::keyPressed (*this);
    press();
    return true;
}

void IconButton::focusGained (FocusChangeType cause)
{
    FocusMark::focusGained (*this, cause);
}

void IconButton::focusLost (FocusChangeType)
{
    FocusMark::focusLost (*this);
}

std::unique_ptr<juce::AccessibilityHandler> IconButton::createAccessibilityHandler()
{
    // The screen reader's press also goes through press(), so the availability rule still holds.
    return std::make_unique<PressableAccessibilityHandler> (*this, juce::AccessibilityRole::button, [this] { press(); }, valueText);
}

void IconButton::press()
{
    if (available && onClick != nullptr)
        onClick();
}
