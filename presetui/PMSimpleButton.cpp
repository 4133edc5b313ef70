/*
 * Runs a push button from two flags, `enabled` and `down`. A press sets `down` and a release
 * inside the bounds calls press(). Keys and the accessibility action call press() directly.
 * press() is the single place that tells the delegate, and it checks `enabled` again. paint
 * chooses the image for the current state, or draws the text when there is no normal image, and
 * FocusMark draws the focus mark over either.
 */
#include "presetui/PMSimpleButton.h"
#include "viewcommon/EditorDisplayScale.h"
#include "viewcommon/FocusMark.h"
#include "viewcommon/BrowserAccessibility.h"

PMSimpleButton::PMSimpleButton()
{
    setWantsKeyboardFocus (true);
}

void PMSimpleButton::setImages (const juce::Image& normal, const juce::Image& pressed, const juce::Image& disabled,
                                juce::Point<float> size)
{
    normalImage = normal;
    downImage = pressed;
    disabledImage = disabled;
    imageSize = size;
}

void PMSimpleButton::loadImages (const juce::String& baseName, const juce::String& title, juce::Point<float> size,
                                 bool hasDisabledLook)
{
    setTitle (title);
    const auto normal = loadEditorImage (baseName.toRawUTF8());
    // Without its own disabled look, the disabled state shares the normal image, so paint still
    // finds a valid image.
    setImages (normal, loadEditorImage ((baseName + "_down").toRawUTF8()),
               hasDisabledLook ? loadEditorImage ((baseName + "_disabled").toRawUTF8()) : normal, size);
}

void PMSimpleButton::setEnabledFlag (bool shouldBeEnabled)
{
    if (enabled == shouldBeEnabled)
        return;

    enabled = shouldBeEnabled;
    // Taking the focus flag away with the enabled flag is what keeps a disabled button out of the
    // Tab order.
    setWantsKeyboardFocus (enabled);
    repaint();
}

void PMSimpleButton::mouseDown (const juce::MouseEvent&)
{
    if (! enabled)
        return;

    down = true;
    repaint();
}

void PMSimpleButton::mouseUp (const juce::MouseEvent& e)
{
    // A release without an enabled press before it, such as a press that started while the button
    // was disabled, is ignored.
    if (! enabled || ! down)
        return;

    down = false;

    // The click may delete the row or overlay the button belongs to.
    const SafePointer<PMSimpleButton> self (this);

    // The event is in the button's own coordinates: releasing outside the bounds cancels the
    // click.
    if (e.x >= 0 && e.y >= 0 && e.x < getWidth() && e.y < getHeight())
        press();

    if (self != nullptr)
        repaint();
}

void PMSimpleButton::press()
{
    // Checked again here because keyPressed and the accessibility action reach press() without
    // going through the mouse path.
    if (enabled && delegate != nullptr)
        delegate->simpleButtonClicked (this);
}

bool PMSimpleButton::keyPressed (const juce::KeyPress& key)
{
    // Every key is handed to FocusMark first, even keys the button then rejects.
    FocusMark::keyPressed (*this);

    // Keys that isPressKey rejects return false, so they pass on to the parent components.
    if (! isPressKey (key))
        return false;

    press();
    return true;
}

void PMSimpleButton::focusGained (FocusChangeType cause)
{
    FocusMark::focusGained (*this, cause);
}

void PMSimpleButton::focusLost (FocusChangeType)
{
    FocusMark::focusLost (*this);
}

std::unique_ptr<juce::AccessibilityHandler> PMSimpleButton::createAccessibilityHandler()
{
    // The screen reader's press action goes through press(), so the same enabled check applies.
    return std::make_unique<PressableAccessibilityHandler> (*this, juce::AccessibilityRole::button, [this] { press(); });
}

juce::Rectangle<float> PMSimpleButton::getImageArea() const
{
    // Example: a 40 x 30 button with a 20 x 10 image size draws at (10, 10, 20, 10); a zero in
    // either dimension draws over the whole bounds.
    if (imageSize.x > 0.0f && imageSize.y > 0.0f)
        return { (float) (getWidth() * 0.5 - imageSize.x * 0.5), (float) (getHeight() * 0.5 - imageSize.y * 0.5),
                 imageSize.x, imageSize.y };

    return getLocalBounds().toFloat();
}

void PMSimpleButton::paint (juce::Graphics& g)
{
    if (normalImage.isValid())
    {
        // Disabled takes precedence over down.
        const auto& image = ! enabled ? disabledImage : down ? downImage : normalImage;

        // A missing image of the state draws nothing at all.
        if (image.isValid())
            g.drawImage (image, getImageArea(), juce::RectanglePlacement::stretchToFit);

        FocusMark::paintIfShown (*this, g, getImageArea());
        return;
    }

    // Text fallback: black fill, with white text, or grey when disabled.
    g.fillAll (juce::Colour (0xff000000));
    g.setColour (enabled ? juce::Colour (0xffffffff) : juce::Colour (0xff808080));
    g.setFont (juce::Font (14.0f));
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
    FocusMark::paintIfShown (*this, g, getLocalBounds().toFloat());
}
