/*
 * Builds and keeps the catalogue of preset files and the record of the current preset. A scan
 * lists the factory category folders, then each sub-folder of "User Presets", then "User Presets"
 * itself as the last category; a reload fills one category with the valid preset files in its
 * folder. The public changing calls assert the thread and hand over to private scan, reload and
 * selectByName, which the constructor calls directly. Every change of `current` ends in
 * publishCurrent, which packs the category and preset name hashes into atomics for
 * getCurrentHashes on any thread. savePreset wraps the data, replaces the file, reloads the
 * category and selects the saved preset.
 */
#include "PresetLibrary.h"
#include "PresetFile.h"

#include <juce_events/juce_events.h>

namespace
{
/** Splits at every separator, keeping empty pieces ("a__b" gives "a", "", "b"). */
juce::StringArray splitKeepingEmpty (const juce::String& text, juce::juce_wchar separator)
{
    juce::StringArray pieces;
    int start = 0;

    // Each pass takes the text up to the next separator; for example "ab." gives "ab" and then an
    // empty last piece, since the search from position 3 finds nothing.
    for (;;)
    {
        const auto next = text.indexOfChar (start, separator);

        if (next < 0)
        {
            pieces.add (text.substring (start));
            return pieces;
        }

        pieces.add (text.substring (start, next));
        start = next + 1;
    }
}

/** The longest file name (in UTF-8 bytes) that the common file systems accept. */
constexpr size_t maxFileNameBytes = 255;
} // namespace

PresetLibrary::PresetLibrary (const ProductFolders& productFolders,
                              const juce::String& startCategoryName,
                              const juce::String& startPresetName)
    : folders (productFolders)
{
    // Called directly rather than through rescan, whose thread assertion could fail while the
    // library is still being built.
    scan();

    if (startPresetName.isNotEmpty())
        selectByName (startCategoryName, startPresetName);
}

bool PresetLibrary::mayChangeOnThisThread()
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    // A program without a message manager has no message thread to protect, so any thread counts
    // as allowed.
    return messageManager == nullptr || messageManager->currentThreadHasLockedMessageManager();
}

//==============================================================================
juce::File PresetLibrary::getFactoryRoot() const
{
    return folders.sharedFolder.getChildFile (factoryFolderName);
}

juce::File PresetLibrary::getUserPresetsFolder() const
{
    return folders.userFolder.getChildFile (userFolderName);
}

juce::File PresetLibrary::getUserPresetFile (const juce::String& presetName) const
{
    // Joined as text, not through getChildFile, which would read a leading "~" as a home folder.
    return juce::File (getUserPresetsFolder().getFullPathName() + juce::File::getSeparatorString()
                       + makeLegalPresetFileName (presetName) + "." + fileExtension);
}

juce::File PresetLibrary::getCategoryFolder (int categoryIndex) const
{
    // An out-of-range index gives a default File, which does not exist, so reload then returns
    // false.
    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()))
        return {};

    const auto& category = categories.getReference (categoryIndex);

    if (category.isUser)
        return folders.userFolder.getChildFile (category.folder);

    // A user category's folder already begins with "User Presets/" (set in scan), while a factory
    // one is relative to "Factory Presets".
    return folders.sharedFolder.getChildFile (juce::String (factoryFolderName) + "/" + category.folder);
}

//==============================================================================
juce::Array<juce::File> PresetLibrary::listChildren (const juce::File& folder, int whatToFind, const juce::String& wildcard)
{
    juce::Array<juce::File> children;

    if (! folder.isDirectory())
        return children;

    // Every entry of the kind, hidden ones included, links followed; the wildcard is matched
    // here so that case is ignored on every platform.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", whatToFind, juce::File::FollowSymlinks::yes))
    {
        const auto file = entry.getFile();

        if (file.getFileName().matchesWildcard (wildcard, true))
            children.add (file);
    }

    // Sorting by full path, ignoring case, makes the listing order, and so each presetIndex,
    // independent of the order the directory iterator returns.
    std::sort (children.begin(), children.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });

    return children;
}

