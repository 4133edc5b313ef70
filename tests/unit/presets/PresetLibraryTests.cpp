// the preset library, in temporary folders.
#include "support/PresetTestSupport.h"
#include "presets/PresetLibrary.h"

#include <gtest/gtest.h>

using namespace preset_testing;

namespace
{
ProductFolders foldersOn (const TempRoots& temp)
{
    return ProductFolders ("Gritwell", "group.ostrovane.gritwell", temp.roots);
}

juce::StringArray categoryNames (const PresetLibrary& library)
{
    juce::StringArray names;
    for (const auto& category : library.getCategories())
        names.add (category.name);
    return names;
}

juce::StringArray presetNames (const PresetLibrary& library, int categoryIndex)
{
    juce::StringArray names;
    for (const auto& preset : library.getCategories()[categoryIndex].presets)
        names.add (preset.name);
    return names;
}

int lastCategory (const PresetLibrary& library) { return library.getCategories().size() - 1; }
} // namespace

TEST (PresetLibrary, FoldersOnTheGivenRoots)
{
    TempRoots temp;
    const auto folders = foldersOn (temp);

    // The user product folder is created; the shared one is maker-less while the maker folder is missing.
    EXPECT_TRUE (temp.userProductFolder().isDirectory());
    EXPECT_EQ (folders.userFolder, temp.userProductFolder());
    EXPECT_EQ (folders.sharedFolder, temp.roots.sharedData.getChildFile ("Application Support/Ostrovane"));
    EXPECT_FALSE (folders.sharedFolder.exists());

    temp.factoryRoot();
    EXPECT_EQ (foldersOn (temp).sharedFolder, temp.roots.sharedData.getChildFile ("Application Support/Ostrovane/Gritwell"));

    const auto system = ProductFolders::Roots::system();
    EXPECT_EQ (system.userData, juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));
    EXPECT_EQ (system.sharedData, juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory));
}

TEST (PresetLibrary, CategoriesAndTheirOrder)
{
    TempRoots temp;
    const auto factory = temp.factoryRoot();
    writePreset (factory.getChildFile ("02_Drums"), "01_Kit.gritwellpreset");
    writePreset (factory.getChildFile ("01_Bass"), "01_Sub.gritwellpreset");
    factory.getChildFile ("Keys").createDirectory();
    writePreset (temp.userPresets().getChildFile ("01_Live"), "01_Stage.gritwellpreset");
    writePreset (temp.userPresets(), "Mine.gritwellpreset");

    PresetLibrary library (foldersOn (temp));
    const auto& categories = library.getCategories();

    EXPECT_EQ (categoryNames (library), juce::StringArray ({ "Bass", "Drums", "Keys", "Live", "User Presets" }));

    for (int i = 0; i < categories.size(); ++i)
        EXPECT_EQ (categories[i].index, i);

    EXPECT_FALSE (categories[0].isUser);
    EXPECT_EQ (categories[0].folder, "01_Bass");
    EXPECT_TRUE (categories[3].isUser);
    EXPECT_EQ (categories[3].folder, "User Presets/01_Live");
    EXPECT_TRUE (categories[4].isUser);
    EXPECT_EQ (categories[4].folder, "User Presets");

    EXPECT_EQ (presetNames (library, 0), juce::StringArray ({ "Sub" }));
    EXPECT_EQ (presetNames (library, 2).size(), 0); // empty folder, still listed
    EXPECT_EQ (presetNames (library, 3), juce::StringArray ({ "Stage" }));
    EXPECT_EQ (presetNames (library, 4), juce::StringArray ({ "Mine" }));

    const auto& sub = categories[0].presets[0];
    EXPECT_TRUE (sub.valid);
    EXPECT_EQ (sub.categoryIndex, 0);
    EXPECT_EQ (sub.presetIndex, 0);
    EXPECT_FALSE (sub.isUser);
    EXPECT_EQ (sub.path, factory.getChildFile ("01_Bass/01_Sub.gritwellpreset").getFullPathName());
    EXPECT_TRUE (categories[4].presets[0].isUser);
}

