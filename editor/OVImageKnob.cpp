/*
 * Mouse, wheel, key and double-click input become normalised values sent through the callback,
 * each inside a beginGesture and endGesture pair. A wheel burst keeps its gesture open through the
 * timer. Every other action first calls endPendingGesture, so gestures never overlap. mouseIsDown
 * blocks both parameter refreshes and wheel input during a drag. updateHitCircle derives the
 * knob's circle from the component's size; hitTest, mouseDown and the background placement in
 * paint all use it.
 */
#include "editor/OVImageKnob.h"
#include "editor/ControlAccessibility.h"
#include "viewcommon/EditorDisplayScale.h"
#include "viewcommon/FocusMark.h"

#include <cmath>
#include <utility>

namespace
{
constexpr float dragSensitivity = 0.45f;
constexpr float fineFactor = 0.1f;
constexpr double wheelStep = 0.2;
constexpr double fineWheelStep = 0.02;
// Clicks up to this many pixels outside the knob's radius still hit it.
constexpr float extraHitRadius = 10.0f;
} // namespace

void OVImageKnob::initialise (int index, const char* knobName, const char* backgroundName, OVUICallback* newCallback)
{
    // Resets the flags, so a knob that is initialised again starts plain and enabled.
    raisedPivot = false;
    disabled = false;
    setParameterIndex (index);
    setCallback (newCallback);
    knobImageName = knobName;
    backgroundImageName = backgroundName;
    hasBackground = backgroundName != nullptr;
    // Loads the artwork at the editor's current display scale.
    setArtworkScale (getEditorDisplayScale());
}

void OVImageKnob::setArtworkScale (float artworkScale)
{
    knobImage = loadEditorImage (knobImageName, artworkScale);
    backgroundImage = hasBackground ? loadEditorImage (backgroundImageName, artworkScale) : juce::Image();
    // When the scale calls for high-density artwork, images are treated as 2x and halved when
    // drawn.
    imageDensity = needsHighDensityArtwork (artworkScale) ? 2.0f : 1.0f;
    repaint();
}

void OVImageKnob::refreshFromParameter (bool notify)
{
    // While dragging, the parameter's value does not overwrite the one the drag is setting.
    if (! mouseIsDown)
        EComponent::refreshFromParameter (notify);
}

bool OVImageKnob::isInteractive() const
{
    // Needs both the link flag clear and the component enabled.
    return ! disabled && isEnabled();
}

void OVImageKnob::mouseEnter (const juce::MouseEvent&)
{
    callback->controlEntered (this, parameterIndex);
    repaint();
}

void OVImageKnob::mouseExit (const juce::MouseEvent&)
{
    callback->controlExited (this, parameterIndex);
    repaint();
}

void OVImageKnob::mouseDown (const juce::MouseEvent& e)
{
    if (! isInteractive())
        return;

    // Closes any open wheel gesture before the drag opens its own.
    endPendingGesture();
    mouseIsDown = true;
    lastMouseY = juce::roundToInt (e.position.y);
    callback->beginGesture (this, parameterIndex);
    // The press reports the hit circle's centre, not the mouse position.
    callback->controlPressed (this, parameterIndex, { centreX, centreY });
}

void OVImageKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (! isInteractive())
        return;

    // Positive when the mouse moves down, so subtracting it raises the value for upward drags.
    // Example: moving 10 px up on a knob 100 px high gives a delta of -4.5, which adds 0.045 to
    // the value, or 0.0045 with Alt.
    auto delta = (float) (e.y - lastMouseY) * dragSensitivity;

    if (e.mods.isAltDown())
        delta *= fineFactor;

    // Each drag event is measured from the previous one, so the drag is relative.
    lastMouseY = e.y;
    value = juce::jlimit (0.0f, 1.0f, value - delta / (float) getHeight());
    callback->controlValueChanged (this, parameterIndex, value);
    repaint();
}

void OVImageKnob::mouseUp (const juce::MouseEvent&)
{
    // Cleared even when the knob became disabled during the drag, or it would never refresh again.
    mouseIsDown = false;

    if (! isInteractive())
        return;

    callback->controlReleased (this, parameterIndex);
    callback->endGesture (this, parameterIndex);
}

void OVImageKnob::mouseDoubleClick (const juce::MouseEvent&)
{
    // Checks only isEnabled, so a disabled (linked) knob still resets.
    if (! isEnabled())
        return;

    endPendingGesture();
    // The reset to the default is a complete gesture of its own.
    value = callback->getDefaultValue (parameterIndex);
    callback->beginGesture (this, parameterIndex);
    callback->controlValueChanged (this, parameterIndex, value);
    callback->endGesture (this, parameterIndex);
    repaint();
}

void OVImageKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! isEnabled())
        return;

    // During a drag the drag's gesture holds the parameter.
    if (mouseIsDown)
        return;

    // Only the first event of a burst opens the gesture.
    if (! inWheelGesture)
    {
        inWheelGesture = true;
        callback->beginGesture (this, parameterIndex);
    }

    // Restarting the timer on each event makes the gesture end 250 ms after the last event,
    // through timerCallback.
    startTimer (wheelQuietMilliseconds);

    const auto step = e.mods.isAltDown() ? fineWheelStep : wheelStep;
    // Example: a deltaY of 0.5 adds 0.1, or 0.01 with Alt; the result is clamped to 0 to 1.
    value = (float) juce::jlimit (0.0, 1.0, (double) value + (double) wheel.deltaY * step);
    callback->controlValueChanged (this, parameterIndex, value);
    repaint();
}

