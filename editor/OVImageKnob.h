#pragma once

#include "editor/EComponent.h"

/** Rotary knob drawn from a fixed background artwork and a cap image turned through 270
    degrees with the value. Dragging is relative: up raises the value. With the keyboard focus,
    the arrow keys step it (Shift for fine steps), Page Up and Down step it coarsely, and Home
    and End take it to its ends. */
class OVImageKnob final : public EComponent,
                          private juce::Timer
{
public:
    OVImageKnob() = default;
    ~OVImageKnob() override = default;

    /** Loads the cap and (when backgroundImageName is not null) the background artwork; the
        names must outlive the knob (string literals). */
    void initialise (int index, const char* knobImageName, const char* backgroundImageName, OVUICallback* newCallback);

    void setArtworkScale (float artworkScale) override;

    /** Holds still while the mouse is down, so the user's drag is not overridden. */
    void refreshFromParameter (bool notify) override;

    /** The cap sits 16 px above the pivot instead of 10 px. */
    void setRaisedPivot (bool shouldBeRaised) { raisedPivot = shouldBeRaised; }
    bool hasRaisedPivot() const noexcept { return raisedPivot; }

    /** A disabled knob (its parameter follows a link) ignores press and drag and is drawn
        at half opacity; double-click and wheel still reach it. */
    void setDisabled (bool shouldBeDisabled) { disabled = shouldBeDisabled; }
    bool isDisabled() const noexcept { return disabled; }

    bool isMouseHeld() const noexcept { return mouseIsDown; }

    /** A burst of wheel events is one gesture: it begins with the first and ends after a quiet
        spell of this length, or at once when another action or the window's closing comes. */
    static constexpr int wheelQuietMilliseconds = 250;
    void endPendingGesture() override;

    juce::Point<float> getHitCentre() const noexcept { return { centreX, centreY }; }
    float getHitRadius() const noexcept { return radius; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Normalised steps of the arrow keys, the arrow keys with Shift, and the page keys. */
    static constexpr float keyStep = 0.01f;
    static constexpr float fineKeyStep = 0.001f;
    static constexpr float pageKeyStep = 0.1f;

    bool acceptsUserChanges() const override { return isInteractive(); }
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** Rotation of the cap for a value: -135 degrees at 0, +135 degrees at 1. */
    static float angleForValue (float value) noexcept;

private:
    bool stepFromKey (const juce::KeyPress&) override;
    void timerCallback() override { endPendingGesture(); }
    bool isInteractive() const;
    void updateHitCircle();

    bool mouseIsDown = false;
    bool inWheelGesture = false;
    bool raisedPivot = false;
    bool disabled = false;
    juce::Image backgroundImage;
    bool hasBackground = false;
    juce::Image knobImage;
    const char* knobImageName = nullptr;
    const char* backgroundImageName = nullptr;
    // Images are drawn at their pixel size divided by this, so 2x artwork lands on 1x geometry.
    float imageDensity = 1.0f;
    int lastMouseY = 0;
    float centreX = 0.0f, centreY = 0.0f, radius = 0.0f;
    float backgroundTop = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OVImageKnob)
};
