// Preset names, interrupted writes and oversized files: each case with the failure it prevents.
#include "support/PresetTestSupport.h"
#include "presets/PresetLibrary.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace preset_testing;

namespace
{
/** Every file below the folder, as paths relative to it. */
juce::StringArray filesBelow (const juce::File& folder)
{
    juce::StringArray paths;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        paths.add (entry.getFile().getRelativePathFrom (folder));
    paths.sort (false);
    return paths;
}

/** A child by plain joining (getChildFile would read a leading "~" as a home folder). */
juce::File inFolder (const juce::File& folder, const juce::String& name)
{
    return juce::File (folder.getFullPathName() + "/" + name);
}

juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }
} // namespace

//==============================================================================
// A preset name is user input that becomes a file name.
TEST (PresetFaults, PresetNamesNeverWriteOutsideUserPresets)
{
    TempRoots temp;
    PresetLibrary library (ProductFolders ("Gritwell", {}, temp.roots));
    const auto last = library.getCategories().size() - 1;

    struct Row { const char* typed; const char* fileName; };
    const Row rows[] {
        { "../../../escape", "..-..-..-escape.gritwellpreset" },
        { "..", "...gritwellpreset" },
        { "a/b", "a-b.gritwellpreset" },
        { "/etc/passwd", "-etc-passwd.gritwellpreset" },
        { "..\\..\\win", "..-..-win.gritwellpreset" },
        { "~root", "~root.gritwellpreset" },
        { "Tape: side A", "Tape- side A.gritwellpreset" },
        { "Nul\x01" "Bell\x07", "NulBell.gritwellpreset" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.typed);
        auto data = makePayload ({ 0.5f });
        library.savePreset (data, row.typed, last);
        EXPECT_TRUE (inFolder (temp.userPresets(), row.fileName).existsAsFile());
    }

    // Nothing anywhere but in "User Presets" itself.
    juce::StringArray expected;
    for (const auto& row : rows)
        expected.add (juce::String ("user/Application Support/Ostrovane/Gritwell/User Presets/") + row.fileName);
    expected.sort (false);
    EXPECT_EQ (filesBelow (temp.base), expected);

    // What the user typed is kept where the file system takes it, and becomes current.
    auto data = makePayload ({});
    const auto typed = utf8 ("Tape #1, (warm) @ 50% \u00b1\u00bd \u2014 ok?");
    library.savePreset (data, typed, last);
    EXPECT_TRUE (inFolder (temp.userPresets(), typed + ".gritwellpreset").existsAsFile());
    EXPECT_TRUE (library.getCurrent().valid);
    EXPECT_EQ (library.getCurrent().name, typed);

    library.savePreset (data = makePayload ({}), "a/b", last);
    EXPECT_TRUE (library.getCurrent().valid);
    EXPECT_EQ (library.getCurrent().name, "a-b");
}

TEST (PresetFaults, OverlongPresetNamesAreShortenedToALegalFileName)
{
    const auto longName = juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")), 200); // 400 bytes
    const auto legal = PresetLibrary::makeLegalPresetFileName (longName);

    EXPECT_LE (legal.getNumBytesAsUTF8() + std::strlen (".gritwellpreset"), 255u);
    EXPECT_GT (legal.getNumBytesAsUTF8() + std::strlen (".gritwellpreset"), 253u);
    EXPECT_TRUE (longName.startsWith (legal));

    TempRoots temp;
    PresetLibrary library (ProductFolders ("Gritwell", {}, temp.roots));
    auto data = makePayload ({});
    library.savePreset (data, longName, library.getCategories().size() - 1);
    EXPECT_TRUE (temp.userPresets().getChildFile (legal + ".gritwellpreset").existsAsFile());
    EXPECT_TRUE (library.getCurrent().valid);
}

//==============================================================================
// A failed or interrupted write must not lose the preset it replaces.
TEST (PresetFaults, AFailedWriteLeavesTheOldPresetIntact)
{
    TempRoots temp;
    const auto folder = temp.userPresets();
    const auto target = writePreset (folder, "My Tape.gritwellpreset", { 0.25f });
    const auto old = makePresetFileBytes ({ 0.25f });
    const auto replacement = makePresetFileBytes ({ 0.75f });

    // The write fails half-way (disk full, I/O error): the target keeps its old content.
    const auto ok = PresetFile::replaceFileContent (target, [&] (juce::OutputStream& out)
    {
        out.write (replacement.getData(), 30);
        return false;
    });

    EXPECT_FALSE (ok);
    juce::MemoryBlock onDisk;
    target.loadFileAsData (onDisk);
    EXPECT_EQ (onDisk, old);
    EXPECT_EQ (filesBelow (folder), juce::StringArray ({ "My Tape.gritwellpreset" })); // no leftover
}

