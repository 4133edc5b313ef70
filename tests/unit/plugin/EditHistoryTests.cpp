/*
 * Drives a processor's edit history through scripted operations and checks, after each undo, redo
 * or A/B switch, its return value, every parameter's value, the active slot and the events a host
 * spy recorded. Operations include window gestures, host automation, preset loads from the
 * browser, A/B switches, undo and redo. The fixture writes two user presets into temporary roots.
 * `startAfresh` gives each table row a new processor at the table's defaults and a new spy, so
 * rows never share history. `run` turns each `Op` into the same calls the window, host or browser
 * makes. Further tests cover the modified mark, session restore, the step limit, what the session
 * holds and undo during an open gesture.
 */
#include "support/EditorTestSupport.h"
#include "support/PresetTestSupport.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
/** What the window and the host do, one at a time: a gesture's edges and the values set inside
    it as the window sets them, the host's automation (which notifies no one back), a preset the
    browser loads, an A/B switch, an undo or a redo. */
struct Op
{
    enum Kind
    {
        begin,
        set,
        end,
        host,
        preset,
        ab,
        undo,
        redo
    };

    Kind kind;
    // -1 for ops that name no parameter (preset, A/B, undo, redo); `run` reads `index` only for
    // begin, set, end and host.
    int index = -1;
    float value = 0.0f;
    // Read only by preset ops, through `loadUserPreset`, which fails the test unless a user preset
    // has exactly this name.
    const char* presetName = "";
};

// Aggregate initialisation leaves unlisted trailing members at their defaults, so each factory
// fills only what its kind needs.
Op begin (int i)                { return { Op::begin, i }; }
Op set (int i, float v)         { return { Op::set, i, v }; }
Op end (int i)                  { return { Op::end, i }; }
Op host (int i, float v)        { return { Op::host, i, v }; }
Op preset (const char* name)    { return { Op::preset, -1, 0.0f, name }; }
Op ab()                         { return { Op::ab }; }
Op undo()                       { return { Op::undo }; }
Op redo()                       { return { Op::redo }; }

/** A drag: one gesture through each value in turn; a key step or a switch click is a drag
    of one value. */
std::vector<Op> drag (int i, std::initializer_list<float> values)
{
    // Begin first and end last, so an empty value list is a press that changes nothing, as the
    // table's `drag (kJitter, {})` uses.
    std::vector<Op> ops { begin (i) };
    for (auto v : values)
        ops.push_back (set (i, v));
    ops.push_back (end (i));
    return ops;
}

/** What the host hears for a parameter set as a gesture of its own. */
std::vector<juce::String> gestures (std::initializer_list<int> indexes)
{
    // Three events per index (begin, value, end), with one index's events all before the next's.
    // The expectation therefore describes gestures in turn, never interleaved.
    std::vector<juce::String> events;
    for (auto i : indexes)
        for (auto* what : { " begin", "", " end" })
            events.push_back (*what == 0 ? "value " + juce::String (i) : "gesture " + juce::String (i) + what);
    return events;
}

using Overrides = std::vector<std::pair<int, float>>;

/** The table's defaults with some values changed. */
ParameterValues withOverrides (const Overrides& overrides)
{
    // Later entries win when an index repeats, which is what `operator+` relies on to add values
    // to a preset's.
    auto values = makeValues ({});
    for (const auto& [index, value] : overrides)
        values[(size_t) index] = value;
    return values;
}

