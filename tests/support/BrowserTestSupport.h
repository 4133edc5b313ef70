#pragma once

#include "support/EditorTestSupport.h"
#include "support/PresetTestSupport.h"

#include "presetui/PresetFileChooser.h"

#include <map>

namespace testing_support
{
/** Runs the framework's message queue until it is empty (text-field edits, Return and Escape
    reach their listeners as messages). */
void pumpMessages();

/** Answers every file chooser at once with the file it holds (a default File = the user
    cancelled), or holds the answer back until answerPending while holdAnswers is set; records
    what it was asked ("open Import Preset *.gritwellpreset") and where the window started. */
class AnsweringChooser final : public PresetFileChooser
{
public:
    void launch (Mode mode, const juce::String& title, const juce::String& filter,
                 const juce::File& startingPoint, Callback done) override;

    /** Answers the window held open with file. */
    void answerPending (const juce::File& file);

    juce::File answer;
    bool holdAnswers = false;
    Callback pending;
    juce::StringArray asked;
    juce::Array<juce::File> startingPoints;
};

/** A processor on temporary data roots holding a small preset bank, with its editor:

    0 "General"       factory  Default (0.10), Warm (0.20)
    1 "Drums"         factory  Punch (0.30)
    2 "Mine"          user sub-folder "01_Mine": Tape (0.40), Dust (0.50)
    3 "User Presets"  user     Keep (0.60)

    The number is the Input Gain value the preset stores; all other values are 0.5. The start-up
    preset is "Default" of "General". */
class BrowserFixture : public ::testing::Test
{
public:
    BrowserFixture();
    ~BrowserFixture() override;

    void openEditor();
    void closeEditor();

    GritwellAudioProcessorEditor& ed() { return *editor; }
    PresetManagerController& controller() { return editor->getPresetController(); }
    PresetManagerView& view() { return controller().getView(); }
    PresetLibrary& library() { return processor->getPresetLibrary(); }
    const PresetEntry& current() { return library().getCurrent(); }
    float inputGain() { return processor->getParameters()[kInputGain]->getValue(); }

    /** The preset file of a bank preset by its name ("Tape"). */
    juce::File bankFile (const juce::String& name) const { return bank.at (name); }

    /** "closed", "open", "save-as" or "confirmation", judged by who is whose child. */
    juce::String browserState();

    /** The names of the preset rows, a "*" after a marked one and "[x]" after one with a
        delete button. */
    juce::StringArray presetRows();

    /** A click on a row of a list (0 categories, 1 presets) or on its delete button. */
    void clickRow (int listId, int row);
    void clickDeleteButton (int row);
    void clickButton (PMSimpleButton& button);

    /** Types keys into the save-as name field and lets the form see them. */
    void typeIntoName (const juce::KeyPress& key, int times = 1);

    /** The bytes a preset file of the processor's present state holds. */
    juce::MemoryBlock presentStateFileBytes();

    juce::ScopedJuceInitialiser_GUI framework;
    preset_testing::TempRoots temp;
    std::unique_ptr<GritwellAudioProcessor> processor;
    std::unique_ptr<GritwellAudioProcessorEditor> editor;
    AnsweringChooser chooser;
    std::map<juce::String, juce::File> bank;
};
/** BrowserFixture with the window inside a host component on the (virtual) display: the
    framework gives focus, keys and accessibility only to components on screen. Skips the test
    without a display. */
class OnScreenBrowserFixture : public BrowserFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    juce::Component hostWindow;
};
} // namespace testing_support
