#pragma once

#include "OVUICallback.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Base of every parameter control: a normalised value, the index of the parameter it shows
    and the callback it reports to. */
class EComponent : public juce::Component
{
public:
    EComponent() = default;
    ~EComponent() override = default;

    virtual void setCallback (OVUICallback* newCallback);

    virtual void setValue (float newValue);
    virtual void setValue (float newValue, bool repaintNow);
    virtual float getValue() const;

    virtual void setParameterIndex (int index);
    virtual int getParameterIndex() const;

    /** Shows the callback's display value; reports it back only when notify is set. */
    virtual void refreshFromParameter (bool notify);

protected:
    OVUICallback* callback = nullptr;
    float value = 0.0f;
    int parameterIndex = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EComponent)
};
