#pragma once

#include "presets/PresetFile.h"
#include "presets/ProductFolders.h"

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <vector>

namespace preset_testing
{
/** A fresh temporary folder holding a user data root and a shared data root, removed again
    when the object goes. Nothing touches the real ~/.config or /opt. The name is unique, so
    test processes running side by side never share a folder. */
class TempRoots
{
public:
    TempRoots()
        : base (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("GritwellPresetTests-" + juce::Uuid().toString()))
    {
        base.createDirectory();
        roots.userData = base.getChildFile ("user");
        roots.sharedData = base.getChildFile ("shared");
        roots.userData.createDirectory();
        roots.sharedData.createDirectory();
    }

    ~TempRoots() { base.deleteRecursively(); }

    /** <shared>/Application Support/Ostrovane/Gritwell/Factory Presets (created). */
    juce::File factoryRoot() const
    {
        const auto folder = roots.sharedData.getChildFile ("Application Support/Ostrovane/Gritwell/Factory Presets");
        folder.createDirectory();
        return folder;
    }

    /** <user>/Application Support/Ostrovane/Gritwell (not created here). */
    juce::File userProductFolder() const
    {
        return roots.userData.getChildFile ("Application Support/Ostrovane/Gritwell");
    }

    /** <user>/Application Support/Ostrovane/Gritwell/User Presets (created). */
    juce::File userPresets() const
    {
        const auto folder = userProductFolder().getChildFile ("User Presets");
        folder.createDirectory();
        return folder;
    }

    juce::File base;
    ProductFolders::Roots roots;
};

inline juce::MemoryBlock bytesOf (std::initializer_list<int> bytes)
{
    juce::MemoryBlock block;
    for (auto b : bytes)
        block.append (&b, 1);
    return block;
}

/** Preset-kind payload: 13 floats and, unless legacy, the marker 1. */
inline juce::MemoryBlock makePayload (const std::vector<float>& values, bool withMarker = true)
{
    juce::MemoryOutputStream out;
    for (int i = 0; i < 13; ++i)
        out.writeFloat (i < (int) values.size() ? values[(size_t) i] : 0.0f);
    if (withMarker)
        out.writeInt (1);
    return out.getMemoryBlock();
}

/** A current preset file's bytes (16-byte header + payload). */
inline juce::MemoryBlock makePresetFileBytes (const std::vector<float>& values = {})
{
    auto block = makePayload (values);
    wrapPresetData (block);
    return block;
}

inline juce::File writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.getData(), bytes.getSize());
    return file;
}

/** The whole content of a file (loadFileAsData appends to its block, so always a fresh one). */
inline juce::MemoryBlock readAll (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

inline juce::File writePreset (const juce::File& folder, const juce::String& fileName,
                               const std::vector<float>& values = {})
{
    return writeBytes (folder.getChildFile (fileName), makePresetFileBytes (values));
}
} // namespace preset_testing