TEST (PresetLibrary, WithoutAnyFolderThereIsOnlyTheEmptyUserCategory)
{
    TempRoots temp;
    PresetLibrary library (foldersOn (temp));

    EXPECT_EQ (categoryNames (library), juce::StringArray ({ "User Presets" }));
    EXPECT_TRUE (library.getCategories()[0].presets.isEmpty());
    EXPECT_FALSE (library.getCurrent().valid);
    EXPECT_EQ (library.getCurrent().name, "missing preset");
}

TEST (PresetLibrary, DisplayNames)
{
    // Only a leading number and "_" (the factory bank's place in the list) is dropped; every
    // other name shows as it is, so no two folders or presets read alike.
    struct Row { const char* name; bool keep; const char* expected; };
    const Row rows[] {
        { "01_Warm_Tape", false, "Warm_Tape" },
        { "01_General", false, "General" },
        { "03_Dusty Loop.gritwellpreset", false, "Dusty Loop" },
        { "3_Short.gritwellpreset", false, "Short" },
        { "01_02_Twice", false, "02_Twice" },
        { "01_Lo.Fi.gritwellpreset", false, "LoFi" },
        { "01_", false, "" },
        { "Tapes", false, "Tapes" },
        { "My Tape.gritwellpreset", false, "My Tape" },
        { "Keys", false, "Keys" },
        { "", false, "" },
        { "_Lead", false, "_Lead" },
        { "a__b", false, "a__b" },
        { "Take_2.gritwellpreset", false, "Take_2" },
        { "1a_Mix", false, "1a_Mix" },
        { "-1_Minus", false, "-1_Minus" },
        { " 1_Space", false, " 1_Space" },
        { "Vol.2.gritwellpreset", true, "Vol2" },
        { "Tape.gritwellpreset", true, "Tape" },
        { "NoDot", true, "NoDot" },
        { "03_Kept.gritwellpreset", true, "03_Kept" },
        { "My_Tape.gritwellpreset", true, "My_Tape" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_EQ (PresetLibrary::makeDisplayName (row.name, row.keep), row.expected);
    }
}

TEST (PresetLibrary, ListingSortsIgnoringCaseAndMatchesTheExtensionIgnoringCase)
{
    TempRoots temp;
    const auto user = temp.userPresets();
    writePreset (user, "b.gritwellpreset");
    writePreset (user, "A.gritwellpreset");
    writePreset (user, "C.GRITWELLPRESET");
    writePreset (user, "D.fxp");                              // valid content, other extension
    user.getChildFile ("E.gritwellpreset").createDirectory(); // a folder is not a file
    writePreset (user, ".Hidden.gritwellpreset");             // hidden entries are included

    PresetLibrary library (foldersOn (temp));
    // The folder "E.gritwellpreset" is a user sub-folder category, not a preset.
    ASSERT_EQ (categoryNames (library), juce::StringArray ({ "E", "User Presets" }));
    EXPECT_EQ (presetNames (library, lastCategory (library)), juce::StringArray ({ "Hidden", "A", "b", "C" }));
}

TEST (PresetLibrary, InvalidFilesAreSkippedAndTakeNoIndex)
{
    TempRoots temp;
    const auto category = temp.factoryRoot().getChildFile ("01_General");
    writePreset (category, "01_A.gritwellpreset");
    writeBytes (category.getChildFile ("02_Bad.gritwellpreset"), makePayload ({})); // 56 bytes, no header
    writeBytes (category.getChildFile ("03_Legacy.gritwellpreset"), makePayload ({}, false));
    writeBytes (category.getChildFile ("04_Empty.gritwellpreset"), {});

    PresetLibrary library (foldersOn (temp));
    const auto& presets = library.getCategories()[0].presets;

    ASSERT_EQ (presets.size(), 2);
    EXPECT_EQ (presets[0].name, "A");
    EXPECT_EQ (presets[1].name, "Legacy");
    EXPECT_EQ (presets[1].presetIndex, 1);
}

TEST (PresetLibrary, ReadPresetFileGivesTheWholeFile)
{
    TempRoots temp;
    writePreset (temp.factoryRoot().getChildFile ("01_General"), "01_Default.gritwellpreset", { 0.25f });
    PresetLibrary library (foldersOn (temp));

    const auto bytes = library.readPresetFile (0, 0);
    ASSERT_NE (bytes, nullptr);
    EXPECT_EQ (*bytes, makePresetFileBytes ({ 0.25f })); // header not removed

    EXPECT_EQ (library.readPresetFile (0, 1), nullptr);
    EXPECT_EQ (library.readPresetFile (5, 0), nullptr);

    // A listed file replaced on disk by a corrupt one reads as bytes that the rule refuses.
    writeBytes (juce::File (library.getCategories()[0].presets[0].path), makePayload ({}));
    const auto corrupt = library.readPresetFile (0, 0);
    ASSERT_NE (corrupt, nullptr);
    auto block = *corrupt;
    EXPECT_FALSE (unwrapPresetDataInPlace (block));
}

TEST (PresetLibrary, HasNextPreset)
{
    TempRoots temp;
    const auto factory = temp.factoryRoot();
    writePreset (factory.getChildFile ("01_A"), "01_One.gritwellpreset");
    writePreset (factory.getChildFile ("01_A"), "02_Two.gritwellpreset");
    factory.getChildFile ("02_B").createDirectory();  // empty
    writePreset (factory.getChildFile ("03_C"), "01_One.gritwellpreset");
    writePreset (factory.getChildFile ("03_C"), "02_Two.gritwellpreset");
    // categories: A(0) B(1) C(2) User Presets(3), the last one empty for now

    PresetLibrary library (foldersOn (temp));
    ASSERT_EQ (library.getCategories().size(), 4);

    EXPECT_FALSE (library.hasNextPreset()); // no valid current preset

    // Any preset of a category before the last two, even with every later category empty.
    ASSERT_TRUE (library.selectPreset (0, 1));
    EXPECT_TRUE (library.hasNextPreset());

    // c = n - 2: not its last preset -> true; its last preset -> only if the last category has one.
    ASSERT_TRUE (library.selectPreset (2, 0));
    EXPECT_TRUE (library.hasNextPreset());
    ASSERT_TRUE (library.selectPreset (2, 1));
    EXPECT_FALSE (library.hasNextPreset());

    writePreset (temp.userPresets(), "a.gritwellpreset");
    writePreset (temp.userPresets(), "b.gritwellpreset");
    ASSERT_TRUE (library.reloadCategory (3));
    EXPECT_TRUE (library.hasNextPreset());

    // Last category: true except on its last preset.
    ASSERT_TRUE (library.selectPreset (3, 0));
    EXPECT_TRUE (library.hasNextPreset());
    ASSERT_TRUE (library.selectPreset (3, 1));
    EXPECT_FALSE (library.hasNextPreset());

    library.clearCurrent();
    EXPECT_FALSE (library.hasNextPreset());
}

TEST (PresetLibrary, SaveIntoTheLastCategory)
{
    TempRoots temp;
    PresetLibrary library (foldersOn (temp));
    const auto last = lastCategory (library);

    auto data = makePayload ({ 0.1f, 0.2f });
    library.savePreset (data, "My Tape", last);

    EXPECT_EQ (data, makePresetFileBytes ({ 0.1f, 0.2f })); // wrapped in place
    const auto file = temp.userPresets().getChildFile ("My Tape.gritwellpreset");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (readAll (file), data);

    EXPECT_EQ (presetNames (library, last), juce::StringArray ({ "My Tape" }));
    const auto& current = library.getCurrent();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "My Tape");
    EXPECT_EQ (current.categoryIndex, last);
    EXPECT_EQ (current.presetIndex, 0);
    EXPECT_TRUE (current.isUser);
    EXPECT_EQ (current.path, file.getFullPathName());

    // Saving again under the same name replaces the content rather than appending to it.
    auto second = makePayload ({ 0.9f });
    library.savePreset (second, "My Tape", last);
    EXPECT_EQ (readAll (file), makePresetFileBytes ({ 0.9f }));
    EXPECT_EQ (presetNames (library, last).size(), 1);
}

