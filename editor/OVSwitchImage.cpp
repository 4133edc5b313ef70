/*
 * A switch drawn from two images whose value flips between 0 and 1. A mouse click opens a gesture
 * on press and closes it on release, and it flips only when the release lands inside the bounds.
 * Keys and accessibility actions flip through changeValueAsOneGesture instead. paint picks the
 * image from isOn and draws the focus mark over it.
 */
#include "editor/OVSwitchImage.h"
#include "editor/ControlAccessibility.h"
#include "viewcommon/EditorDisplayScale.h"
#include "viewcommon/FocusMark.h"

void OVSwitchImage::setImages (const char* onName, const char* offName)
{
    onImageName = onName;
    offImageName = offName;
    // Loads both images at the editor's current display scale.
    setArtworkScale (getEditorDisplayScale());
}

void OVSwitchImage::setArtworkScale (float artworkScale)
{
    onImage = loadEditorImage (onImageName, artworkScale);
    offImage = loadEditorImage (offImageName, artworkScale);
    repaint();
}

void OVSwitchImage::mouseEnter (const juce::MouseEvent&)
{
    callback->controlEntered (this, parameterIndex);
}

void OVSwitchImage::mouseExit (const juce::MouseEvent&)
{
    callback->controlExited (this, parameterIndex);
}

void OVSwitchImage::mouseDown (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    callback->beginGesture (this, parameterIndex);
}

void OVSwitchImage::mouseUp (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    // Integer bounds check: with a width of 40, x from 0 to 39 counts and 40 does not.
    if (e.x >= 0 && e.x < getWidth() && e.y >= 0 && e.y < getHeight())
    {
        // The value is toggled: on becomes 0 and off becomes 1.
        const auto newValue = isOn() ? 0.0f : 1.0f;
        // Sets the shown value before telling the callback, so the repaint shows the new image.
        setValue (newValue);
        callback->controlValueChanged (this, parameterIndex, newValue);
    }

    // The gesture opened on mouse-down is closed even when the flip was cancelled.
    callback->endGesture (this, parameterIndex);
}

void OVSwitchImage::flip()
{
    changeValueAsOneGesture (isOn() ? 0.0f : 1.0f);
}

bool OVSwitchImage::stepFromKey (const juce::KeyPress& key)
{
    // Other keys return false and are left for other handlers.
    if (! key.isKeyCode (juce::KeyPress::spaceKey) && ! key.isKeyCode (juce::KeyPress::returnKey))
        return false;

    flip();
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> OVSwitchImage::createAccessibilityHandler()
{
    const auto flipIt = [this] { flip(); };
    // A step of 1.0 covers the whole range; press and toggle both flip the switch.
    return std::make_unique<ControlAccessibilityHandler> (*this, juce::AccessibilityRole::toggleButton, 1.0,
                                                          juce::AccessibilityActions()
                                                              .addAction (juce::AccessibilityActionType::press, flipIt)
                                                              .addAction (juce::AccessibilityActionType::toggle, flipIt));
}

void OVSwitchImage::paint (juce::Graphics& g)
{
    const auto& image = isOn() ? onImage : offImage;

    // Without artwork, only the focus mark is drawn.
    if (image.isValid())
        g.drawImage (image, getLocalBounds().toFloat());

    FocusMark::paintIfShown (*this, g, getLocalBounds().toFloat());
}
