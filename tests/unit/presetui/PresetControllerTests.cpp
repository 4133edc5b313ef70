// The preset controller's import, export and messages, through the plug-in window (the editor
// is its data provider) over a small temporary preset bank (see BrowserFixture).

#include "support/BrowserTestSupport.h"

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace testing_support;
using namespace preset_testing;

namespace
{
using PresetController = BrowserFixture;

/** Bytes this process has read through read() so far (the kernel's count). */
juce::int64 bytesReadByThisProcess()
{
    const auto io = juce::File ("/proc/self/io").loadFileAsString();
    return io.fromFirstOccurrenceOf ("rchar:", false, false).trim().getLargeIntValue();
}

/** A sparse file far above the preset size bound whose header would otherwise pass. */
juce::File writeHugePresetLookalike (const juce::File& file, int64_t size)
{
    auto header = makePresetFileBytes();
    header.setSize (16);
    auto* field = static_cast<uint8_t*> (header.getData()) + 12;
    for (int i = 0; i < 4; ++i)
        field[i] = (uint8_t) (((uint64_t) size >> (8 * i)) & 0xFF);
    writeBytes (file, header);
    EXPECT_EQ (::truncate (file.getFullPathName().toRawUTF8(), (off_t) size), 0);
    return file;
}

/** While alive, no file of this process may grow beyond limit bytes: writes fail as on a
    full disk. */
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t limit)
    {
        getrlimit (RLIMIT_FSIZE, &saved);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit reduced = saved;
        reduced.rlim_cur = limit;
        setrlimit (RLIMIT_FSIZE, &reduced);
    }

    ~FileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &saved);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit saved {};
    void (*previousHandler) (int) = nullptr;
};
} // namespace

//==============================================================================
TEST_F (PresetController, ImportAppliesCurrentAndLegacyFilesUnderTheirFileNames)
{
    const auto elsewhere = temp.base.getChildFile ("elsewhere");
    auto legacy = makePayload ({ 0.35f, 0.5f, 0.5f, 0.5f, 0.25f }, false); // Bit Depth stored squared
    ASSERT_EQ (legacy.getSize(), 52u);

    const std::tuple<juce::File, const char*, float, float> cases[] {
        { writePreset (elsewhere, "Tape.Loop.gritwellpreset", { 0.7f, 0.5f, 0.5f, 0.5f, 0.3f }), "TapeLoop", 0.7f, 0.3f },
        { writeBytes (elsewhere.getChildFile ("Old One.gritwellpreset"), legacy), "Old One", 0.35f, 0.5f },
    };

    for (const auto& [file, name, gain, bitDepth] : cases)
    {
        SCOPED_TRACE (name);
        view().revealClicked();
        chooser.answer = file;
        clickButton (view().panel.loadButton);

        EXPECT_EQ (chooser.asked.joinIntoString ("|"), "open Import Preset *.gritwellpreset");
        EXPECT_FLOAT_EQ (inputGain(), gain);
        EXPECT_FLOAT_EQ (processor->getParameters()[kBitDepth]->getValue(), bitDepth);
        EXPECT_EQ (current().name, name);
        EXPECT_FALSE (current().valid);
        EXPECT_EQ (view().revealButton.preset.name, name);
        EXPECT_EQ (browserState(), "closed");
        EXPECT_EQ (presetRows(), juce::StringArray ({ "Default", "Warm" })) << "no row is marked";
        chooser.asked.clear();
    }
}

TEST_F (PresetController, ACancelledImportKeepsTheBrowserOpenABadFileClosesItAndChangesNothing)
{
    const auto elsewhere = temp.base.getChildFile ("elsewhere");
    const std::pair<juce::File, const char*> cases[] {
        { juce::File(), "open" },
        { writeBytes (elsewhere.getChildFile ("Short.gritwellpreset"), bytesOf ({ 1, 2, 3 })), "closed" },
        { writeBytes (elsewhere.getChildFile ("Bare.gritwellpreset"), makePayload ({ 0.9f })), "closed" },
        { elsewhere.getChildFile ("Missing.gritwellpreset"), "closed" },
    };

    for (const auto& [file, state] : cases)
    {
        SCOPED_TRACE (file.getFileName());
        view().revealClicked();
        chooser.answer = file;
        controller().importPreset();

        EXPECT_EQ (browserState(), juce::String (state));
        EXPECT_FLOAT_EQ (inputGain(), 0.1f);
        EXPECT_EQ (current().name, "Default");
        EXPECT_TRUE (current().valid);
    }
}