// Appends without removing duplicates; since `withOverrides` applies entries in order, an index in
// both lists ends with `b`'s value.
Overrides operator+ (Overrides a, const Overrides& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// The two user presets every row can load, as the browser does.
const Overrides warm { { kInputGain, 0.25f }, { kMix, 0.5f }, { kJitter, 0.1f } };
// Shares Mix and Jitter with `warm`, so going from Warm to Cold changes only Input Gain and Output
// Gain. This is why undoing that load reports exactly those two gestures.
const Overrides cold { { kInputGain, 0.3f }, { kOutputGain, 0.75f }, { kMix, 0.5f }, { kJitter, 0.1f } };

// Expands the overrides into a full value list in the form `writePreset` takes.
std::vector<float> presetFileValues (const Overrides& overrides)
{
    const auto values = withOverrides (overrides);
    return { values.begin(), values.end() };
}

/** After an undo or redo: whether it did anything, every parameter's value (the table's
    defaults with these overrides), the active slot and what the host heard. */
struct Check
{
    // The op run at check time; `done` is the result `run` must return for it.
    Op::Kind kind;
    bool done;
    Overrides values;
    std::vector<juce::String> hostHears;
    // Rows that never switch leave this at slot A.
    EditHistory::Slot slot = EditHistory::Slot::a;
};

struct Sequence
{
    const char* name;
    std::vector<std::vector<Op>> steps;
    std::vector<Check> checks;
};

class EditHistoryTest : public ::testing::Test
{
protected:
    EditHistoryTest()
    {
        // Both files are written before `startAfresh` builds the first processor on these roots.
        preset_testing::writePreset (roots.userPresets(), "Warm.gritwellpreset", presetFileValues (warm));
        preset_testing::writePreset (roots.userPresets(), "Cold.gritwellpreset", presetFileValues (cold));
        startAfresh();
    }

    /** A new instance at the table's defaults, with no history, heard by a new spy. */
    void startAfresh()
    {
        // The spy was built on the old processor, so it is released before that processor is
        // replaced.
        spy.reset();
        processor = std::make_unique<GritwellAudioProcessor> (roots.roots);
        // The processor starts from its initial patch, which differs from the table's defaults.
        // Loading the defaults here, before the spy exists, keeps these sets out of every recorded
        // event list.
        loadValues (*processor, makeValues ({}));
        spy = std::make_unique<HostSpy> (*processor);
    }

    ~EditHistoryTest() override
    {
        // Same order as in `startAfresh`: spy first, then the processor it was built on.
        spy.reset();
        processor.reset();
    }

    EditHistory& history() { return processor->getEditHistory(); }
    PresetLibrary& library() { return processor->getPresetLibrary(); }
    juce::AudioProcessorParameter& parameter (int i) { return *processor->getParameters()[i]; }

    // The user presets are taken to be the last category the library lists.
    int userCategory() { return library().getCategories().size() - 1; }

    void loadUserPreset (const juce::String& name)
    {
        const auto c = userCategory();
        const auto& presets = library().getCategories().getReference (c).presets;
        int p = 0;
        while (p < presets.size() && presets.getReference (p).name != name)
            ++p;

        // An `ASSERT` in a void helper returns from the helper only; the calling test still
        // records the failure.
        ASSERT_LT (p, presets.size()) << name;

        // As the browser's controller does it.
        history().presetLoadStarting();
        auto bytes = library().readPresetFile (c, p);
        // Preset files are unwrapped in place before `readState` sees them, accepting the legacy
        // size.
        ASSERT_TRUE (bytes != nullptr && unwrapPresetDataInPlace (*bytes, PresetLibrary::legacyPresetSize));
        processor->readState (bytes->getData(), (int) bytes->getSize(), StateKind::preset);
        library().selectPreset (c, p);
        history().presetLoadFinished();
    }

    /** Runs an op; true when an undo or redo did something. */
    bool run (const Op& op)
    {
        // Ops other than A/B, undo and redo always yield true, so the return value is only
        // meaningful for those three.
        switch (op.kind)
        {
            // The history hears a gesture start before the parameter's begin call, and its end
            // only after the parameter's end call. Every set in between therefore falls inside an
            // open gesture.
            case Op::begin:  history().gestureStarted (op.index); parameter (op.index).beginChangeGesture(); break;
            case Op::set:    parameter (op.index).setValueNotifyingHost (op.value); break;
            case Op::end:    parameter (op.index).endChangeGesture(); history().gestureEnded (op.index); break;
            case Op::host:   parameter (op.index).setValue (op.value); break;
            case Op::preset: loadUserPreset (op.presetName); break;
            case Op::ab:     return history().switchSlot();
            case Op::undo:   return history().undo();
            case Op::redo:   return history().redo();
        }

        return true;
    }

    preset_testing::TempRoots roots;
    // Declared after the temporary roots and before the processor, so the framework is up before
    // any processor exists and outlives it.
    juce::ScopedJuceInitialiser_GUI framework;
    std::unique_ptr<GritwellAudioProcessor> processor;
    std::unique_ptr<HostSpy> spy;
};

} // namespace

