#pragma once

/** Moves a value linearly to a new target over a given number of samples.

    Used with float for most chain quantities and with double for the quantisation levels,
    so every change of a parameter is spread over exactly one processing block.
*/
template <typename ValueType>
class LinearRamp
{
public:
    LinearRamp() = default;
    explicit LinearRamp (ValueType initialValue) noexcept : current (initialValue), target (initialValue) {}

    void setTarget (ValueType newTarget, int numSamples) noexcept
    {
        rampLength = numSamples;

        if (! (newTarget != target))
            return;

        target = newTarget;

        if (numSamples <= 0)
        {
            // A ramp of no length lands at once; dividing by zero would leave an infinite step
            // and a stale start value that clicks at the next change.
            current = newTarget;
            step = ValueType (0);
            countdown = 0;
            return;
        }

        countdown = numSamples;
        step = (target - current) / (ValueType) numSamples;
    }

    ValueType getNext() noexcept
    {
        if (countdown <= 0)
            return target;

        --countdown;
        current += step;
        return current;
    }

    void snapToTarget() noexcept
    {
        current = target;
        countdown = 0;
    }

    bool isRamping() const noexcept     { return countdown > 0; }
    ValueType getTarget() const noexcept  { return target; }
    ValueType getCurrent() const noexcept { return current; }
    int getRampLength() const noexcept    { return rampLength; }

private:
    ValueType current {}, target {}, step {};
    int countdown = 0, rampLength = 0;
};
