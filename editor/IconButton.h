#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** One of the small buttons beside the preset name (undo, redo, A/B, copy): an image of the
    artwork, dimmed while it has nothing to do or is held down. A click released inside it,
    or Space or Return where the keyboard put the focus, presses it; a screen reader hears a
    button with its title and, where it has one, its value ("A"). Message thread only. */
class IconButton final : public juce::Component
{
public:
    IconButton();

    /** The artwork's base name; loaded for the scale last given to setArtworkScale. */
    void setImageName (const char* baseName);
    void setArtworkScale (float artworkScale);

    /** Shown dimmed and ignoring presses while there is nothing to do (no step to undo); it
        stays in the Tab order, so the order never changes under the user. */
    void setAvailable (bool shouldBeAvailable);
    bool isAvailable() const noexcept { return available; }

    std::function<void()> onClick;
    /** What a screen reader reads as the button's value; none when not set (before the
        button is first shown). */
    std::function<juce::String()> valueText;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    void press();

    const char* imageName = nullptr;
    float artworkScale = 1.0f;
    juce::Image image;
    bool available = true, pressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};