TEST (PresetFaults, AWriteInterruptedByACrashNeverShowsAPartialPreset)
{
    TempRoots temp;
    const auto folder = temp.userPresets();
    const auto target = writePreset (folder, "My Tape.gritwellpreset", { 0.25f });
    const auto replacement = makePresetFileBytes ({ 0.75f });

    // Look at the disk while the new content is half written, as after a crash at that moment.
    const auto ok = PresetFile::replaceFileContent (target, [&] (juce::OutputStream& out)
    {
        out.write (replacement.getData(), 30);
        out.flush();

        juce::MemoryBlock onDisk;
        target.loadFileAsData (onDisk);
        EXPECT_EQ (onDisk, makePresetFileBytes ({ 0.25f })); // old preset still whole

        PresetLibrary library (ProductFolders ("Gritwell", {}, temp.roots));
        const auto& presets = library.getCategories().getLast().presets;
        EXPECT_EQ (presets.size(), 1);                         // the partial file is not listed
        EXPECT_EQ (presets[0].path, target.getFullPathName());
        EXPECT_EQ (filesBelow (folder).size(), 2);             // old file + hidden temporary

        out.write (static_cast<const char*> (replacement.getData()) + 30, replacement.getSize() - 30);
        return true;
    });

    EXPECT_TRUE (ok);
    juce::MemoryBlock onDisk;
    target.loadFileAsData (onDisk);
    EXPECT_EQ (onDisk, replacement);
    EXPECT_EQ (filesBelow (folder), juce::StringArray ({ "My Tape.gritwellpreset" }));
}

TEST (PresetFaults, SavingOverAPresetReplacesItThroughATemporaryFile)
{
    TempRoots temp;
    writePreset (temp.userPresets(), "My Tape.gritwellpreset", { 0.25f });
    PresetLibrary library (ProductFolders ("Gritwell", {}, temp.roots));

    auto data = makePayload ({ 0.75f });
    library.savePreset (data, "My Tape", library.getCategories().size() - 1);

    juce::MemoryBlock onDisk;
    temp.userPresets().getChildFile ("My Tape.gritwellpreset").loadFileAsData (onDisk);
    EXPECT_EQ (onDisk, makePresetFileBytes ({ 0.75f }));
    EXPECT_EQ (filesBelow (temp.userPresets()), juce::StringArray ({ "My Tape.gritwellpreset" }));
}

//==============================================================================
// A huge file in a preset folder must not be read into memory.
TEST (PresetFaults, AnOversizedFileIsInvalidWithoutBeingRead)
{
    TempRoots temp;
    const auto category = temp.factoryRoot().getChildFile ("01_General");
    writePreset (category, "01_Default.gritwellpreset");

    // 256 MiB (sparse) whose header is otherwise valid: magic and a matching size field.
    constexpr int32_t hugeSize = 256 * 1024 * 1024;
    auto header = makePresetFileBytes();
    header.setSize (16);
    auto* field = static_cast<uint8_t*> (header.getData()) + 12;
    for (int i = 0; i < 4; ++i)
        field[i] = (uint8_t) (((uint32_t) hugeSize >> (8 * i)) & 0xFF);
    const auto huge = writeBytes (category.getChildFile ("02_Huge.gritwellpreset"), header);
    ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), hugeSize), 0);
    ASSERT_EQ (huge.getSize(), (juce::int64) hugeSize);

    EXPECT_EQ (PresetFile::readWholeFile (huge), nullptr);
    EXPECT_FALSE (isValidPresetFile (huge));

    PresetLibrary library (ProductFolders ("Gritwell", {}, temp.roots));
    ASSERT_EQ (library.getCategories()[0].presets.size(), 1);
    EXPECT_EQ (library.getCategories()[0].presets[0].name, "Default");

    // The bound: 64 KiB with a matching header still passes, one byte more does not.
    const auto atBound = [&] (int size)
    {
        juce::MemoryBlock block ((size_t) size, true);
        auto wrapped = makePresetFileBytes();
        std::memcpy (block.getData(), wrapped.getData(), 12);
        auto* bytes = static_cast<uint8_t*> (block.getData());
        for (int i = 0; i < 4; ++i)
            bytes[12 + i] = (uint8_t) (((uint32_t) size >> (8 * i)) & 0xFF);
        return isValidPresetFile (writeBytes (temp.base.getChildFile ("bound.gritwellpreset"), block));
    };

    EXPECT_TRUE (atBound (65536));
    EXPECT_FALSE (atBound (65537));
}
