#include "PresetFile.h"

#include <sys/stat.h>

namespace
{
int32_t readLittleEndianInt (const void* bytes) noexcept
{
    return (int32_t) juce::ByteOrder::littleEndianInt (bytes);
}

void writeLittleEndianInt (char* dest, int32_t value) noexcept
{
    const auto littleEndian = juce::ByteOrder::swapIfBigEndian ((juce::uint32) value);
    std::memcpy (dest, &littleEndian, sizeof (littleEndian));
}

/** The preset file rule. Returns the offset of the payload, or -1 when invalid. */
int payloadOffset (const void* bytes, int64_t size, int legacyPresetSize) noexcept
{
    if (bytes == nullptr || size < 4 || size > PresetFile::maxPresetFileSize)
        return -1;

    if (readLittleEndianInt (bytes) == PresetFile::magic)
    {
        if (size < PresetFile::headerSize + 1)
            return -1;

        const auto totalSize = readLittleEndianInt (static_cast<const char*> (bytes) + 12);
        return size == (int64_t) totalSize ? PresetFile::headerSize : -1;
    }

    return (legacyPresetSize == -1 || size == (int64_t) legacyPresetSize) ? 0 : -1;
}
} // namespace

namespace PresetFile
{
bool isValidPresetData (const void* bytes, int64_t size, int legacyPresetSize) noexcept
{
    return payloadOffset (bytes, size, legacyPresetSize) >= 0;
}

bool isRegularFile (const juce::File& file)
{
    struct stat info;
    return file.getFullPathName().isNotEmpty()
           && stat (file.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISREG (info.st_mode);
}

std::unique_ptr<juce::MemoryBlock> readWholeFile (const juce::File& file, int64_t maxSize)
{
    // Opening a named pipe would wait for a writer; a device could deliver without end.
    if (! isRegularFile (file))
        return nullptr;

    const auto size = file.getSize();

    // A huge file is refused before anything is read or allocated.
    if (size < 0 || size > maxSize)
        return nullptr;

    auto block = std::make_unique<juce::MemoryBlock>();

    if (size == 0)
        return block;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return nullptr;

    block->setSize ((size_t) size);
    const auto bytesRead = in.read (block->getData(), (int) size);

    if ((int64_t) bytesRead != size)
        return nullptr;

    return block;
}

bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& data)
{
    return replaceFileContent (target, [&data] (juce::OutputStream& out)
    {
        return out.write (data.getData(), data.getSize());
    });
}

bool replaceFileContent (const juce::File& target,
                         const std::function<bool (juce::OutputStream&)>& writeContent)
{
    const auto temporary = makeTemporaryFor (target);

    // The new content is complete before the target is replaced (an atomic rename); on any
    // failure the temporary file goes with the object.
    return temporary != nullptr
        && writeTemporary (*temporary, writeContent)
        && temporary->overwriteTargetFileWithTemporary();
}

std::unique_ptr<juce::TemporaryFile> makeTemporaryFor (const juce::File& target)
{
    const auto folder = target.getParentDirectory();

    if (! folder.isDirectory() || target.isDirectory())
        return nullptr;

    // Hidden, short (a target name may already use the whole length a file name can have),
    // and ending in ".tmp" rather than the preset extension: never listed.
    const auto temporary = folder.getNonexistentChildFile (
        ".gritwell-write-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), ".tmp", false);
    return std::make_unique<juce::TemporaryFile> (target, temporary);
}

bool writeTemporary (const juce::TemporaryFile& temporary,
                     const std::function<bool (juce::OutputStream&)>& writeContent)
{
    juce::FileOutputStream out (temporary.getFile(), 8192);

    if (! out.openedOk() || ! writeContent (out))
        return false;

    out.flush();

    // A full disk may take part of a write without reporting an error: only a file of every
    // byte written counts as complete.
    return ! out.getStatus().failed() && temporary.getFile().getSize() == out.getPosition();
}
} // namespace PresetFile

void wrapPresetData (juce::MemoryBlock& data, int32_t formatWord)
{
    const auto oldSize = data.getSize();
    data.setSize (oldSize + PresetFile::headerSize, false);

    auto* bytes = static_cast<char*> (data.getData());

    if (oldSize > 0)
        std::memmove (bytes + PresetFile::headerSize, bytes, oldSize);

    writeLittleEndianInt (bytes, PresetFile::magic);
    writeLittleEndianInt (bytes + 4, PresetFile::pluginCode);
    writeLittleEndianInt (bytes + 8, formatWord);
    writeLittleEndianInt (bytes + 12, (int32_t) data.getSize());
}

std::unique_ptr<juce::MemoryBlock> unwrapPresetData (const void* bytes, int size, int legacyPresetSize)
{
    const auto offset = payloadOffset (bytes, size, legacyPresetSize);

    if (offset < 0)
        return nullptr;

    return std::make_unique<juce::MemoryBlock> (static_cast<const char*> (bytes) + offset,
                                                (size_t) (size - offset));
}

bool unwrapPresetDataInPlace (juce::MemoryBlock& data, int legacyPresetSize)
{
    const auto offset = payloadOffset (data.getData(), (int64_t) data.getSize(), legacyPresetSize);

    if (offset < 0)
        return false;

    if (offset > 0)
        data.removeSection (0, (size_t) offset);

    return true;
}

bool isValidPresetFile (const juce::File& file, int legacyPresetSize)
{
    const auto bytes = PresetFile::readWholeFile (file);
    return bytes != nullptr && PresetFile::isValidPresetData (bytes->getData(), (int64_t) bytes->getSize(), legacyPresetSize);
}