// A file the user picks may be anything; one above the preset size bound is refused
// before any of it is read.
TEST_F (PresetController, AnOversizedImportIsRefusedWithoutBeingRead)
{
    constexpr int64_t hugeSize = 8 * 1024 * 1024;
    const auto huge = writeHugePresetLookalike (temp.base.getChildFile ("Huge.gritwellpreset"), hugeSize);

    // The instrument sees a whole read of that file.
    {
        const auto before = bytesReadByThisProcess();
        juce::MemoryBlock whole;
        ASSERT_TRUE (huge.loadFileAsData (whole));
        ASSERT_GE (bytesReadByThisProcess() - before, hugeSize);
    }

    view().revealClicked();
    chooser.answer = huge;
    const auto before = bytesReadByThisProcess();
    controller().importPreset();

    EXPECT_LT (bytesReadByThisProcess() - before, 64 * 1024);
    EXPECT_EQ (browserState(), "closed");
    EXPECT_FLOAT_EQ (inputGain(), 0.1f);
    EXPECT_TRUE (current().valid);
}

//==============================================================================
TEST_F (PresetController, LoadAndExportNeverWaitForTheFileWindowAndStartWhereTheUserLastWas)
{
    const auto elsewhere = temp.base.getChildFile ("elsewhere");
    const auto picked = writePreset (elsewhere, "Tape Loop.gritwellpreset", { 0.7f });
    view().revealClicked();
    chooser.holdAnswers = true;

    // The click returns with the file window open; more clicks on Load or Export meanwhile
    // open nothing more.
    clickButton (view().panel.loadButton);
    clickButton (view().panel.loadButton);
    clickButton (view().panel.exportButton);
    EXPECT_EQ (chooser.asked.joinIntoString ("|"), "open Import Preset *.gritwellpreset");
    EXPECT_FLOAT_EQ (inputGain(), 0.1f) << "nothing is applied before the answer";

    chooser.answerPending (picked);
    EXPECT_FLOAT_EQ (inputGain(), 0.7f);

    // Export then starts in that folder, under the current preset's name.
    clickButton (view().panel.exportButton);
    EXPECT_EQ (chooser.startingPoints.getLast(), elsewhere.getChildFile ("Tape Loop.gritwellpreset"));
    processor->getParameters()[kInputGain]->setValueNotifyingHost (0.2f);
    const auto target = temp.base.getChildFile ("out").getChildFile ("exported.gritwellpreset");
    target.getParentDirectory().createDirectory();
    chooser.answerPending (target);
    EXPECT_EQ (readAll (target).getSize(), 72u) << "the state at the click is written";
    EXPECT_NE (readAll (target), presentStateFileBytes()) << "not the state changed while choosing";

    // Load starts in the folder last used; once that is gone, in the user's home.
    view().revealClicked();
    clickButton (view().panel.loadButton);
    EXPECT_EQ (chooser.startingPoints.getLast(), target.getParentDirectory());
    chooser.answerPending (juce::File());
    ASSERT_TRUE (target.getParentDirectory().deleteRecursively());
    clickButton (view().panel.loadButton);
    EXPECT_EQ (chooser.startingPoints.getLast(), juce::File::getSpecialLocation (juce::File::userHomeDirectory));

    // The window closes while the file window is open: the late answer changes nothing.
    closeEditor();
    chooser.answerPending (picked);
    EXPECT_FLOAT_EQ (inputGain(), 0.2f);
}

