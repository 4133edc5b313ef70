#include "plugin/EditHistory.h"

#include <optional>

/** One step: the parameters it changed, and where it changed them the current preset or the
    A/B slots, each before and after. It is recorded once it has happened, so its first
    perform does nothing; a redo performs it again. */
class EditHistory::Step final : public juce::UndoableAction
{
public:
    Step (EditHistory& ownerToUse, std::vector<Change> changesMade)
        : changes (std::move (changesMade)), owner (ownerToUse)
    {
    }

    bool perform() override
    {
        if (! std::exchange (recorded, false))
            apply (true);

        return true;
    }

    bool undo() override
    {
        apply (false);
        return true;
    }

    int getSizeInUnits() override { return 1; }

    std::vector<Change> changes;
    std::optional<PresetMark> presetBefore, presetAfter;
    std::optional<Slots> slotsBefore, slotsAfter;

private:
    void apply (bool towardsAfter)
    {
        owner.setAsGestures (changes, towardsAfter);

        if (presetBefore.has_value())
            owner.restoreMark (towardsAfter ? *presetAfter : *presetBefore);

        if (slotsBefore.has_value())
            owner.slots = towardsAfter ? *slotsAfter : *slotsBefore;
    }

    EditHistory& owner;
    bool recorded = true;
};

//==============================================================================
bool EditHistory::PresetMark::operator== (const PresetMark& other) const
{
    return valid == other.valid && hashes.categoryHash == other.hashes.categoryHash
           && hashes.presetHash == other.hashes.presetHash && name == other.name && baseline == other.baseline;
}

EditHistory::EditHistory (juce::AudioProcessor& processorToUse, PresetLibrary& libraryToUse, ParameterValues& baseline)
    : processor (processorToUse), library (libraryToUse), presetBaseline (baseline)
{
    // One unit per step: the units bound is the number of steps.
    steps.setMaxNumberOfStoredUnits (stepsKept, stepsKept);
}

EditHistory::~EditHistory() = default;

//==============================================================================
void EditHistory::gestureStarted (int index)
{
    if (! juce::isPositiveAndBelow (index, kNumParameters))
        return;

    // A parameter gestured twice in one step keeps the value it had at the first begin.
    openStep.emplace (index, processor.getParameters()[index]->getValue());
    ++openGestures;
}

void EditHistory::gestureEnded (int index)
{
    if (! juce::isPositiveAndBelow (index, kNumParameters) || openGestures == 0 || --openGestures > 0)
        return;

    const auto now = currentValues();
    std::vector<Change> changes;

    for (const auto& [changedIndex, before] : openStep)
        if (now[(size_t) changedIndex] != before)
            changes.push_back ({ changedIndex, before, now[(size_t) changedIndex] });

    openStep.clear();

    // A press that changed nothing (a click on a knob) is no step.
    if (! changes.empty())
        record (std::make_unique<Step> (*this, std::move (changes)));
}

void EditHistory::presetLoadStarting()
{
    valuesBeforeLoad = currentValues();
    markBeforeLoad = currentMark();
}

void EditHistory::presetLoadFinished()
{
    const auto markAfter = currentMark();
    auto changes = changesBetween (valuesBeforeLoad, currentValues());

    // The same preset loaded again over its own values is no step.
    if (changes.empty() && markAfter == markBeforeLoad)
        return;

    auto step = std::make_unique<Step> (*this, std::move (changes));
    step->presetBefore = markBeforeLoad;
    step->presetAfter = markAfter;
    record (std::move (step));
}

//==============================================================================
bool EditHistory::undo()
{
    return ! isGestureOpen() && steps.undo();
}

bool EditHistory::redo()
{
    return ! isGestureOpen() && steps.redo();
}

bool EditHistory::canUndo() const
{
    return ! isGestureOpen() && steps.canUndo();
}

bool EditHistory::canRedo() const
{
    return ! isGestureOpen() && steps.canRedo();
}

//==============================================================================
bool EditHistory::switchSlot()
{
    if (isGestureOpen())
        return false;

    const auto before = currentValues();
    const auto slotsBefore = slots;

    const auto target = slots.otherFilled ? slots.other : before;
    slots.other = before;
    slots.otherFilled = true;
    slots.active = slots.active == Slot::a ? Slot::b : Slot::a;

    auto step = std::make_unique<Step> (*this, changesBetween (before, target));
    setAsGestures (step->changes, true);
    step->slotsBefore = slotsBefore;
    step->slotsAfter = slots;
    record (std::move (step));
    return true;
}

void EditHistory::copyToOtherSlot()
{
    slots.other = currentValues();
    slots.otherFilled = true;
}

//==============================================================================
ParameterValues EditHistory::currentValues() const
{
    ParameterValues values;

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = processor.getParameters()[(int) i]->getValue();

    return values;
}

EditHistory::PresetMark EditHistory::currentMark() const
{
    const auto& current = library.getCurrent();
    return { current.valid, library.getCurrentHashes(), current.name, presetBaseline };
}

void EditHistory::restoreMark (const PresetMark& mark)
{
    // By the names' hashes, as a session restore finds its preset: the list may have been
    // rescanned since. A preset gone since then is no longer current.
    if (mark.valid)
        library.selectPresetByHashes (mark.hashes.categoryHash, mark.hashes.presetHash);
    else
        library.clearCurrent (mark.name);

    presetBaseline = mark.baseline;
}

void EditHistory::setAsGestures (const std::vector<Change>& changes, bool towardsAfter)
{
    for (const auto& change : changes)
    {
        auto& parameter = *processor.getParameters()[change.index];
        const auto target = towardsAfter ? change.after : change.before;

        // The host moved it there already: nothing to tell it.
        if (parameter.getValue() == target)
            continue;

        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (target);
        parameter.endChangeGesture();
    }
}

std::vector<EditHistory::Change> EditHistory::changesBetween (const ParameterValues& before, const ParameterValues& after)
{
    std::vector<Change> changes;

    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changes.push_back ({ (int) i, before[i], after[i] });

    return changes;
}

void EditHistory::record (std::unique_ptr<Step> step)
{
    steps.beginNewTransaction();
    steps.perform (step.release());
}
