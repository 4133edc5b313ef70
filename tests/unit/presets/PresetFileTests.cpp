// the preset file rule, as one table of byte fixtures.
#include "support/PresetTestSupport.h"

#include <gtest/gtest.h>

using namespace preset_testing;

namespace
{
// Returns a copy of the block with value stored least significant byte first at offset, so 72
// becomes 48 00 00 00; the caller must keep offset + 4 within the block.
juce::MemoryBlock withWord (juce::MemoryBlock block, size_t offset, int32_t value)
{
    auto* bytes = static_cast<uint8_t*> (block.getData()) + offset;
    for (int i = 0; i < 4; ++i)
        bytes[i] = (uint8_t) (((uint32_t) value >> (8 * i)) & 0xFF);
    return block;
}

// Returns a copy set to newSize; growing zero-fills the added bytes and shrinking cuts the tail.
juce::MemoryBlock resized (juce::MemoryBlock block, size_t newSize)
{
    block.setSize (newSize, true);
    return block;
}

// A zero-filled block with only the magic word at 0 and the size field at 12; bytes 4 to 11 stay
// zero, and the valid 17-byte row shows they are not checked.
juce::MemoryBlock headerOnly (int sizeField, size_t totalBytes)
{
    juce::MemoryBlock block (totalBytes, true);
    block = withWord (block, 0, PresetFile::magic);
    block = withWord (block, 12, sizeField);
    return block;
}

// payloadSize is the expected length of the unwrapped data, taken from the end of bytes, and is 0
// wherever valid is false.
struct Fixture
{
    const char* what;
    juce::MemoryBlock bytes;
    bool valid;
    size_t payloadSize;
};
} // namespace

TEST (PresetFile, ValidityTable)
{
    const auto current = makePresetFileBytes ({ 0.5f, 0.5f, 1.0f, 1.0f, 0.25f });
    // The false argument gives the legacy form, 52 bytes with no header, which is accepted whole
    // as its own payload.
    const auto legacy = makePayload ({ 0.5f, 0.5f, 1.0f, 1.0f, 0.25f }, false);
    const auto bareCurrentPayload = makePayload ({ 0.5f });

    // The rows pin the rule down. With the magic word first, the size field must equal the block
    // length, and that length must be from 17 to 65536. Without the magic word, only a 52-byte
    // block passes.
    const std::vector<Fixture> table {
        { "current file, 72 bytes", current, true, 56 },
        { "legacy file, 52 bytes", legacy, true, 52 },
        { "empty", {}, false, 0 },
        { "3 bytes", bytesOf ({ 0x72, 0x74, 0x73 }), false, 0 },
        { "4 bytes without magic", bytesOf ({ 1, 2, 3, 4 }), false, 0 },
        { "magic only, 16 bytes, size field 16", headerOnly (16, 16), false, 0 },
        { "magic, 17 bytes, size field 17 (short payload)", headerOnly (17, 17), true, 1 },
        { "size field one too large", withWord (current, 12, 73), false, 0 },
        { "size field one too small", withWord (current, 12, 71), false, 0 },
        { "size field zero", withWord (current, 12, 0), false, 0 },
        { "foreign plug-in code (the slip 0x4D786968)", withWord (current, 4, 0x4D786968), true, 56 },
        { "foreign format word", withWord (current, 8, 0x02000000), true, 56 },
        { "padded by 4 bytes, size field 72", resized (current, 76), false, 0 },
        { "truncated to 60 bytes, size field 72", resized (current, 60), false, 0 },
        { "bare current payload, 56 bytes, no header", bareCurrentPayload, false, 0 },
        { "53 bytes without magic", resized (legacy, 53), false, 0 },
        { "51 bytes without magic", resized (legacy, 51), false, 0 },
        { "magic stored big-endian counts as no magic", withWord (current, 0, 0x7273744F), false, 0 },
        { "64 KiB with a matching size field", headerOnly (65536, 65536), true, 65536 - 16 },
        { "64 KiB + 1 with a matching size field", headerOnly (65537, 65537), false, 0 },
    };

    TempRoots temp;

    for (const auto& row : table)
    {
        SCOPED_TRACE (row.what);
        const auto size = (int) row.bytes.getSize();

        EXPECT_EQ (PresetFile::isValidPresetData (row.bytes.getData(), size), row.valid);

        // The validity check, the copying unwrap and the in-place unwrap must all agree on every
        // row.
        const auto payload = unwrapPresetData (row.bytes.getData(), size);
        ASSERT_EQ (payload != nullptr, row.valid);

        auto inPlace = row.bytes;
        EXPECT_EQ (unwrapPresetDataInPlace (inPlace), row.valid);

        if (row.valid)
        {
            // The payload is taken from the tail, so the current file skips 72 − 56 = 16 header
            // bytes and the legacy file skips 52 − 52 = 0.
            const auto offset = row.bytes.getSize() - row.payloadSize;
            EXPECT_EQ (payload->getSize(), row.payloadSize);
            EXPECT_EQ (*payload, juce::MemoryBlock (static_cast<const char*> (row.bytes.getData()) + offset, row.payloadSize));
            EXPECT_EQ (inPlace, *payload);
        }
        else
        {
            // A refused block is left as it was. (Compared as strings: the framework's own
            // comparison hands null pointers to memcmp for empty blocks.)
            auto bytesOfBlock = [] (const juce::MemoryBlock& b) { return std::string (static_cast<const char*> (b.getData()), b.getSize()); };
            EXPECT_EQ (bytesOfBlock (inPlace), bytesOfBlock (row.bytes));
        }

        // Each row overwrites the same file name, so the path-based check reads every fixture from
        // disk too.
        const auto file = writeBytes (temp.base.getChildFile ("fixture.gritwellpreset"), row.bytes);
        EXPECT_EQ (isValidPresetFile (file), row.valid);
    }
}

