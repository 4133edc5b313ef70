#include "presetui/PMSimpleButton.h"
#include "editor/EditorDisplayScale.h"

void PMSimpleButton::setImages (const juce::Image& normal, const juce::Image& pressed, const juce::Image& disabled,
                                juce::Point<float> size)
{
    normalImage = normal;
    downImage = pressed;
    disabledImage = disabled;
    imageSize = size;
}

void PMSimpleButton::loadImages (const juce::String& baseName, juce::Point<float> size, bool hasDisabledLook)
{
    const auto normal = loadEditorImage (baseName.toRawUTF8());
    setImages (normal, loadEditorImage ((baseName + "_down").toRawUTF8()),
               hasDisabledLook ? loadEditorImage ((baseName + "_disabled").toRawUTF8()) : normal, size);
}

void PMSimpleButton::setEnabledFlag (bool shouldBeEnabled)
{
    if (enabled == shouldBeEnabled)
        return;

    enabled = shouldBeEnabled;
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
    if (! enabled || ! down)
        return;

    down = false;

    // The click may delete the row or overlay the button belongs to.
    const SafePointer<PMSimpleButton> self (this);

    if (e.x >= 0 && e.y >= 0 && e.x < getWidth() && e.y < getHeight() && delegate != nullptr)
        delegate->simpleButtonClicked (this);

    if (self != nullptr)
        repaint();
}

juce::Rectangle<float> PMSimpleButton::getImageArea() const
{
    if (imageSize.x > 0.0f && imageSize.y > 0.0f)
        return { (float) (getWidth() * 0.5 - imageSize.x * 0.5), (float) (getHeight() * 0.5 - imageSize.y * 0.5),
                 imageSize.x, imageSize.y };

    return getLocalBounds().toFloat();
}

void PMSimpleButton::paint (juce::Graphics& g)
{
    if (normalImage.isValid())
    {
        const auto& image = ! enabled ? disabledImage : down ? downImage : normalImage;

        // A missing image of the state draws nothing at all.
        if (image.isValid())
            g.drawImage (image, getImageArea(), juce::RectanglePlacement::stretchToFit);

        return;
    }

    g.fillAll (juce::Colour (0xff000000));
    g.setColour (enabled ? juce::Colour (0xffffffff) : juce::Colour (0xff808080));
    g.setFont (juce::Font (14.0f));
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}
