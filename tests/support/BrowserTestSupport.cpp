/*
 * Supports preset-browser tests by writing a six-preset bank to temporary roots, building a
 * processor and editor on them, and handing the editor's controller a scripted file chooser. Tests
 * drive the browser by calling component handlers directly and read its state from the component
 * tree. pumpMessages drains posted messages so that edits reach their listeners.
 * OnScreenBrowserFixture also puts the editor on a real display before each test.
 */
#include "BrowserTestSupport.h"
#include "WindowManagerAtoms.h"

#include <utility>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace testing_support
{
using namespace preset_testing;

void pumpMessages()
{
    // With true, each call returns false instead of blocking once nothing is waiting, so the loop
    // ends when the queue is drained, including messages posted while draining.
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

void AnsweringChooser::launch (Mode mode, const juce::String& title, const juce::String& filter,
                               const juce::File& startingPoint, Callback done)
{
    asked.add ((mode == Mode::open ? "open " : "save ") + title + " " + filter);
    startingPoints.add (startingPoint);

    // Only the latest held callback is kept: a second launch before answerPending replaces the
    // first, which then never runs.
    if (holdAnswers)
        pending = std::move (done);
    else
        done (answer);
}

void AnsweringChooser::answerPending (const juce::File& file)
{
    // std::exchange empties pending before the call, so a repeated answerPending does nothing and
    // the callback may start a new held launch.
    if (auto done = std::exchange (pending, nullptr))
        done (file);
}

//==============================================================================
namespace
{
std::vector<float> bankValues (float inputGain)
{
    // Thirteen values, the count makePayload writes; only Input Gain differs, so inputGain() tells
    // which bank preset is loaded.
    std::vector<float> values (13, 0.5f);
    values[kInputGain] = inputGain;
    return values;
}
} // namespace

BrowserFixture::BrowserFixture()
{
    const auto factory = temp.factoryRoot();
    const auto mine = temp.userPresets().getChildFile ("01_Mine");
    bank["Default"] = writePreset (factory.getChildFile ("01_General"), "01_Default.gritwellpreset", bankValues (0.1f));
    bank["Warm"] = writePreset (factory.getChildFile ("01_General"), "02_Warm.gritwellpreset", bankValues (0.2f));
    bank["Punch"] = writePreset (factory.getChildFile ("02_Drums"), "01_Punch.gritwellpreset", bankValues (0.3f));
    bank["Tape"] = writePreset (mine, "01_Tape.gritwellpreset", bankValues (0.4f));
    bank["Dust"] = writePreset (mine, "02_Dust.gritwellpreset", bankValues (0.5f));
    bank["Keep"] = writePreset (temp.userPresets(), "Keep.gritwellpreset", bankValues (0.6f));

    // Built after the files are written, so the bank is already on disk when the processor is
    // constructed on these roots.
    processor = std::make_unique<GritwellAudioProcessor> (temp.roots);
    openEditor();
}

BrowserFixture::~BrowserFixture()
{
    // The editor goes first: it was built on *processor, and its controller was given &chooser,
    // which is declared after editor and would otherwise be destroyed before it.
    editor.reset();
    processor.reset();
}

void BrowserFixture::openEditor()
{
    editor = std::make_unique<GritwellAudioProcessorEditor> (*processor);
    // The chooser is set through the new editor's controller, so every open repeats it.
    controller().setFileChooser (&chooser);
}

void BrowserFixture::closeEditor()
{
    editor.reset();
}

juce::String BrowserFixture::browserState()
{
    auto& v = view();
    const auto plateIndex = ed().getCanvas().getIndexOfChildComponent (&v.background);
    const auto viewIndex = ed().getCanvas().getIndexOfChildComponent (&v);

    // Off the canvas, three children is the view's resting set; more means a form or dialogue
    // stayed attached.
    if (plateIndex < 0 && viewIndex < 0)
        return v.getNumChildComponents() == 3 ? "closed" : "closed with an overlay";

    // Open requires the plate directly below the view and the view topmost, e.g. plate 5 and view
    // 6 of 7 canvas children.
    if (plateIndex < 0 || viewIndex != plateIndex + 1 || viewIndex != ed().getCanvas().getNumChildComponents() - 1)
        return "plate and view out of place";

    const auto top = v.getChildComponent (v.getNumChildComponents() - 1);

    if (v.getNumChildComponents() == 3)
        return "open";

    if (v.getNumChildComponents() == 4 && top == &v.saveAs)
        return "save-as";

    if (v.getNumChildComponents() == 4 && top == &v.dialogue)
        return "confirmation";

    return "unexpected children";
}

juce::StringArray BrowserFixture::presetRows()
{
    juce::StringArray rows;

    // "[x]" needs the delete button attached to that very row, not just hasButton set.
    for (auto* item : view().presetList.getItems())
        rows.add (item->name + (item->selected ? "*" : "")
                  + (item->hasButton && item->deleteButton.getParentComponent() == item ? "[x]" : ""));

    return rows;
}

void BrowserFixture::clickRow (int listId, int row)
{
    auto& list = listId == 0 ? view().categoryList : view().presetList;
    // ASSERT_LT returns from this function on failure, so no out-of-range row is clicked.
    ASSERT_LT (row, list.getItems().size());
    click (*list.getItems()[row], { 10.0f, 12.0f });
}

void BrowserFixture::clickDeleteButton (int row)
{
    ASSERT_LT (row, view().presetList.getItems().size());
    clickButton (view().presetList.getItems()[row]->deleteButton);
}

void BrowserFixture::clickButton (PMSimpleButton& button)
{
    click (button, { 2.0f, 2.0f });
}

void BrowserFixture::typeIntoName (const juce::KeyPress& key, int times)
{
    // keyPressed is called directly, without focus; the field's posted notifications arrive only
    // with the pump below.
    for (int i = 0; i < times; ++i)
        view().saveAs.nameInput.keyPressed (key);

    pumpMessages();
}

juce::MemoryBlock BrowserFixture::presentStateFileBytes()
{
    juce::MemoryBlock state;
    // Preset-kind state plus the header wrapPresetData adds, comparable byte for byte with readAll
    // of a preset file.
    processor->writeState (state, StateKind::preset);
    wrapPresetData (state);
    return state;
}
//==============================================================================
void OnScreenBrowserFixture::SetUp()
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display: run under xvfb-run";

    ASSERT_TRUE (internWindowManagerAtoms());
    hostWindow.setBounds (ed().getLocalBounds());
    hostWindow.addAndMakeVisible (ed());
    hostWindow.addToDesktop (0);
    hostWindow.setVisible (true);
}

void OnScreenBrowserFixture::TearDown()
{
    // Detaches the editor so the host window, destroyed before the base fixture's members, no
    // longer holds it as a child.
    hostWindow.removeAllChildren();
}
} // namespace testing_support