// Wrapping prepends the 16-byte header in place and stores the total length, so a 56-byte payload
// becomes 72 bytes.
TEST (PresetFile, WrapWritesTheHeaderAheadOfThePayload)
{
    auto block = makePayload ({ 0.5f });
    const auto payload = block;
    wrapPresetData (block);

    ASSERT_EQ (block.getSize(), 72u);
    const auto expected = bytesOf ({ 0x72, 0x74, 0x73, 0x4F,    // 'Ostr'
                                     0x61, 0x7A, 0x75, 0x5A,    // 'Zuza'
                                     0x00, 0x00, 0x00, 0x01,    // format word 0x01000000
                                     0x48, 0x00, 0x00, 0x00 }); // 72
    EXPECT_EQ (juce::MemoryBlock (block.getData(), 16), expected);
    EXPECT_EQ (juce::MemoryBlock (static_cast<const char*> (block.getData()) + 16, 56), payload);

    // Empty input still gets a full header, and its size field holds 16.
    juce::MemoryBlock empty;
    wrapPresetData (empty);
    EXPECT_EQ (empty.getSize(), 16u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (static_cast<const char*> (empty.getData()) + 12), 16u);
}

// readWholeFile returns null for a missing path and for a folder, and for a regular file it
// returns the bytes unchanged, header included.
TEST (PresetFile, ReadingRefusesMissingFilesAndFolders)
{
    TempRoots temp;
    EXPECT_EQ (PresetFile::readWholeFile (temp.base.getChildFile ("missing.gritwellpreset")), nullptr);

    const auto folder = temp.base.getChildFile ("folder.gritwellpreset");
    folder.createDirectory();
    EXPECT_EQ (PresetFile::readWholeFile (folder), nullptr);
    EXPECT_FALSE (isValidPresetFile (folder));

    const auto file = writeBytes (temp.base.getChildFile ("x.gritwellpreset"), makePresetFileBytes());
    const auto bytes = PresetFile::readWholeFile (file);
    ASSERT_NE (bytes, nullptr);
    EXPECT_EQ (*bytes, makePresetFileBytes());
}
