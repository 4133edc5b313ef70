/*
 * Draws and drives the three-position filter switch. The stored value, the mouse and the keys all
 * resolve to an index from 0 to 2, mapped to and from values through ParameterRules, so the
 * picture matches what the filter stage does. A press records the button under the pointer and
 * opens a host gesture. The release commits only when it lands on that same button and that button
 * is not already selected, and it always ends the gesture. setArtworkScale reloads every image at
 * a given scale, so setImages must run before any artwork can be painted.
 */
#include "editor/ThreeSwitch.h"
#include "editor/ControlAccessibility.h"
#include "viewcommon/EditorDisplayScale.h"
#include "viewcommon/FocusMark.h"
#include "params/ParameterRules.h"

void ThreeSwitch::setImages (const char* labelName)
{
    labelImageName = labelName;
    // Loads the artwork straight away at the editor's current display scale.
    setArtworkScale (getEditorDisplayScale());
}

void ThreeSwitch::setArtworkScale (float artworkScale)
{
    // The label name is kept and reloaded on every rescale, which is why it has to outlive the
    // switch.
    labelImage = loadEditorImage (labelImageName, artworkScale);

    for (int i = 0; i < 3; ++i)
    {
        // Button i uses the images built from this stem: filter_btn2_on and filter_btn2_off for
        // the middle button, for example.
        const auto stem = "filter_btn" + juce::String (i + 1);
        onImages[(size_t) i] = loadEditorImage ((stem + "_on").toRawUTF8(), artworkScale);
        offImages[(size_t) i] = loadEditorImage ((stem + "_off").toRawUTF8(), artworkScale);
    }

    repaint();
}

void ThreeSwitch::setValue (float newValue, bool repaintNow)
{
    value = newValue;
    // The raw value is kept and the index is derived from it, so 0.4 selects the middle button.
    selectedIndex = indexForValue (newValue);

    if (repaintNow)
        repaint();
}

// The switch shows exactly the position the filter stage hears.
int ThreeSwitch::indexForValue (float v) noexcept
{
    // The cast relies on the enum order off, mild, strong, which gives 0, 1 and 2.
    return (int) ParameterRules::filterPosition (v);
}

float ThreeSwitch::valueForIndex (int index) noexcept
{
    // An index out of range is clamped to an end, so 3 gives the strong value of 1.0.
    return ParameterRules::valueForFilterPosition ((ParameterRules::FilterPosition) juce::jlimit (0, 2, index));
}

int ThreeSwitch::findButtonAt (juce::Point<float> p) const noexcept
{
    int found = -1;

    for (int i = 0; i < 3; ++i)
    {
        const auto& area = hitAreas[(size_t) i];

        // The gaps between the areas, such as x from 30 to 55, hit no button and give -1.
        if (p.x >= area.getX() && p.y >= area.getY() && p.x < area.getRight() && p.y < area.getBottom())
            found = i;
    }

    return found;
}

void ThreeSwitch::mouseDown (const juce::MouseEvent& e)
{
    pressedIndex = findButtonAt (e.getPosition().toFloat());
    repaint();
    // The gesture opens even on a press in a gap, so that mouseUp can always close it.
    callback->beginGesture (this, parameterIndex);
}

void ThreeSwitch::mouseUp (const juce::MouseEvent& e)
{
    const auto released = findButtonAt (e.getPosition().toFloat());

    if (released == pressedIndex && released != -1 && released != selectedIndex)
    {
        // Set here so the next paint shows the new button before the stored value comes back.
        selectedIndex = released;
        callback->controlValueChanged (this, parameterIndex, valueForIndex (released));
    }

    pressedIndex = -1;
    repaint();
    callback->endGesture (this, parameterIndex);
}

void ThreeSwitch::stepToNext()
{
    // Steps past the last position wrap around: from index 2, the next index is 0.
    changeValueAsOneGesture (valueForIndex ((selectedIndex + 1) % 3));
}

bool ThreeSwitch::stepFromKey (const juce::KeyPress& key)
{
    // Left and Right clamp at the ends, so Left at index 0 sends the value for 0 again.
    if (key.isKeyCode (juce::KeyPress::spaceKey) || key.isKeyCode (juce::KeyPress::returnKey))
        stepToNext();
    else if (key.isKeyCode (juce::KeyPress::leftKey))
        changeValueAsOneGesture (valueForIndex (juce::jmax (0, selectedIndex - 1)));
    else if (key.isKeyCode (juce::KeyPress::rightKey))
        changeValueAsOneGesture (valueForIndex (juce::jmin (2, selectedIndex + 1)));
    else
        return false;

    return true;
}

std::unique_ptr<juce::AccessibilityHandler> ThreeSwitch::createAccessibilityHandler()
{
    return std::make_unique<ControlAccessibilityHandler> (*this, juce::AccessibilityRole::slider, 0.5,
                                                          juce::AccessibilityActions().addAction (
                                                              juce::AccessibilityActionType::press, [this] { stepToNext(); }));
}

void ThreeSwitch::paint (juce::Graphics& g)
{
    for (int i = 0; i < 3; ++i)
    {
        const auto& area = hitAreas[(size_t) i];
        const auto pressed = pressedIndex == i;
        const auto selected = selectedIndex == i;

        if (pressed || selected)
        {
            // A held button that is not selected shows its on image at half opacity; the selected
            // button shows it fully.
            g.setOpacity (pressed && ! selected ? 0.5f : 1.0f);

            if (onImages[(size_t) i].isValid())
                g.drawImage (onImages[(size_t) i], area);

            // The opacity is reset so that the next images draw fully opaque.
            g.setOpacity (1.0f);
        }
        else if (offImages[(size_t) i].isValid())
        {
            g.drawImage (offImages[(size_t) i], area);
        }
    }

    if (labelImage.isValid())
        g.drawImage (labelImage, juce::Rectangle<float> ((float) getWidth() / 2.0f - 46.0f, (float) getHeight() - 16.0f, 92.0f, 13.0f));

    FocusMark::paintIfShown (*this, g, getLocalBounds().toFloat());
}