juce::String PresetLibrary::makeDisplayName (const juce::String& fileOrFolderName, bool keepFullName)
{
    auto result = fileOrFolderName;

    // The factory bank's names begin with their place in the list ("03_Dusty Loop"), which is
    // not shown; any other name (a user's folder "Tapes") is shown as it is.
    if (! keepFullName)
    {
        // For "03_Dusty Loop.gritwellpreset" the underscore is at 2 and "03" is all digits, so
        // "Dusty Loop.gritwellpreset" remains; a name starting with "_" keeps its underscore
        // because the position must be above 0.
        const auto underscore = result.indexOfChar ('_');

        if (underscore > 0 && result.substring (0, underscore).containsOnly ("0123456789"))
            result = result.substring (underscore + 1);
    }

    // "Dusty Loop.gritwellpreset" splits into two pieces and keeps "Dusty Loop";
    // "v1.2.gritwellpreset" gives "v1", "2" and the extension, which join to "v12"; a name without
    // a dot is returned unchanged.
    auto pieces = splitKeepingEmpty (result, '.');

    if (pieces.size() < 2)
        return result;

    pieces.remove (pieces.size() - 1);
    return pieces.joinIntoString ({});
}

juce::String PresetLibrary::makeLegalPresetFileName (const juce::String& presetName)
{
    juce::String legal;

    for (auto p = presetName.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        // "A/B:C" becomes "A-B-C"; other characters below 0x20 and DEL are dropped rather than
        // replaced.
        if (c == '/' || c == '\\' || c == ':')
            legal += '-';
        else if (c >= 0x20 && c != 0x7F)
            legal += c;
    }

    // Keep the whole name if the file system takes it, else as much of its start as fits.
    const auto reserved = 1 + std::strlen (fileExtension);

    // The reserved 15 bytes (the dot plus "gritwellpreset") leave at most 240 UTF-8 bytes;
    // dropping whole characters never splits a multi-byte one. A name that was all control
    // characters stays empty, which savePreset refuses.
    while (legal.getNumBytesAsUTF8() + reserved > maxFileNameBytes)
        legal = legal.dropLastCharacters (1);

    return legal;
}

//==============================================================================
void PresetLibrary::rescan()
{
    jassert (mayChangeOnThisThread());
    scan();
}

void PresetLibrary::scan()
{
    // Because `current` is marked invalid here and reload only refreshes a valid current preset, a
    // scan leaves no preset current.
    categories.clear();
    current.valid = false;
    current.name = "missing preset";

    const auto factoryRoot = getFactoryRoot();

    if (factoryRoot.exists())
    {
        for (const auto& folder : listChildren (factoryRoot, findDirectories, "*"))
        {
            PresetCategory category;
            category.isUser = false;
            category.name = makeDisplayName (folder.getFileName(), false);
            category.folder = folder.getFileName();
            // The index is set from the size before the add, so it equals the category's position.
            category.index = categories.size();
            categories.add (category);
            reload (category.index, PlaceNumbers::keptInUserFolders);
        }
    }

    for (const auto& folder : listChildren (getUserPresetsFolder(), findDirectories, "*"))
    {
        PresetCategory category;
        category.isUser = true;
        category.name = makeDisplayName (folder.getFileName(), false);
        category.folder = juce::String (userFolderName) + "/" + folder.getFileName();
        category.index = categories.size();
        categories.add (category);
        // Names in user sub-folders lose their "03_" prefix, the same as factory names.
        reload (category.index, PlaceNumbers::droppedEverywhere);
    }

    // "User Presets" itself is always the last category, even when the folder does not exist; its
    // reload then returns false and it stays empty.
    PresetCategory last;
    last.isUser = true;
    last.name = userFolderName;
    last.folder = userFolderName;
    last.index = categories.size();
    categories.add (last);
    reload (last.index, PlaceNumbers::keptInUserFolders);

    publishCurrent();
}

bool PresetLibrary::reloadCategory (int categoryIndex, PlaceNumbers placeNumbers)
{
    jassert (mayChangeOnThisThread());
    return reload (categoryIndex, placeNumbers);
}