TEST (PresetLibrary, SaveIntoAFactoryCategoryDoesNothing)
{
    TempRoots temp;
    writePreset (temp.factoryRoot().getChildFile ("01_General"), "01_Default.gritwellpreset");
    PresetLibrary library (foldersOn (temp));

    auto data = makePayload ({});
    library.savePreset (data, "Nope", 0);
    library.savePreset (data, "Nope", 7);

    EXPECT_EQ (data.getSize(), 56u); // not wrapped
    EXPECT_FALSE (temp.userPresets().getChildFile ("Nope.gritwellpreset").exists());
    EXPECT_FALSE (library.getCurrent().valid);
}

TEST (PresetLibrary, SaveIntoASubFolderCategoryWritesIntoUserPresets)
{
    TempRoots temp;
    const auto sub = temp.userPresets().getChildFile ("01_Live");
    writePreset (sub, "01_Stage.gritwellpreset");
    PresetLibrary library (foldersOn (temp));
    ASSERT_EQ (categoryNames (library), juce::StringArray ({ "Live", "User Presets" }));
    ASSERT_TRUE (library.selectPreset (1, 0) == false); // "User Presets" is empty
    ASSERT_TRUE (library.selectPreset (0, 0));

    auto data = makePayload ({});
    library.savePreset (data, "My Tape", 0);

    EXPECT_TRUE (temp.userPresets().getChildFile ("My Tape.gritwellpreset").existsAsFile());
    EXPECT_FALSE (sub.getChildFile ("My Tape.gritwellpreset").exists());

    // The sub-folder was reloaded alone, so its names now keep their prefix; the current
    // preset (named "Stage") finds no entry of that name and stays as it was.
    EXPECT_EQ (presetNames (library, 0), juce::StringArray ({ "01_Stage" }));
    EXPECT_TRUE (library.getCurrent().valid);
    EXPECT_EQ (library.getCurrent().name, "Stage");
    EXPECT_EQ (presetNames (library, 1).size(), 0); // the last category was not reloaded

    // The same file inside a user sub-folder shows with its whole name: it has no place number.
    writePreset (sub, "My Tape.gritwellpreset");
    library.rescan();
    EXPECT_EQ (presetNames (library, 0), juce::StringArray ({ "Stage", "My Tape" }));
    ASSERT_TRUE (library.reloadCategory (0));
    EXPECT_EQ (presetNames (library, 0), juce::StringArray ({ "01_Stage", "My Tape" }));

    // Now the sub-folder holds a preset of the saved name: it becomes current.
    auto again = makePayload ({});
    library.savePreset (again, "my tape", 0);
    EXPECT_TRUE (library.getCurrent().valid);
    EXPECT_EQ (library.getCurrent().name, "My Tape");
    EXPECT_EQ (library.getCurrent().categoryIndex, 0);
}

