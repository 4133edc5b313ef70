// the per-user settings file.
#include "support/PresetTestSupport.h"
#include "presets/OVGlobalSettings.h"

#include <gtest/gtest.h>

using namespace preset_testing;

TEST (GlobalSettings, ZoomValuesOutsideTwentyToThreeHundredAreIgnored)
{
    TempRoots temp;
    OVGlobalSettings settings (temp.roots);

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

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        settings.getProperties().setValue ("Zoom", row.text);
        EXPECT_EQ (settings.readZoomScale(), row.scale);
    }
}

TEST (GlobalSettings, AMissingFolderIsCreatedAndAWriteIsOnDiskAtOnce)
{
    TempRoots temp;
    ASSERT_FALSE (temp.userProductFolder().exists());

    OVGlobalSettings settings (temp.roots);
    const auto file = temp.userProductFolder().getChildFile ("Gritwell.settings");
    EXPECT_TRUE (temp.userProductFolder().isDirectory());
    EXPECT_EQ (settings.getSettingsFile(), file);
    EXPECT_FALSE (file.exists());

    settings.writeZoomPercent (150);
    ASSERT_TRUE (file.existsAsFile()); // no 3000 ms wait

    // Compressed binary properties: "CPRP", then a zlib stream of the count and the pairs.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    ASSERT_GT (bytes.getSize(), 6u);
    EXPECT_EQ (juce::MemoryBlock (bytes.getData(), 4), bytesOf ({ 'C', 'P', 'R', 'P' }));
    EXPECT_EQ ((uint8_t) bytes[4], 0x78); // zlib header
    EXPECT_EQ ((uint8_t) bytes[5], 0xDA); // compression level 9

    juce::MemoryInputStream compressed (static_cast<const char*> (bytes.getData()) + 4, bytes.getSize() - 4, false);
    juce::GZIPDecompressorInputStream unzipped (&compressed, false, juce::GZIPDecompressorInputStream::zlibFormat);
    juce::MemoryBlock content;
    unzipped.readIntoMemoryBlock (content);

    juce::MemoryOutputStream expected;
    expected.writeInt (1);
    expected.write ("Zoom", 5);
    expected.write ("150", 4);
    EXPECT_EQ (content, expected.getMemoryBlock());

    // A new instance reads the latest file.
    OVGlobalSettings another (temp.roots);
    EXPECT_EQ (another.readZoomScale(), std::optional<float> (150.0f * 0.01f));
    EXPECT_EQ (another.getProperties().getValue ("Zoom"), "150");
}
