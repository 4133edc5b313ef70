#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <sys/types.h>

/** What the render tool needs to know about files beyond juce::File: which file a path really
    names (so "x", "./x", a symbolic link and a hard link to one file all compare equal), its
    kind and whether it may be written. */
namespace FileChecks
{
struct Identity
{
    dev_t device = 0;
    ino_t inode = 0;
    juce::String name; // only for a file yet to be made: its name inside the folder identified

    bool operator== (const Identity& other) const noexcept
    {
        return device == other.device && inode == other.inode && name == other.name;
    }
};

/** The identity of an existing file or folder (links followed); nothing if there is none. */
std::optional<Identity> identityOf (const juce::File& file);

/** For a file about to be written: its identity if it exists, else its folder's and its name. */
std::optional<Identity> identityOfTarget (const juce::File& file);

bool isRegularFile (const juce::File& file);

/** No write permission for anyone (which root would ignore) or none for this user. */
bool isReadOnly (const juce::File& fileOrFolder);

/** Reads a state or preset file: a regular file, and no larger than a preset file may be.
    Returns an error text naming `what` on failure. */
juce::String readSmallFile (const juce::File& file, const juce::String& what, juce::MemoryBlock& content);

/** The text with every control character shown as "?", so that no name or path from the
    command line or the disk can move the cursor, ring or change the terminal's state. */
juce::String printable (const juce::String& text);
} // namespace FileChecks