TEST (PresetLibrary, CurrentAfterSaveIgnoresCase)
{
    TempRoots temp;
    writePreset (temp.userPresets(), "My Tape.gritwellpreset");
    PresetLibrary library (foldersOn (temp));
    const auto last = lastCategory (library);

    auto data = makePayload ({});
    library.savePreset (data, "my tape", last);

    // This file system tells case apart: a second file; the first entry equal ignoring case is current.
    EXPECT_EQ (presetNames (library, last).size(), 2);
    EXPECT_TRUE (library.getCurrent().valid);
    EXPECT_EQ (library.getCurrent().presetIndex, 0);
    EXPECT_TRUE (library.getCurrent().name.equalsIgnoreCase ("my tape"));
}

TEST (PresetLibrary, ReloadFollowsTheCurrentPresetByName)
{
    TempRoots temp;
    const auto category = temp.factoryRoot().getChildFile ("01_Pads");
    writePreset (category, "01_Air.gritwellpreset");
    writePreset (category, "02_Pad.gritwellpreset");
    PresetLibrary library (foldersOn (temp));
    ASSERT_TRUE (library.selectPresetByName ("Pads", "Pad"));
    ASSERT_EQ (library.getCurrent().presetIndex, 1);

    // Renamed on disk: the display name stays, the index and path follow.
    ASSERT_TRUE (category.getChildFile ("02_Pad.gritwellpreset").moveFileTo (category.getChildFile ("00_Pad.gritwellpreset")));
    ASSERT_TRUE (library.reloadCategory (0));
    EXPECT_TRUE (library.getCurrent().valid);
    EXPECT_EQ (library.getCurrent().name, "Pad");
    EXPECT_EQ (library.getCurrent().presetIndex, 0);
    EXPECT_EQ (library.getCurrent().path, category.getChildFile ("00_Pad.gritwellpreset").getFullPathName());

    // Two files with the same display name: the current preset follows the last of them.
    writePreset (category, "03_Pad.gritwellpreset");
    ASSERT_TRUE (library.reloadCategory (0));
    EXPECT_EQ (presetNames (library, 0), juce::StringArray ({ "Pad", "Air", "Pad" }));
    EXPECT_EQ (library.getCurrent().presetIndex, 2);

    // A display name that changed case is another name: the current record stays as it was.
    const auto before = library.getCurrent();
    ASSERT_TRUE (category.getChildFile ("00_Pad.gritwellpreset").deleteFile());
    ASSERT_TRUE (category.getChildFile ("03_Pad.gritwellpreset").moveFileTo (category.getChildFile ("03_PAD.gritwellpreset")));
    ASSERT_TRUE (library.reloadCategory (0));
    EXPECT_EQ (library.getCurrent().presetIndex, before.presetIndex);
    EXPECT_EQ (library.getCurrent().path, before.path);

    // A vanished folder: the reload reports false and keeps the category's presets.
    ASSERT_TRUE (category.deleteRecursively());
    EXPECT_FALSE (library.reloadCategory (0));
    EXPECT_EQ (presetNames (library, 0), juce::StringArray ({ "Air", "PAD" }));
}