TEST_F (EditHistoryTest, UndoAndRedoFollowTheTableOfSequences)
{
    using Slot = EditHistory::Slot;
    // The default's normalised value, for rows that put a parameter back exactly where it started.
    const auto d = [] (int i) { return parameterSpecs[(size_t) i].normalisedDefault(); };

    // Each row runs all its steps, then each check in order; a check's values are overrides on the
    // table's defaults. In the automation row, the first undo removes the Saturation drag and
    // leaves Input Gain 0.75 and Mix 0.25. The second removes the Input Gain drag, leaving only
    // the automated Mix. The third finds nothing left and returns false.
    const Sequence table[] {
        { "a drag is one step, undone and redone whole",
          { drag (kInputGain, { 0.6f, 0.7f, 0.8f }) },
          { { Op::undo, true, {}, gestures ({ kInputGain }) },
            { Op::undo, false, {}, {} },
            { Op::redo, true, { { kInputGain, 0.8f } }, gestures ({ kInputGain }) },
            { Op::redo, false, { { kInputGain, 0.8f } }, {} } } },

        { "each key step is a step of its own",
          { drag (kInputGain, { 0.55f }), drag (kInputGain, { 0.6f }), drag (kInputGain, { 0.65f }) },
          { { Op::undo, true, { { kInputGain, 0.6f } }, gestures ({ kInputGain }) },
            { Op::undo, true, { { kInputGain, 0.55f } }, gestures ({ kInputGain }) },
            { Op::undo, true, {}, gestures ({ kInputGain }) },
            { Op::redo, true, { { kInputGain, 0.55f } }, gestures ({ kInputGain }) } } },

        { "a switch click, a double-click reset and a press that changed nothing",
          { drag (kPower, { 0.0f }), drag (kMix, { 0.25f }), drag (kMix, { d (kMix) }), drag (kJitter, {}) },
          { { Op::undo, true, { { kPower, 0.0f }, { kMix, 0.25f } }, gestures ({ kMix }) },
            { Op::undo, true, { { kPower, 0.0f } }, gestures ({ kMix }) },
            { Op::undo, true, {}, gestures ({ kPower }) },
            { Op::redo, true, { { kPower, 0.0f } }, gestures ({ kPower }) } } },

        { "two gestures that overlap (a wheel burst and a switch click) are one step",
          { { begin (kSaturation), set (kSaturation, 0.3f), begin (kLowPassPre), set (kLowPassPre, 1.0f),
              end (kLowPassPre), set (kSaturation, 0.4f), end (kSaturation) } },
          { { Op::undo, true, {}, gestures ({ kSaturation, kLowPassPre }) },
            { Op::redo, true, { { kSaturation, 0.4f }, { kLowPassPre, 1.0f } }, gestures ({ kSaturation, kLowPassPre }) } } },

        { "host automation in between is no step and stays where no step touched it",
          { drag (kInputGain, { 0.75f }), { host (kMix, 0.25f) }, drag (kSaturation, { 0.4f }) },
          { { Op::undo, true, { { kInputGain, 0.75f }, { kMix, 0.25f } }, gestures ({ kSaturation }) },
            { Op::undo, true, { { kMix, 0.25f } }, gestures ({ kInputGain }) },
            { Op::undo, false, { { kMix, 0.25f } }, {} },
            { Op::redo, true, { { kInputGain, 0.75f }, { kMix, 0.25f } }, gestures ({ kInputGain }) } } },

        { "automation of a stepped parameter: undo goes back to the value before the step",
          { drag (kInputGain, { 0.75f }), { host (kInputGain, 0.3f) } },
          { { Op::undo, true, {}, gestures ({ kInputGain }) },
            { Op::redo, true, { { kInputGain, 0.75f } }, gestures ({ kInputGain }) } } },

        { "automation that already put the value back leaves nothing to tell the host",
          { drag (kInputGain, { 0.75f }), { host (kInputGain, d (kInputGain)) } },
          { { Op::undo, true, {}, {} }, { Op::redo, true, { { kInputGain, 0.75f } }, gestures ({ kInputGain }) } } },

        { "a new step after an undo drops what could be redone",
          { drag (kInputGain, { 0.75f }), { undo(), redo(), undo() }, drag (kOutputGain, { 0.25f }) },
          { { Op::redo, false, { { kOutputGain, 0.25f } }, {} },
            { Op::undo, true, {}, gestures ({ kOutputGain }) },
            { Op::undo, false, {}, {} } } },

        { "a preset load is one step among gestures and automation",
          { drag (kInputGain, { 0.75f }), { preset ("Warm") }, { host (kSaturation, 0.3f) }, drag (kOutputGain, { 0.25f }) },
          { { Op::undo, true, warm + Overrides { { kSaturation, 0.3f } }, gestures ({ kOutputGain }) },
            { Op::undo, true, { { kInputGain, 0.75f }, { kSaturation, 0.3f } }, gestures ({ kInputGain, kMix, kJitter }) },
            { Op::redo, true, warm + Overrides { { kSaturation, 0.3f } }, gestures ({ kInputGain, kMix, kJitter }) } } },

        { "an A/B switch is one step; the first finds B a copy of A",
          { drag (kInputGain, { 0.75f }), { ab() }, drag (kInputGain, { 0.25f }), drag (kPower, { 0.0f }), { ab() } },
          { { Op::undo, true, { { kInputGain, 0.25f }, { kPower, 0.0f } }, gestures ({ kInputGain, kPower }), Slot::b },
            { Op::redo, true, { { kInputGain, 0.75f } }, gestures ({ kInputGain, kPower }), Slot::a },
            { Op::undo, true, { { kInputGain, 0.25f }, { kPower, 0.0f } }, gestures ({ kInputGain, kPower }), Slot::b },
            { Op::undo, true, { { kInputGain, 0.25f } }, gestures ({ kPower }), Slot::b },
            { Op::undo, true, { { kInputGain, 0.75f } }, gestures ({ kInputGain }), Slot::b },
            { Op::undo, true, { { kInputGain, 0.75f } }, {}, Slot::a },
            { Op::undo, true, {}, gestures ({ kInputGain }), Slot::a } } },

        { "switching back and forth keeps each slot's own values",
          { drag (kMix, { 0.25f }), { ab() }, drag (kMix, { 0.75f }), { ab() }, { ab() } },
          { { Op::undo, true, { { kMix, 0.25f } }, gestures ({ kMix }), Slot::a },
            { Op::undo, true, { { kMix, 0.75f } }, gestures ({ kMix }), Slot::b } } },
    };

    for (const auto& row : table)
    {
        SCOPED_TRACE (row.name);
        // A new instance per row, so each row's history begins empty.
        startAfresh();

        for (const auto& step : row.steps)
            for (const auto& op : step)
                run (op);

        for (const auto& check : row.checks)
        {
            // Cleared before each checked op, so only what that op told the host is compared.
            spy->events.clear();
            // Builds an `Op` from the kind alone; undo, redo and A/B need nothing more.
            EXPECT_EQ (run ({ check.kind }), check.done);
            EXPECT_EQ (processor->getParameterValues(), withOverrides (check.values));
            EXPECT_EQ (spy->events, check.hostHears);
            EXPECT_EQ (history().getActiveSlot(), check.slot);
        }
    }
}

