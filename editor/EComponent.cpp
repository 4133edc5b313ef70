#include "EComponent.h"

void EComponent::setCallback (OVUICallback* newCallback) { callback = newCallback; }

void EComponent::setValue (float newValue) { setValue (newValue, true); }

void EComponent::setValue (float newValue, bool repaintNow)
{
    value = newValue;

    if (repaintNow)
        repaint();
}

float EComponent::getValue() const { return value; }

void EComponent::setParameterIndex (int index) { parameterIndex = index; }
int EComponent::getParameterIndex() const { return parameterIndex; }

void EComponent::refreshFromParameter (bool notify)
{
    if (callback == nullptr)
        return;

    const auto shown = callback->getDisplayValue (parameterIndex);

    if (shown != value)
    {
        setValue (shown);

        if (notify)
            callback->controlValueChanged (this, parameterIndex, value);
    }
}