TEST (PresetLibrary, CurrentPresetTransitions)
{
    TempRoots temp;
    const auto factory = temp.factoryRoot();
    writePreset (factory.getChildFile ("01_General"), "01_Default.gritwellpreset");
    writePreset (factory.getChildFile ("01_General"), "02_Warm.gritwellpreset");
    PresetLibrary library (foldersOn (temp));
    const auto& current = library.getCurrent();

    // selectPreset succeeds: the entry's fields.
    ASSERT_TRUE (library.selectPreset (0, 1));
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "Warm");
    EXPECT_EQ (current.categoryIndex, 0);
    EXPECT_EQ (current.presetIndex, 1);

    // selectPreset fails: no change.
    EXPECT_FALSE (library.selectPreset (0, 2));
    EXPECT_FALSE (library.selectPreset (3, 0));
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "Warm");

    // selectPresetByName succeeds / fails (exact, case-sensitive).
    ASSERT_TRUE (library.selectPresetByName ("General", "Default"));
    EXPECT_EQ (current.presetIndex, 0);
    EXPECT_FALSE (library.selectPresetByName ("general", "Warm"));
    EXPECT_FALSE (current.valid);
    EXPECT_EQ (current.name, "Warm");
    EXPECT_EQ (current.presetIndex, 0); // other fields unchanged

    // rescan: not valid, "missing preset", other fields unchanged.
    ASSERT_TRUE (library.selectPreset (0, 1));
    library.rescan();
    EXPECT_FALSE (current.valid);
    EXPECT_EQ (current.name, "missing preset");
    EXPECT_EQ (current.presetIndex, 1);
    EXPECT_EQ (current.path, factory.getChildFile ("01_General/02_Warm.gritwellpreset").getFullPathName());

    // Deleting the current preset clears valid and keeps the name; importing and a
    // preset message set the shown name.
    ASSERT_TRUE (library.selectPreset (0, 1));
    library.clearCurrent();
    EXPECT_FALSE (current.valid);
    EXPECT_EQ (current.name, "Warm");
    library.clearCurrent ("** Imported **");
    EXPECT_FALSE (current.valid);
    EXPECT_EQ (current.name, "** Imported **");
    EXPECT_EQ (current.presetIndex, 1);
}

