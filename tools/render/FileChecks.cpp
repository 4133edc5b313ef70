/*
 * File tests built on stat. Identities compare files by device and inode; a file that does not
 * exist yet is compared by its parent folder's identity plus its name. Other helpers test for
 * regular files and read-only paths, read small files with size and type checks, and mask control
 * characters for printing.
 */
#include "FileChecks.h"
#include "presets/PresetFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::optional<struct stat> statOf (const juce::File& file)
{
    struct stat info {};

    // A default-constructed File gives no result without calling stat.
    if (file == juce::File() || ::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return std::nullopt;

    return info;
}
} // namespace

namespace FileChecks
{
std::optional<Identity> identityOf (const juce::File& file)
{
    if (const auto info = statOf (file))
        return Identity { info->st_dev, info->st_ino, {} };

    return std::nullopt;
}

std::optional<Identity> identityOfTarget (const juce::File& file)
{
    if (auto identity = identityOf (file))
        return identity;

    if (auto folder = identityOf (file.getParentDirectory()))
    {
        // The name tells apart different new files in the same existing folder.
        folder->name = file.getFileName();
        return folder;
    }

    return std::nullopt;
}

bool isRegularFile (const juce::File& file)
{
    const auto info = statOf (file);
    return info.has_value() && S_ISREG (info->st_mode);
}

bool isReadOnly (const juce::File& fileOrFolder)
{
    const auto info = statOf (fileOrFolder);
    // Read-only when no write bit is set, or when access refuses write permission for this
    // process.
    return info.has_value()
        && ((info->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
            || ::access (fileOrFolder.getFullPathName().toRawUTF8(), W_OK) != 0);
}

juce::String readSmallFile (const juce::File& file, const juce::String& what, juce::MemoryBlock& content)
{
    const auto path = file.getFullPathName();

    if (! file.exists())
        return what + " not found: " + path;

    // A pipe or a device would block or never end.
    if (! isRegularFile (file))
        return what + " is not a regular file: " + path;

    // The size is checked before reading, so an oversized file is never loaded.
    if (file.getSize() > PresetFile::maxPresetFileSize)
        return what + " is too large (over " + juce::File::descriptionOfSizeInBytes (PresetFile::maxPresetFileSize) + "): " + path;

    const auto bytes = PresetFile::readWholeFile (file);

    if (bytes == nullptr)
        return "cannot read " + what + ": " + path;

    content = *bytes;
    return {};
}

juce::String printable (const juce::String& text)
{
    juce::String result;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        // C0 controls, DEL and C1 controls each become '?'; all other characters pass through
        // unchanged.
        result += (c < 0x20 || (c >= 0x7F && c < 0xA0)) ? (juce::juce_wchar) '?' : c;
    }

    return result;
}
} // namespace FileChecks