//==============================================================================
TEST_F (PresetController, ExportWritesThePresentStateAsAPresetFile)
{
    processor->getParameters()[kInputGain]->setValueNotifyingHost (0.8f);
    view().revealClicked();
    const auto target = temp.base.getChildFile ("exported.gritwellpreset");

    chooser.answer = juce::File();
    clickButton (view().panel.exportButton);
    EXPECT_FALSE (target.exists()) << "cancelled";

    chooser.answer = target;
    clickButton (view().panel.exportButton);

    EXPECT_EQ (chooser.asked.joinIntoString ("|"), "save Export Preset *.gritwellpreset|save Export Preset *.gritwellpreset");
    EXPECT_EQ (readAll (target), presentStateFileBytes());
    EXPECT_EQ (readAll (target).getSize(), 72u);
    EXPECT_EQ (browserState(), "open");
    EXPECT_EQ (current().name, "Default");
    EXPECT_TRUE (current().valid);

    // Over an existing file: replaced, not appended to.
    processor->getParameters()[kInputGain]->setValueNotifyingHost (0.2f);
    controller().exportPreset();
    EXPECT_EQ (readAll (target), presentStateFileBytes());
}

// A failed export must not destroy the file it was to replace.
TEST_F (PresetController, AFailedExportLeavesTheChosenFileAsItWas)
{
    const auto target = writeBytes (temp.base.getChildFile ("precious.gritwellpreset"), makePresetFileBytes ({ 0.33f }));
    chooser.answer = target;

    // The instrument: with the limit in force a 72-byte write really stops short (and the
    // framework's stream does not even report it).
    {
        const auto probe = temp.base.getChildFile ("probe.bin");
        FileSizeLimit full (20);
        {
            juce::FileOutputStream out (probe);
            out.write (makePresetFileBytes().getData(), 72);
        }
        EXPECT_EQ (probe.getSize(), 20);
    }

    {
        FileSizeLimit full (20);
        controller().exportPreset();
    }

    EXPECT_EQ (readAll (target), makePresetFileBytes ({ 0.33f }));
    EXPECT_EQ (target.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.tmp").size(), 0);
    EXPECT_EQ (view().notice.getParentComponent(), &view());
    EXPECT_EQ (view().notice.getText(), "Could not export \"precious.gritwellpreset\": the file could not be written.");

    // Into a place that cannot hold a file (its folder is a file: refused even to root).
    const auto notAFolder = writeBytes (temp.base.getChildFile ("plain"), makePresetFileBytes());
    chooser.answer = notAFolder.getChildFile ("out.gritwellpreset");
    view().reportOutcome (juce::Result::ok());
    controller().exportPreset();
    EXPECT_EQ (view().notice.getParentComponent(), &view());
    EXPECT_EQ (view().notice.getText(), "Could not export \"out.gritwellpreset\": the file could not be written.");

    // An export that works puts the notice away.
    chooser.answer = temp.base.getChildFile ("fine.gritwellpreset");
    controller().exportPreset();
    EXPECT_EQ (view().notice.getParentComponent(), nullptr);
}

// A save that fails (here: the disk full) says so, leaves the file as it was and leaves the
// current preset as it was: the marking never names a file that does not hold the sound.
TEST_F (PresetController, ASaveThatFailsSaysSoAndKeepsTheFileAndTheCurrentPreset)
{
    view().revealClicked();
    const auto keep = readAll (bankFile ("Keep"));
    const auto full = [this] (PMSimpleButton& button)
    {
        FileSizeLimit limit (20);
        clickButton (button);
    };

    // Save as over "Keep" while the factory's "Default" is current.
    processor->getParameters()[kInputGain]->setValueNotifyingHost (0.9f);
    clickButton (view().panel.saveAsButton);
    view().saveAs.nameInput.setText ("Keep", true);
    pumpMessages();
    ASSERT_TRUE (view().saveAs.overwriteButton.isVisible());
    full (view().saveAs.overwriteButton);

    EXPECT_EQ (readAll (bankFile ("Keep")), keep);
    EXPECT_TRUE (current().valid);
    EXPECT_EQ (current().name, "Default");
    EXPECT_EQ (view().notice.getParentComponent(), &view());
    EXPECT_EQ (view().notice.getText(), "Could not save \"Keep\": the file could not be written.");

    // Save on "Keep" itself.
    clickRow (0, 3);
    clickRow (1, 0);
    processor->getParameters()[kInputGain]->setValueNotifyingHost (0.9f);
    full (view().panel.saveButton);
    EXPECT_EQ (readAll (bankFile ("Keep")), keep);
    EXPECT_EQ (view().notice.getText(), "Could not save \"Keep\": the file could not be written.");
    EXPECT_EQ (temp.userPresets().findChildFiles (juce::File::findFiles, false, "*.tmp").size(), 0);

    // With room again it goes through, and the notice goes.
    clickButton (view().panel.saveButton);
    EXPECT_EQ (readAll (bankFile ("Keep")), presentStateFileBytes());
    EXPECT_EQ (view().notice.getParentComponent(), nullptr);
}

TEST_F (PresetController, ADeleteThatFailsSaysSoAndKeepsTheCurrentPreset)
{
    view().revealClicked();
    clickRow (0, 2);
    clickRow (1, 1); // Dust is current

    // A folder with something in it where the file was: not deleted as a file, not even by root.
    const auto dust = bankFile ("Dust");
    ASSERT_TRUE (dust.deleteFile());
    ASSERT_TRUE (dust.getChildFile ("inside").create());

    clickDeleteButton (1);
    clickButton (view().dialogue.confirmButton);

    EXPECT_TRUE (current().valid);
    EXPECT_EQ (current().name, "Dust");
    EXPECT_EQ (presetRows(), juce::StringArray ({ "Tape[x]", "Dust*[x]" }));
    EXPECT_EQ (view().notice.getParentComponent(), &view());
    EXPECT_EQ (view().notice.getText(), "Could not delete \"Dust\": the file is still there.");

    // A click puts the notice away.
    click (view().notice, { 4.0f, 4.0f });
    EXPECT_EQ (view().notice.getParentComponent(), nullptr);
}

//==============================================================================
TEST_F (PresetController, MessagesRescanReloadOrApplyAPreset)
{
    view().revealClicked();

    // "p": a folder added since the start is listed, the current preset is found again by name.
    writePreset (temp.userPresets().getChildFile ("02_More"), "01_Extra.gritwellpreset");
    controller().presetMessageReceived ("pp"); // two characters: base64, not a rescan
    EXPECT_EQ (library().getCategories().size(), 4);

    controller().presetMessageReceived ("p");
    EXPECT_EQ (library().getCategories().size(), 5);
    EXPECT_EQ (view().categoryList.getItems().size(), 5);
    EXPECT_EQ (view().categoryList.getItems()[3]->name, "More");
    EXPECT_EQ (current().name, "Default");
    EXPECT_TRUE (current().valid);

    // "r": the user preset folder is read again and shown.
    writePreset (temp.userPresets(), "Fresh.gritwellpreset");
    controller().presetMessageReceived ("r");
    EXPECT_EQ (view().getSelectedCategory(), 4);
    EXPECT_EQ (presetRows(), juce::StringArray ({ "Fresh[x]", "Keep[x]" }));

    // Anything else is a base64 preset file.
    const auto file = makePresetFileBytes ({ 0.8f });
    controller().presetMessageReceived (juce::Base64::toBase64 (file.getData(), file.getSize()).toRawUTF8());
    EXPECT_FLOAT_EQ (inputGain(), 0.8f);
    EXPECT_EQ (current().name, "** Imported **");
    EXPECT_FALSE (current().valid);
    EXPECT_EQ (view().revealButton.preset.name, "** Imported **");

    // Not base64, or not a preset: nothing happens.
    for (const auto* text : { "not base64!", "AAAA", "" })
    {
        controller().presetMessageReceived (text);
        EXPECT_FLOAT_EQ (inputGain(), 0.8f) << text;
    }
}