bool PresetLibrary::reload (int categoryIndex, PlaceNumbers placeNumbers)
{
    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()))
        return false;

    const auto folder = getCategoryFolder (categoryIndex);

    if (! folder.exists())
        return false;

    auto& category = categories.getReference (categoryIndex);
    category.presets.clear();

    // Only a user category with keptInUserFolders shows names whole; a factory category drops
    // place numbers whatever the mode.
    const auto keepFullName = placeNumbers == PlaceNumbers::keptInUserFolders && category.isUser;

    for (const auto& file : listChildren (folder, findFiles, juce::String ("*.") + fileExtension))
    {
        // Unreadable or invalid files are skipped, so presetIndex counts listed presets only.
        if (! isValidPresetFile (file, legacyPresetSize))
            continue;

        PresetEntry entry;
        entry.valid = true;
        entry.name = makeDisplayName (file.getFileName(), keepFullName);
        entry.presetIndex = category.presets.size();
        entry.categoryIndex = categoryIndex;
        entry.isUser = category.isUser;
        entry.path = file.getFullPathName();
        category.presets.add (entry);

        // When the current preset's category is reloaded, the entry with the same display name
        // replaces it, bringing its new presetIndex and path.
        if (current.valid && current.categoryIndex == categoryIndex && current.name == entry.name)
            current = entry;
    }

    publishCurrent();
    return true;
}

bool PresetLibrary::selectPreset (int categoryIndex, int presetIndex)
{
    jassert (mayChangeOnThisThread());

    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()))
        return false;

    const auto& presets = categories.getReference (categoryIndex).presets;

    if (! juce::isPositiveAndBelow (presetIndex, presets.size()))
        return false;

    setCurrent (presets.getReference (presetIndex));
    return true;
}

bool PresetLibrary::selectPresetByName (const juce::String& categoryName, const juce::String& presetName)
{
    jassert (mayChangeOnThisThread());
    return selectByName (categoryName, presetName);
}

bool PresetLibrary::selectByName (const juce::String& categoryName, const juce::String& presetName)
{
    // The first category with the name and the first preset with the name in it win; two folders
    // can give the same display name.
    for (const auto& category : categories)
    {
        if (category.name != categoryName)
            continue;

        for (const auto& preset : category.presets)
        {
            if (preset.name == presetName)
            {
                setCurrent (preset);
                return true;
            }
        }
    }

    // On no match the requested name is kept as the displayed name of a preset that is not
    // current.
    current.valid = false;
    current.name = presetName;
    publishCurrent();
    return false;
}

void PresetLibrary::selectPresetByHashes (int32_t categoryHash, int32_t presetHash)
{
    jassert (mayChangeOnThisThread());

    for (const auto& category : categories)
    {
        // The hash is cast to int32_t, the same form getCurrentHashes hands out, so a stored pair
        // matches here; on a collision the first entry in listing order wins.
        if ((int32_t) category.name.hashCode() != categoryHash)
            continue;

        for (const auto& preset : category.presets)
        {
            if ((int32_t) preset.name.hashCode() == presetHash)
            {
                if (! selectPreset (category.index, preset.presetIndex))
                    clearCurrent();

                return;
            }
        }
    }

    clearCurrent();
}

std::unique_ptr<juce::MemoryBlock> PresetLibrary::readPresetFile (int categoryIndex, int presetIndex) const
{
    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()))
        return nullptr;

    const auto& presets = categories.getReference (categoryIndex).presets;

    if (! juce::isPositiveAndBelow (presetIndex, presets.size()))
        return nullptr;

    return PresetFile::readWholeFile (juce::File (presets.getReference (presetIndex).path));
}

