#pragma once

#include "OVUICallback.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Base of every parameter control: a normalised value, the index of the parameter it shows
    and the callback it reports to. It takes the keyboard focus, tells screen readers what it
    is, and shows its name and value as a tooltip; each kind adds its keys, its look of the
    focus mark and its accessibility role. */
class EComponent : public juce::Component,
                   public juce::TooltipClient
{
public:
    EComponent();
    ~EComponent() override = default;

    virtual void setCallback (OVUICallback* newCallback);

    virtual void setValue (float newValue);
    virtual void setValue (float newValue, bool repaintNow);
    virtual float getValue() const;

    virtual void setParameterIndex (int index);
    virtual int getParameterIndex() const;

    /** Shows the callback's display value; reports it back only when notify is set. */
    virtual void refreshFromParameter (bool notify);

    /** The value in words, as the read-out writes it. */
    juce::String getValueText() const;

    /** Its title (the parameter's name) and its value text, as a host shows them
        ("Bit Depth: 11.1 bits"); asked afresh each time, so it follows the value. */
    juce::String getTooltip() override;

    /** The normalised value a text names ("8 kHz", "0.5"), through the callback. */
    float getValueForText (const juce::String& text) const;

    /** False while the user may not change the value (a knob that follows a link). */
    virtual bool acceptsUserChanges() const { return isEnabled(); }

    /** The nearest value this control can show (a switch has two or three). */
    virtual float quantise (float newValue) const { return newValue; }

    /** One step from the keyboard or an assistive client: the host hears begin, change and
        end, so it records one gesture and undoes it as one. Nothing when the value stays. */
    void changeValueAsOneGesture (float newValue);

    /** Loads the control's artwork for the pixels per window unit it is drawn at (the display's
        density times the window zoom): the 2x images above 1. */
    virtual void setArtworkScale (float) {}

    /** Ends a gesture the control holds open (a knob's wheel burst): before another begins,
        and when the window closes. */
    virtual void endPendingGesture() {}

    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

protected:
    /** The keys of this kind of control; true when the key was used. */
    virtual bool stepFromKey (const juce::KeyPress&) { return false; }

    OVUICallback* callback = nullptr;
    float value = 0.0f;
    int parameterIndex = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EComponent)
};
