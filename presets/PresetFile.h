#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <memory>

/** The preset file rule: a 16-byte header ahead of the preset-state payload,
    or a bare 52-byte legacy payload.

    Header, all words 32-bit little-endian: magic 'Ostr' (0x4F737472, bytes 72 74 73 4F),
    plug-in code 'Zuza' (0x5A757A61, bytes 61 7A 75 5A), format word, total file size.
    Readers check only the magic and the total size; the plug-in code and the format word
    are written but ignored.
*/
namespace PresetFile
{
    constexpr int32_t magic = 0x4F737472;           // 'Ostr'
    constexpr int32_t pluginCode = 0x5A757A61;      // 'Zuza'
    constexpr int32_t defaultFormatWord = 0x01000000;
    constexpr int defaultLegacyPresetSize = 52;
    constexpr int headerSize = 16;

    /** Data (or a file) larger than this is never a preset and is not read.
        The largest legitimate preset is 72 bytes. */
    constexpr int64_t maxPresetFileSize = 64 * 1024;

    /** True when the bytes pass the preset validity rule (and the size bound). */
    bool isValidPresetData (const void* bytes, int64_t size, int legacyPresetSize = defaultLegacyPresetSize) noexcept;

    /** True for a regular file (not a folder, pipe, device or socket), following links. */
    bool isRegularFile (const juce::File& file);

    /** Reads a whole small file: it must be a regular file no larger than maxSize, and be
        read completely. Null otherwise, before anything is opened or allocated. Shared by
        preset listing, loading and importing, and by the settings file. */
    std::unique_ptr<juce::MemoryBlock> readWholeFile (const juce::File& file, int64_t maxSize = maxPresetFileSize);

    /** Writes the block as the complete new content of the target: the bytes go to a
        temporary file in the same folder, which replaces the target only once it is complete.
        On any failure the target keeps its old content and no temporary file is left.
        The temporary file's name does not end in the preset extension, so a write interrupted
        by a crash never shows up in a listing. */
    bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& data);

    /** The same with the content written by a callback (false = the write failed).
        Exposed so that a failure in the middle of a write can be exercised. */
    bool replaceFileContent (const juce::File& target,
                             const std::function<bool (juce::OutputStream&)>& writeContent);

    /** The two halves of replaceFileContent, for a caller that puts several files in place
        together: a temporary file in the target's folder (named as above), which the object
        deletes unless overwriteTargetFileWithTemporary() moved it over the target. Null when
        the folder does not exist or the target is a folder. */
    std::unique_ptr<juce::TemporaryFile> makeTemporaryFor (const juce::File& target);

    /** Writes the complete content into the temporary file; false when anything failed. */
    bool writeTemporary (const juce::TemporaryFile& temporary,
                         const std::function<bool (juce::OutputStream&)>& writeContent);
} // namespace PresetFile

/** Grows the block by 16 bytes, moves the content up and writes the header into the first
    16 bytes (total size = the new block size). */
void wrapPresetData (juce::MemoryBlock& data, int32_t formatWord = PresetFile::defaultFormatWord);

/** A new block holding the payload of the bytes, or null when they are not a valid preset. */
std::unique_ptr<juce::MemoryBlock> unwrapPresetData (const void* bytes, int size,
                                                     int legacyPresetSize = PresetFile::defaultLegacyPresetSize);

/** The same rule applied in place: on success the block is left holding the payload
    (header removed) and the result is true; on failure the block is unchanged. */
bool unwrapPresetDataInPlace (juce::MemoryBlock& data,
                              int legacyPresetSize = PresetFile::defaultLegacyPresetSize);

/** Reads the file (through PresetFile::readWholeFile) and applies the rule without stripping. */
bool isValidPresetFile (const juce::File& file, int legacyPresetSize = PresetFile::defaultLegacyPresetSize);