void OVImageKnob::endPendingGesture()
{
    // Stopping the timer first prevents a pending tick from ending the gesture a second time.
    stopTimer();

    // The exchange reads and clears the flag in one step, so repeated calls end the gesture only
    // once.
    if (! std::exchange (inWheelGesture, false))
        return;

    callback->endGesture (this, parameterIndex);
}

bool OVImageKnob::stepFromKey (const juce::KeyPress& key)
{
    using Key = juce::KeyPress;
    const auto code = key.getKeyCode();
    const auto step = key.getModifiers().isShiftDown() ? fineKeyStep : keyStep;

    if (code == Key::upKey || code == Key::rightKey)
        changeValueAsOneGesture (value + step);
    else if (code == Key::downKey || code == Key::leftKey)
        changeValueAsOneGesture (value - step);
    else if (code == Key::pageUpKey)
        changeValueAsOneGesture (value + pageKeyStep);
    else if (code == Key::pageDownKey)
        changeValueAsOneGesture (value - pageKeyStep);
    else if (code == Key::homeKey)
        changeValueAsOneGesture (0.0f);
    else if (code == Key::endKey)
        changeValueAsOneGesture (1.0f);
    else
        return false;

    // Reported only for keys that were handled.
    callback->controlStepped (this, parameterIndex);
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> OVImageKnob::createAccessibilityHandler()
{
    // A screen reader's step is the arrow key's step of 0.01.
    return std::make_unique<ControlAccessibilityHandler> (*this, juce::AccessibilityRole::slider, (double) keyStep);
}

bool OVImageKnob::hitTest (int x, int y)
{
    // Example: with a radius of 20, any point within 30 px of the centre hits.
    return std::hypot (centreX - (float) x, centreY - (float) y) < radius + extraHitRadius;
}

void OVImageKnob::updateHitCircle()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Example: a 80 x 100 knob gives min(35, 23) = 23. The label band clamps 32 to 17 and the
    // total is 85, so backgroundTop = 15 / 2 - 4 = 3.5 and the centre is at (40, 36.5).
    auto r = juce::jmin ((h - 30.0f) / 2.0f, w / 2.0f - 17.0f);
    // Never smaller than 8, however small the component is.
    r = juce::jmax (r, 8.0f);

    const auto labelBand = juce::jlimit (10.0f, 17.0f, h - (2.0f * r + 10.0f) - 12.0f);
    const auto total = 2.0f * r + 10.0f + 12.0f + labelBand;
    // When the content does not fit, the top stays fixed at -4.
    backgroundTop = total < h ? (h - total) / 2.0f - 4.0f : -4.0f;

    centreX = w / 2.0f;
    centreY = r + 10.0f + backgroundTop;
    radius = r;
}

void OVImageKnob::resized()
{
    // The circle is also refreshed on every paint; having it here makes clicks land right
    // even on a knob that was laid out but never drawn.
    updateHitCircle();
}

float OVImageKnob::angleForValue (float v) noexcept
{
    // Maps 0 to -0.75 pi, 0.5 to 0 and 1 to +0.75 pi.
    return v * 1.5f * juce::MathConstants<float>::pi - 0.75f * juce::MathConstants<float>::pi;
}

void OVImageKnob::paint (juce::Graphics& g)
{
    // Keeps the hit circle and backgroundTop in step with the size being painted.
    updateHitCircle();

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto density = imageDensity;

    if (hasBackground && backgroundImage.isValid())
    {
        const auto bw = (float) backgroundImage.getWidth() / density;
        const auto bh = (float) backgroundImage.getHeight() / density;
        // Centred horizontally; its vertical centre is 40 px minus backgroundTop, so it moves
        // opposite to the circle's offset.
        g.drawImageTransformed (backgroundImage,
                                juce::AffineTransform::scale (1.0f / density)
                                    .translated (w / 2.0f - bw / 2.0f, 40.0f - backgroundTop - bh / 2.0f));
    }

    // Applies to the cap only, since the background has already been drawn.
    g.setOpacity (disabled ? 0.5f : 1.0f);

    if (knobImage.isValid())
    {
        const auto kw = (float) knobImage.getWidth() / density;
        // The lift is applied after the rotation, so the cap always moves straight up on screen,
        // whatever the angle.
        const auto lift = raisedPivot ? 16.0f : 10.0f;

        // The cap's box is placed with its width on both axes; the pivot is the component's centre.
        g.drawImageTransformed (knobImage,
                                juce::AffineTransform::scale (1.0f / density)
                                    .translated (w / 2.0f - kw / 2.0f, h / 2.0f - kw / 2.0f)
                                    .rotated (angleForValue (value), w / 2.0f, h / 2.0f)
                                    .translated (0.0f, -lift));
    }

    // Restored so the focus mark is drawn at full opacity.
    g.setOpacity (1.0f);

    FocusMark::paintIfShown (*this, g, getLocalBounds().toFloat());
}
