#include "editor/OVSwitchImage.h"
#include "editor/EditorDisplayScale.h"

void OVSwitchImage::setImages (const char* onImageName, const char* offImageName)
{
    onImage = loadEditorImage (onImageName);
    offImage = loadEditorImage (offImageName);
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

    if (e.x >= 0 && e.x < getWidth() && e.y >= 0 && e.y < getHeight())
    {
        const auto newValue = isOn() ? 0.0f : 1.0f;
        setValue (newValue);
        callback->controlValueChanged (this, parameterIndex, newValue);
    }

    // The gesture opened on mouse-down is closed even when the flip was cancelled.
    callback->endGesture (this, parameterIndex);
}

void OVSwitchImage::paint (juce::Graphics& g)
{
    const auto& image = isOn() ? onImage : offImage;

    if (image.isValid())
        g.drawImage (image, getLocalBounds().toFloat());
}