TEST_F (EditHistoryTest, APresetLoadIsOneStepThatTakesItsPresetAlong)
{
    for (const auto& op : drag (kInputGain, { 0.75f }))
        run (op);

    loadUserPreset ("Warm");
    loadUserPreset ("Cold");
    ASSERT_EQ (library().getCurrent().name, "Cold");
    // Right after a load the values match the preset just loaded.
    EXPECT_FALSE (processor->differsFromPreset());

    // Every parameter the load changed, each as a gesture of its own.
    spy->events.clear();
    ASSERT_TRUE (history().undo());
    EXPECT_EQ (processor->getParameterValues(), withOverrides (warm));
    // Only Input Gain and Output Gain differ between Cold and Warm, so only those two are
    // reported.
    EXPECT_EQ (spy->events, gestures ({ kInputGain, kOutputGain }));
    EXPECT_EQ (library().getCurrent().name, "Warm");
    EXPECT_TRUE (library().getCurrent().valid);
    EXPECT_FALSE (processor->differsFromPreset());

    // Before any preset: no listed one is current, and the values differ from the patch the
    // processor started with.
    ASSERT_TRUE (history().undo());
    // The values the first drag left: the defaults with Input Gain at 0.75.
    EXPECT_EQ (processor->getParameterValues(), makeValues ({ { kInputGain, 0.75f } }));
    EXPECT_FALSE (library().getCurrent().valid);
    EXPECT_TRUE (processor->differsFromPreset());

    ASSERT_TRUE (history().redo());
    ASSERT_TRUE (history().redo());
    EXPECT_EQ (processor->getParameterValues(), withOverrides (cold));
    EXPECT_EQ (library().getCurrent().name, "Cold");
    EXPECT_FALSE (processor->differsFromPreset());

    // The same preset loaded over its own values again is no step.
    loadUserPreset ("Cold");
    ASSERT_TRUE (history().undo());
    EXPECT_EQ (library().getCurrent().name, "Warm");
}

