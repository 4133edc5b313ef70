#pragma once

#include "params/Parameters.h"
#include "presets/PresetLibrary.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>

#include <map>

/** What the window's undo, redo and A/B act on: the steps the user took in the window and two
    comparison slots, kept in memory for the plug-in instance (never in the session).

    A step is one gesture of the window (its begin to its end, whatever it changed on the way),
    one preset the browser loaded (its values and the preset it makes current), or one A/B
    switch. The host's own changes (automation, a session restore) reach the parameters without
    passing here: they are no steps and clear nothing. Undoing or redoing a step sets each
    parameter it changed as a gesture of its own, so the host records ordinary edits.

    Message thread only. */
class EditHistory final
{
public:
    /** The fewest steps kept; the oldest go beyond it. */
    static constexpr int stepsKept = 100;

    enum class Slot
    {
        a,
        b
    };

    /** presetBaseline: the values of the preset last loaded or saved, which a preset step puts
        back with its preset. */
    EditHistory (juce::AudioProcessor& processor, PresetLibrary& library, ParameterValues& presetBaseline);
    ~EditHistory();

    /** A window gesture on a parameter begins (before its first change) or ends (after its
        last); the step closes when the last open gesture ends. */
    void gestureStarted (int parameterIndex);
    void gestureEnded (int parameterIndex);
    bool isGestureOpen() const noexcept { return openGestures > 0; }

    /** Bracket one preset load the user asked for in the window: the values it sets and the
        preset it makes current become one step. */
    void presetLoadStarting();
    void presetLoadFinished();

    /** False when there is nothing to undo or redo, or a gesture is still open. */
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;

    Slot getActiveSlot() const noexcept { return slots.active; }

    /** The active slot keeps the present values and the other slot's are set: one step. The
        first switch finds the other slot empty and fills it with the present values. False
        while a gesture is open. */
    bool switchSlot();

    /** The other slot takes the present values; no parameter changes, so no step. */
    void copyToOtherSlot();

private:
    /** The current preset as the window shows it, and the values it compares against. */
    struct PresetMark
    {
        bool valid = false;
        PresetLibrary::CurrentHashes hashes;
        juce::String name;
        ParameterValues baseline {};

        bool operator== (const PresetMark& other) const;
    };

    struct Slots
    {
        Slot active = Slot::a;
        ParameterValues other {};
        bool otherFilled = false;
    };

    struct Change
    {
        int index;
        float before, after;
    };

    class Step;

    ParameterValues currentValues() const;
    PresetMark currentMark() const;
    void restoreMark (const PresetMark& mark);
    void setAsGestures (const std::vector<Change>& changes, bool towardsAfter);
    static std::vector<Change> changesBetween (const ParameterValues& before, const ParameterValues& after);
    void record (std::unique_ptr<Step> step);

    juce::AudioProcessor& processor;
    PresetLibrary& library;
    ParameterValues& presetBaseline;
    juce::UndoManager steps;

    // The parameters of the open gesture step and their values when it began.
    std::map<int, float> openStep;
    int openGestures = 0;

    ParameterValues valuesBeforeLoad {};
    PresetMark markBeforeLoad;

    Slots slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditHistory)
};