TEST (PresetLibrary, CurrentHashesFollowEveryChange)
{
    TempRoots temp;
    writePreset (temp.factoryRoot().getChildFile ("01_General"), "01_Default.gritwellpreset");
    PresetLibrary library (foldersOn (temp));

    EXPECT_FALSE (library.getCurrentHashes().valid);

    ASSERT_TRUE (library.selectPresetByName ("General", "Default"));
    auto hashes = library.getCurrentHashes();
    EXPECT_TRUE (hashes.valid);
    EXPECT_EQ (hashes.categoryHash, juce::String ("General").hashCode());
    EXPECT_EQ (hashes.presetHash, juce::String ("Default").hashCode());

    // h = h * 31 + code point, wrapping, from 0.
    int32_t expected = 0;
    for (auto c : juce::String ("General"))
        expected = (int32_t) ((uint32_t) expected * 31u + (uint32_t) c);
    EXPECT_EQ (hashes.categoryHash, expected);

    library.clearCurrent();
    EXPECT_FALSE (library.getCurrentHashes().valid);

    library.selectPresetByHashes (juce::String ("General").hashCode(), juce::String ("Default").hashCode());
    EXPECT_TRUE (library.getCurrent().valid);
    EXPECT_TRUE (library.getCurrentHashes().valid);

    library.selectPresetByHashes (juce::String ("General").hashCode(), 12345);
    EXPECT_FALSE (library.getCurrent().valid);
    EXPECT_EQ (library.getCurrent().name, "Default");
    EXPECT_FALSE (library.getCurrentHashes().valid);
}

TEST (PresetLibrary, UserPresetsPathTakenByAFile)
{
    // A regular file where "User Presets" belongs: no folder can be made there, even by root.
    TempRoots temp;
    temp.userProductFolder().createDirectory();
    writeBytes (temp.userProductFolder().getChildFile ("User Presets"), makePresetFileBytes());
    writePreset (temp.factoryRoot().getChildFile ("01_General"), "01_Default.gritwellpreset");

    PresetLibrary library (foldersOn (temp));
    ASSERT_TRUE (library.selectPreset (0, 0));

    auto data = makePayload ({});
    const auto outcome = library.savePreset (data, "My Tape", lastCategory (library));

    EXPECT_EQ (outcome.getErrorMessage(), "Could not save \"My Tape\": the folder \"User Presets\" cannot be made.");
    EXPECT_TRUE (temp.userProductFolder().getChildFile ("User Presets").existsAsFile());
    EXPECT_TRUE (library.getCurrent().valid);
    EXPECT_EQ (library.getCurrent().name, "Default");

    // A factory category is never saved into.
    EXPECT_TRUE (library.savePreset (data, "My Tape", 0).failed());
}
