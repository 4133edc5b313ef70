// the per-user settings file.
#include "support/PresetTestSupport.h"
#include "presets/OVGlobalSettings.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace preset_testing;

// The stored text is a percent; readZoomScale returns it times 0.01 only when it parses and lies
// in [20, 300], and otherwise returns nullopt.
TEST (GlobalSettings, ZoomValuesOutsideTwentyToThreeHundredAreIgnored)
{
    TempRoots temp;
    OVGlobalSettings settings (temp.roots);

    // With no "Zoom" value stored, the read yields 1.0, the same result as the text "100".
    EXPECT_EQ (settings.readZoomScale(), std::optional<float> (100.0f * 0.01f)); // missing: "100"

    struct Row { const char* text; std::optional<float> scale; };
    const Row rows[] {
        { "20", 20.0f * 0.01f },
        { "19", std::nullopt },
        { "300", 300.0f * 0.01f },
        { "301", std::nullopt },
        { "abc", std::nullopt },
        { "150", 150.0f * 0.01f },
    };

    // Every row overwrites the same key on one instance; "abc" shows that unparsable text is
    // refused just like an out-of-range number.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        settings.getProperties().setValue ("Zoom", row.text);
        EXPECT_EQ (settings.readZoomScale(), row.scale);
    }
}

// Constructing the settings creates the user product folder but no file; the first write creates
// the file.
TEST (GlobalSettings, AMissingFolderIsCreatedAndAWriteIsOnDiskAtOnce)
{
    TempRoots temp;
    ASSERT_FALSE (temp.userProductFolder().exists());

    OVGlobalSettings settings (temp.roots);
    const auto file = temp.userProductFolder().getChildFile ("Gritwell.settings");
    EXPECT_TRUE (temp.userProductFolder().isDirectory());
    EXPECT_EQ (settings.getSettingsFile(), file);
    EXPECT_FALSE (file.exists());

    // The file must exist right after this call, with no delayed save in between.
    settings.writeZoomPercent (150);
    ASSERT_TRUE (file.existsAsFile()); // no 3000 ms wait

    // Compressed binary properties: "CPRP", then a zlib stream of the count and the pairs.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    ASSERT_GT (bytes.getSize(), 6u);
    EXPECT_EQ (juce::MemoryBlock (bytes.getData(), 4), bytesOf ({ 'C', 'P', 'R', 'P' }));
    EXPECT_EQ ((uint8_t) bytes[4], 0x78); // zlib header
    EXPECT_EQ ((uint8_t) bytes[5], 0xDA); // compression level 9

    // The zlib stream starts after the four-byte "CPRP" tag, and it is inflated in zlib format
    // rather than gzip.
    juce::MemoryInputStream compressed (static_cast<const char*> (bytes.getData()) + 4, bytes.getSize() - 4, false);
    juce::GZIPDecompressorInputStream unzipped (&compressed, false, juce::GZIPDecompressorInputStream::zlibFormat);
    juce::MemoryBlock content;
    unzipped.readIntoMemoryBlock (content);

    // The content holds a 32-bit count of pairs, then each key and value as null-terminated text,
    // hence the lengths 5 and 4.
    juce::MemoryOutputStream expected;
    expected.writeInt (1);
    expected.write ("Zoom", 5);
    expected.write ("150", 4);
    EXPECT_EQ (content, expected.getMemoryBlock());

    // A new instance reads the latest file.
    OVGlobalSettings another (temp.roots);
    // A fresh instance has only the file to go on, so this read proves the value was persisted.
    EXPECT_EQ (another.readZoomScale(), std::optional<float> (150.0f * 0.01f));
    EXPECT_EQ (another.getProperties().getValue ("Zoom"), "150");
}

// The settings file holds a few bytes; whatever else sits in its place is neither read
// (a pipe would block, a huge or inflating file would cost memory and time) nor replaced.
TEST (GlobalSettings, AnythingButASmallRegularFileIsLeftAloneAndUnread)
{
    // Builds the uncompressed content for one "Zoom" pair with the given percent; writeString
    // appends the terminating null.
    const auto zoomFile = [] (int percent)
    {
        juce::MemoryOutputStream content;
        content.writeInt (1);
        content.write ("Zoom", 5);
        content.writeString (juce::String (percent));
        return content.getMemoryBlock();
    };

    // Prepends the "CPRP" tag and deflates at level 9; the inner scope destroys the compressor so
    // it flushes into out before the block is taken.
    const auto compressed = [] (const juce::MemoryBlock& content)
    {
        juce::MemoryOutputStream out;
        out.write ("CPRP", 4);
        {
            juce::GZIPCompressorOutputStream zipped (out, 9);
            zipped.write (content.getData(), content.getSize());
        }
        return out.getMemoryBlock();
    };

    // A zlib bomb: a small file whose content inflates far beyond the bound.
    auto bomb = zoomFile (150);
    // Appending 4 × maxContentSize zero bytes gives content that deflates to a small file but
    // inflates far past the content bound.
    bomb.append (juce::MemoryBlock ((size_t) OVGlobalSettings::maxContentSize * 4, true).getData(),
                 (size_t) OVGlobalSettings::maxContentSize * 4);

    // read tells whether the instance should end up backed by the file and see its zoom of 150.
    struct Case { const char* what; std::function<void (const juce::File&)> make; bool read; };
    const Case cases[] {
        { "a valid file",        [&] (const juce::File& f) { f.replaceWithData (compressed (zoomFile (150)).getData(), compressed (zoomFile (150)).getSize()); }, true },
        { "a named pipe",        [] (const juce::File& f) { ASSERT_EQ (::mkfifo (f.getFullPathName().toRawUTF8(), 0600), 0); }, false },
        { "a folder",            [] (const juce::File& f) { f.createDirectory(); }, false },
        { "an oversized file",   [&] (const juce::File& f)
                                 {
                                     auto big = compressed (zoomFile (150));
                                     // Zero-padding to maxFileSize + 1 puts the file one byte over
                                     // the size bound while keeping a valid start.
                                     big.setSize ((size_t) OVGlobalSettings::maxFileSize + 1, true);
                                     f.replaceWithData (big.getData(), big.getSize());
                                 }, false },
        { "a zlib bomb",         [&] (const juce::File& f) { f.replaceWithData (compressed (bomb).getData(), compressed (bomb).getSize()); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case gets fresh roots, so no case's file can leak into the next.
        TempRoots temp;
        ASSERT_TRUE (temp.userProductFolder().createDirectory());
        const auto file = temp.userProductFolder().getChildFile ("Gritwell.settings");
        c.make (file);

        // Taken before construction, to show later that a refused file is never rewritten.
        const auto before = file.getLastModificationTime();

        OVGlobalSettings settings (temp.roots);
        EXPECT_EQ (settings.isBackedByFile(), c.read);
        // A refused file leaves the missing-value default, a scale of 1.0.
        EXPECT_EQ (settings.readZoomScale(), std::optional<float> ((c.read ? 150.0f : 100.0f) * 0.01f));

        // A zoom picked now applies to this instance; a refused file stays as it was.
        settings.writeZoomPercent (175);
        EXPECT_EQ (settings.readZoomScale(), std::optional<float> (175.0f * 0.01f));

        if (! c.read)
        {
            EXPECT_EQ (file.getLastModificationTime(), before);
            // A second instance still refuses the untouched file, so the 175 lived only in memory.
            EXPECT_FALSE (OVGlobalSettings (temp.roots).isBackedByFile());
        }
    }
}