juce::Result PresetLibrary::savePreset (juce::MemoryBlock& data, const juce::String& name, int categoryIndex)
{
    jassert (mayChangeOnThisThread());

    const auto failure = [&name] (const char* why)
    {
        return juce::Result::fail ("Could not save \"" + name + "\": " + why);
    };

    // Only user categories may be saved into.
    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()) || ! categories.getReference (categoryIndex).isUser)
        return failure ("only user presets are saved.");

    // The caller's block gains the 16-byte header here, before any of the checks below.
    wrapPresetData (data, formatWord);

    const auto legalName = makeLegalPresetFileName (name);
    const auto target = getUserPresetFile (name);
    const auto folder = getUserPresetsFolder();

    // A file in the folder's place, or a folder that cannot be made, stops the save.
    if (! folder.isDirectory() && (folder.createDirectory().failed() || ! folder.isDirectory()))
        return failure ("the folder \"User Presets\" cannot be made.");

    // The target must lie directly in "User Presets", whatever category index was passed.
    if (legalName.isEmpty() || target.getParentDirectory() != folder)
        return failure ("the name makes no file name.");

    // The disk full or the folder read-only: the old file (if any) stays as it was.
    if (! PresetFile::replaceFileContent (target, data))
        return failure ("the file could not be written.");

    reloadCategory (categoryIndex);

    // The display name is compared with the legal file name ignoring case; a name with dots, such
    // as "v1.2", is listed as "v12", so it matches nothing and `current` stays as it was.
    for (const auto& preset : categories.getReference (categoryIndex).presets)
    {
        if (preset.name.equalsIgnoreCase (legalName))
        {
            setCurrent (preset);
            break;
        }
    }

    return juce::Result::ok();
}

bool PresetLibrary::hasNextPreset() const
{
    if (! current.valid || categories.isEmpty())
        return false;

    const auto lastCategory = categories.size() - 1;
    const auto presetCount = [this] (int categoryIndex) { return categories.getReference (categoryIndex).presets.size(); };
    const auto presetIndex = current.presetIndex;

    // In the last category only a later preset in it counts.
    if (current.categoryIndex >= lastCategory)
        return presetIndex < presetCount (lastCategory) - 1;

    // Any category before the second-to-last gives true without counting the presets that follow.
    if (current.categoryIndex != lastCategory - 1)
        return true;

    // The second-to-last category: a later preset in it, or any in the last.
    return presetIndex < presetCount (lastCategory - 1) - 1 || presetCount (lastCategory) >= 1;
}

void PresetLibrary::clearCurrent()
{
    jassert (mayChangeOnThisThread());
    current.valid = false;
    publishCurrent();
}

void PresetLibrary::clearCurrent (const juce::String& displayedName)
{
    jassert (mayChangeOnThisThread());
    current.valid = false;
    current.name = displayedName;
    publishCurrent();
}

//==============================================================================
void PresetLibrary::setCurrent (const PresetEntry& entry)
{
    current = entry;
    publishCurrent();
}

void PresetLibrary::publishCurrent() noexcept
{
    if (! current.valid)
    {
        // Only the flag is cleared; the old pair stays in place and readers ignore it.
        currentHashesValid.store (false, std::memory_order_release);
        return;
    }

    // An out-of-range category index hashes the empty string.
    const auto categoryName = juce::isPositiveAndBelow (current.categoryIndex, categories.size())
                                  ? categories.getReference (current.categoryIndex).name
                                  : juce::String();

    const auto categoryHash = (uint32_t) categoryName.hashCode();
    const auto presetHash = (uint32_t) current.name.hashCode();

    // The pair goes first, so a reader that sees "valid" also sees a pair of a valid preset.
    currentHashPair.store (((uint64_t) categoryHash << 32) | presetHash, std::memory_order_release);
    currentHashesValid.store (true, std::memory_order_release);
}

PresetLibrary::CurrentHashes PresetLibrary::getCurrentHashes() const noexcept
{
    CurrentHashes hashes;

    // The acquire load of the flag pairs with the release store in publishCurrent, so a true flag
    // makes the pair stored before it visible.
    if (! currentHashesValid.load (std::memory_order_acquire))
        return hashes;

    const auto pair = currentHashPair.load (std::memory_order_acquire);
    hashes.valid = true;
    // The category hash is held in the high 32 bits and the preset hash in the low 32 bits.
    hashes.categoryHash = (int32_t) (uint32_t) (pair >> 32);
    hashes.presetHash = (int32_t) (uint32_t) (pair & 0xFFFFFFFFu);
    return hashes;
}