TEST_F (EditHistoryTest, TheModifiedMarkComparesWithThePresetLastLoadedOrSaved)
{
    // Warm becomes the preset the mark compares against.
    loadUserPreset ("Warm");
    EXPECT_FALSE (processor->differsFromPreset());

    for (const auto& op : drag (kMix, { 0.25f }))
        run (op);
    EXPECT_TRUE (processor->differsFromPreset());

    ASSERT_TRUE (history().undo());
    EXPECT_FALSE (processor->differsFromPreset());

    // Automation changes the values as much as the window does.
    run (host (kJitter, 0.5f));
    EXPECT_TRUE (processor->differsFromPreset());
    run (host (kJitter, 0.1f));
    EXPECT_FALSE (processor->differsFromPreset());

    // A save makes the saved values the ones compared against; undo then differs from them.
    ASSERT_TRUE (history().redo());
    auto saved = makePresetState (processor->getParameterValues());
    processor->notePresetSaved (saved.getData(), (int) saved.getSize());
    EXPECT_FALSE (processor->differsFromPreset());
    ASSERT_TRUE (history().undo());
    EXPECT_TRUE (processor->differsFromPreset());
}

TEST_F (EditHistoryTest, ASessionRestoreIsNoStepClearsNothingAndComparesWithItsPreset)
{
    loadUserPreset ("Warm");
    for (const auto& op : drag (kInputGain, { 0.8f }))
        run (op);

    // The session of another instance: Cold with one knob turned.
    GritwellAudioProcessor other { roots.roots };
    other.getPresetLibrary().selectPresetByName ("User Presets", "Cold");
    loadValues (other, withOverrides (cold));
    other.getParameters()[kSaturation]->setValueNotifyingHost (0.5f);
    juce::MemoryBlock session;
    other.getStateInformation (session);

    // A host restore, not a step: the drag on Input Gain stays undoable afterwards.
    processor->setStateInformation (session.getData(), (int) session.getSize());
    EXPECT_EQ (library().getCurrent().name, "Cold");
    EXPECT_TRUE (processor->differsFromPreset());

    // The window's steps are all still there; undoing the drag sets Input Gain back to Warm's,
    // and nothing else.
    auto expected = processor->getParameterValues();
    ASSERT_TRUE (history().undo());
    // Warm's Input Gain; every other value stays as the restore left it.
    expected[kInputGain] = 0.25f;
    EXPECT_EQ (processor->getParameterValues(), expected);
}

TEST_F (EditHistoryTest, KeepsAtLeastAHundredSteps)
{
    // Five more drags than the history promises to keep.
    constexpr int made = EditHistory::stepsKept + 5;

    // Step `i` moves Input Gain to `i`/1000. After `undone` undos from step `made` the value is
    // (`made` − `undone`)/1000; undoing exactly `stepsKept` steps leaves 5/1000.
    for (int i = 1; i <= made; ++i)
        for (const auto& op : drag (kInputGain, { (float) i / 1000.0f }))
            run (op);

    int undone = 0;
    while (history().undo())
        ++undone;

    EXPECT_GE (undone, EditHistory::stepsKept);
    EXPECT_FLOAT_EQ (parameter (kInputGain).getValue(), (float) (made - undone) / 1000.0f);
}

TEST_F (EditHistoryTest, NothingOfItReachesTheSession)
{
    // Steps, an A/B switch with edits on both slots, a copy: the session holds the values only.
    for (const auto& op : drag (kMix, { 0.25f }))
        run (op);
    history().switchSlot();
    for (const auto& op : drag (kJitter, { 0.5f }))
        run (op);
    // Edits on both slots plus a copy, so the history and both slots carry state that must not
    // reach the session.
    history().copyToOtherSlot();

    juce::MemoryBlock withHistory;
    processor->getStateInformation (withHistory);

    GritwellAudioProcessor plain { roots.roots };
    // An instance with no history brought to the same values; equal session bytes show the history
    // adds nothing.
    for (int i = 0; i < kNumParameters; ++i)
        plain.getParameters()[i]->setValueNotifyingHost (parameter (i).getValue());
    juce::MemoryBlock without;
    plain.getStateInformation (without);

    EXPECT_EQ (withHistory, without);
}

TEST_F (EditHistoryTest, UndoWaitsForAnOpenGestureToEnd)
{
    for (const auto& op : drag (kMix, { 0.25f }))
        run (op);

    run (begin (kInputGain));
    run (set (kInputGain, 0.75f));
    // While a gesture is open, both undo and the A/B switch decline and return false.
    EXPECT_FALSE (history().undo());
    EXPECT_FALSE (history().switchSlot());
    run (end (kInputGain));

    // Once the gesture ends, the Input Gain drag is the newest step, so one undo leaves only the
    // Mix drag.
    ASSERT_TRUE (history().undo());
    EXPECT_EQ (processor->getParameterValues(), makeValues ({ { kMix, 0.25f } }));
}
