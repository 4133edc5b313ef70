/*
 * Draws the current preset's name over an optional stretched background, with a dot when the
 * values differ from the preset's. A mouse release inside the button, Space or Return, or an
 * accessibility press asks the delegate to open the browser. When the style asks for image
 * buttons, the arrow buttons become children and their clicks go to previousClicked and
 * nextClicked. The style's values are copied into members once, at construction.
 */
#include "presetui/PMRevealButton.h"
#include "viewcommon/FocusMark.h"
#include "viewcommon/BrowserAccessibility.h"

PMRevealButton::PMRevealButton (const PresetButtonStyle& style, Delegate* d)
    : font (style.font),
      fontHeight (style.fontHeight),
      backgroundImage (style.backgroundImage),
      textColour (style.textColour),
      dimTextColour (style.dimTextColour),
      previousNormalImage (style.previousNormalImage),
      previousDownImage (style.previousDownImage),
      previousDisabledImage (style.previousDisabledImage),
      nextNormalImage (style.nextNormalImage),
      nextDownImage (style.nextDownImage),
      nextDisabledImage (style.nextDisabledImage),
      arrowImageSize (style.arrowImageSize),
      useImageButtons (style.useImageButtons),
      delegate (d)
{
    // Until a preset is assigned, the name is drawn in the dim colour.
    preset.name = "Unknown";
    preset.valid = false;

    // Without image buttons, the arrows are never added as children, but resized still gives them
    // bounds.
    if (useImageButtons)
    {
        previousButton.setImages (previousNormalImage, previousDownImage, previousDisabledImage, arrowImageSize);
        nextButton.setImages (nextNormalImage, nextDownImage, nextDisabledImage, arrowImageSize);
        previousButton.setTitle ("Previous preset");
        nextButton.setTitle ("Next preset");
        previousButton.delegate = this;
        nextButton.delegate = this;
        addAndMakeVisible (previousButton);
        addAndMakeVisible (nextButton);
    }

    // The style's height replaces whatever height the style's font carried.
    font.setHeight (fontHeight);
    setTitle ("Preset");
    setWantsKeyboardFocus (true);
}

void PMRevealButton::setModified (bool shouldShowModified)
{
    if (modified == shouldShowModified)
        return;

    modified = shouldShowModified;
    repaint();
}

juce::Rectangle<float> PMRevealButton::getModifiedMarkArea() const
{
    // Just after the centred name, clipped to the button like the name.
    constexpr float diameter = 5.0f, gap = 5.0f;
    // A button 200 wide showing a name 60 wide puts the dot at x 135. A name wider than the button
    // counts as 200, giving 205, which is capped at 193 so the dot stays inside.
    const auto nameWidth = juce::jmin ((float) getWidth(), font.getStringWidthFloat (preset.name));
    const auto x = juce::jmin ((float) getWidth() / 2.0f + nameWidth / 2.0f + gap, (float) getWidth() - diameter - 2.0f);
    return { x, (float) getHeight() / 2.0f - diameter / 2.0f, diameter, diameter };
}

void PMRevealButton::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // Each arrow is a square as tall as the button, placed at its own end.
    previousButton.setBounds (0, 0, h, h);
    nextButton.setBounds (w - h, 0, h, h);
}

void PMRevealButton::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    auto colour = preset.valid ? textColour : dimTextColour;

    // A pressed button keeps its valid or dim colour, drawn at 70 percent alpha.
    if (pressed)
        colour = colour.withAlpha (0.7f);

    g.setColour (colour);
    g.setFont (font);
    g.drawText (preset.name, getLocalBounds(), justification, true);

    if (modified)
    {
        g.setColour (FocusMark::colour);
        g.fillEllipse (getModifiedMarkArea());
    }

    FocusMark::paintIfShown (*this, g, getLocalBounds().toFloat());
}

void PMRevealButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void PMRevealButton::mouseUp (const juce::MouseEvent& e)
{
    if (! pressed)
        return;

    pressed = false;

    // A release outside the bounds cancels the press without opening the browser.
    if (e.x >= 0 && e.y >= 0 && e.x < getWidth() && e.y < getHeight() && delegate != nullptr)
        delegate->revealClicked();

    repaint();
}

bool PMRevealButton::keyPressed (const juce::KeyPress& key)
{
    FocusMark::keyPressed (*this);

    // Keys other than the press keys, or any key when there is no delegate, return false so the
    // parent can handle them.
    if (! isPressKey (key) || delegate == nullptr)
        return false;

    delegate->revealClicked();
    return true;
}

void PMRevealButton::focusGained (FocusChangeType cause)
{
    FocusMark::focusGained (*this, cause);
}

void PMRevealButton::focusLost (FocusChangeType)
{
    FocusMark::focusLost (*this);
}

std::unique_ptr<juce::AccessibilityHandler> PMRevealButton::createAccessibilityHandler()
{
    return std::make_unique<PressableAccessibilityHandler> (
        *this, juce::AccessibilityRole::button,
        [this]
        {
            if (delegate != nullptr)
                delegate->revealClicked();
        },
        [this] { return modified ? preset.name + " (modified)" : preset.name; });
}

void PMRevealButton::simpleButtonClicked (PMSimpleButton* button)
{
    if (delegate == nullptr)
        return;

    if (button == &previousButton)
        delegate->previousClicked();
    else if (button == &nextButton)
        delegate->nextClicked();
}
