#pragma once

#include "PresetCategory.h"
#include "PresetEntry.h"
#include "PresetFile.h"
#include "ProductFolders.h"

#include <atomic>
#include <cstdint>
#include <memory>

/** The catalogue of factory and user preset files and the record of the current preset.

    Every operation runs on the message thread (debug builds check the changing ones). The
    exceptions: construction, which happens before anyone else sees the library, and
    getCurrentHashes(), which the host-state writer may call on any thread: it reads an atomic
    copy of the current preset's two name hashes that the library refreshes at every change of
    `current`. Work from other threads is handed to the message thread (PresetReselection).
*/
class PresetLibrary
{
public:
    static constexpr int32_t formatWord = PresetFile::defaultFormatWord;
    static constexpr const char* fileExtension = "gritwellpreset";
    static constexpr int32_t legacyPresetSize = PresetFile::defaultLegacyPresetSize;
    static constexpr const char* factoryFolderName = "Factory Presets";
    static constexpr const char* userFolderName = "User Presets";

    /** Listing kinds for listChildren. */
    enum { findDirectories = juce::File::findDirectories, findFiles = juce::File::findFiles };

    /** Builds the catalogue over the folders, scans them once (rescan) and, if a start-up
        preset is named, selects it as selectPresetByName does. */
    explicit PresetLibrary (const ProductFolders& folders,
                            const juce::String& startCategoryName = {},
                            const juce::String& startPresetName = {});

    /** True on a thread where the library may be changed: the message thread (or one that
        holds its lock), or any thread of a program that has no message manager. */
    static bool mayChangeOnThisThread();

    /** How a reload names a category's presets. */
    enum class PlaceNumbers
    {
        keptInUserFolders, // a user folder's names shown whole, the factory's without "03_"
        droppedEverywhere  // every name without its "03_" (a user sub-folder in a full scan)
    };

    //==============================================================================
    void rescan();
    bool reloadCategory (int categoryIndex, PlaceNumbers placeNumbers = PlaceNumbers::keptInUserFolders);
    bool selectPreset (int categoryIndex, int presetIndex);
    bool selectPresetByName (const juce::String& categoryName, const juce::String& presetName);
    std::unique_ptr<juce::MemoryBlock> readPresetFile (int categoryIndex, int presetIndex) const;
    /** Writes the data as the user preset of this name (in "User Presets" itself) and makes it
        current; on failure nothing changes and the result says what failed. */
    juce::Result savePreset (juce::MemoryBlock& data, const juce::String& name, int categoryIndex);
    bool hasNextPreset() const;

    /** Session restore: the first preset whose category name and
        own name hash to the given values becomes current; otherwise `current.valid` = false. */
    void selectPresetByHashes (int32_t categoryHash, int32_t presetHash);

    /** `current.valid` = false; the name stays (a deleted current preset). */
    void clearCurrent();
    /** `current.valid` = false and `current.name` = displayedName (import, message). */
    void clearCurrent (const juce::String& displayedName);

    /** The name a file or folder is listed under: without the extension (every other dot
        dropped too) and, unless keepFullName, without a leading place number ("03_"). */
    static juce::String makeDisplayName (const juce::String& fileOrFolderName, bool keepFullName);
    static juce::Array<juce::File> listChildren (const juce::File& folder, int whatToFind, const juce::String& wildcard);

    /** The file name a preset name is saved under. Path separators (/ and \),
        the colon and control characters become "-" or are dropped, and the name is shortened
        to what the file system takes, so the file always lies in "User Presets" itself. */
    static juce::String makeLegalPresetFileName (const juce::String& presetName);

    //==============================================================================
    const PresetEntry& getCurrent() const noexcept { return current; }
    const juce::Array<PresetCategory>& getCategories() const noexcept { return categories; }

    juce::File getFactoryRoot() const;
    juce::File getUserPresetsFolder() const;
    /** The file savePreset writes a preset of this name to (in "User Presets" itself). */
    juce::File getUserPresetFile (const juce::String& presetName) const;
    juce::File getCategoryFolder (int categoryIndex) const;

    /** The current preset's name hashes for the host state; safe to call on any thread. */
    struct CurrentHashes
    {
        bool valid = false;
        int32_t categoryHash = 0;
        int32_t presetHash = 0;
    };

    CurrentHashes getCurrentHashes() const noexcept;

private:
    void scan();
    bool reload (int categoryIndex, PlaceNumbers placeNumbers);
    bool selectByName (const juce::String& categoryName, const juce::String& presetName);
    void setCurrent (const PresetEntry& entry);
    void publishCurrent() noexcept;

    PresetEntry current;
    juce::Array<PresetCategory> categories;
    ProductFolders folders;

    std::atomic<uint64_t> currentHashPair { 0 };
    std::atomic<bool> currentHashesValid { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLibrary)
};
