// The file chooser of import and export as it runs in the plug-in: the framework's own
// dialogue (used where no platform dialogue is installed), answered by clicking its buttons.

#include "support/BrowserTestSupport.h"
#include "support/MessageLoop.h"
#include "support/WindowManagerAtoms.h"

#include <optional>

using namespace preset_testing;

namespace
{
template <typename Type>
Type* findInside (juce::Component& parent, const std::function<bool (Type&)>& wanted)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<Type*> (child); found != nullptr && wanted (*found))
            return found;

        if (auto* deeper = findInside<Type> (*child, wanted))
            return deeper;
    }

    return nullptr;
}

bool platformDialogueInstalled()
{
    for (const auto* program : { "zenity", "kdialog" })
    {
        juce::ChildProcess which;
        if (which.start (juce::String ("which ") + program) && which.waitForProcessToFinish (10000) && which.getExitCode() == 0)
            return true;
    }

    return false;
}

/** Answers the dialogue that opens next: in folder, type the file name and press the button
    labelled buttonText. What it saw is kept in title. */
struct DialogueAnswer
{
    juce::File folder;
    juce::String fileName, buttonText, title;

    void scheduleAnswer()
    {
        juce::Timer::callAfterDelay (200, [this] { answer(); });
    }

    void answer()
    {
        auto* dialogue = dynamic_cast<juce::FileChooserDialogBox*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));

        if (dialogue == nullptr)
        {
            scheduleAnswer(); // not up yet
            return;
        }

        title = dialogue->getName();

        if (auto* browser = findInside<juce::FileBrowserComponent> (*dialogue, [] (auto&) { return true; }))
        {
            browser->setRoot (folder);
            browser->setFileName (fileName);
        }

        if (auto* button = findInside<juce::TextButton> (*dialogue, [this] (auto& b) { return b.getButtonText() == buttonText; }))
            button->triggerClick();
    }
};
} // namespace

TEST (PresetFileChooser, TheFrameworksOwnDialogueAnswersOpenSaveAndCancel)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display: run under xvfb-run";

    ASSERT_TRUE (testing_support::internWindowManagerAtoms());

    if (platformDialogueInstalled())
        GTEST_SKIP() << "a platform dialogue is installed: the framework's own is not used here";

    TempRoots temp;
    const auto existing = writePreset (temp.base, "Picked.gritwellpreset");
    NativePresetFileChooser chooser;
    using Mode = PresetFileChooser::Mode;

    struct Case
    {
        Mode mode;
        const char* title;
        const char* fileName;
        const char* button;
        juce::File expected;
    };

    const Case cases[] {
        { Mode::open, "Import Preset", "Picked.gritwellpreset", "Open", existing },
        { Mode::save, "Export Preset", "New.gritwellpreset", "Save", temp.base.getChildFile ("New.gritwellpreset") },
        { Mode::open, "Import Preset", "Picked.gritwellpreset", "Cancel", juce::File() },
    };

    // The host's own timer, which must keep firing while the file window is open.
    struct HostTimer final : public juce::Timer
    {
        void timerCallback() override { ++ticks; }
        int ticks = 0;
    } hostTimer;

    hostTimer.startTimer (20);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button);
        DialogueAnswer answer { temp.base, c.fileName, c.button, {} };
        answer.scheduleAnswer();

        std::optional<juce::File> chosen;
        chooser.launch (c.mode, c.title, "*.gritwellpreset", temp.base, [&] (const juce::File& f) { chosen = f; });

        // Back at once, with the window open: the answer comes through the host's own loop.
        EXPECT_FALSE (chosen.has_value());
        const auto ticksBefore = hostTimer.ticks;
        EXPECT_TRUE (testing_support::pumpUntil ([&] { return chosen.has_value(); }));
        EXPECT_GT (hostTimer.ticks, ticksBefore);

        EXPECT_EQ (chosen.value_or (juce::File ("/unanswered")), c.expected);
        EXPECT_EQ (answer.title, c.title);
    }

    // A chooser that goes while its window is open closes it and calls nothing back.
    {
        auto goingChooser = std::make_unique<NativePresetFileChooser>();
        bool called = false;
        goingChooser->launch (Mode::open, "Import Preset", "*.gritwellpreset", temp.base, [&] (const juce::File&) { called = true; });
        testing_support::pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; });
        goingChooser.reset();
        EXPECT_TRUE (testing_support::pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
        EXPECT_TRUE (testing_support::pumpUntilIdle()); // anything the closing posted has been served
        EXPECT_FALSE (called);
    }
}
