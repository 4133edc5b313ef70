/*
 * Sits between the browser view and the plug-in. A listed preset goes library read, then
 * unwrapPresetDataInPlace, then applyAsOneLoad, which brackets the state change and the new
 * current preset between the provider's start and finish calls. Import and export both go through
 * chooseFile, whose `choosing` flag allows one file window at a time. A weak reference drops any
 * answer that arrives after the controller is gone. Incoming messages either rescan, reload a
 * category, or apply base64 preset bytes as an unlisted preset.
 */
#include "presetui/PresetManagerController.h"
#include "presets/PresetFile.h"
#include "presets/PresetLibrary.h"

// `view` is declared last, so it is built after `buttonStyle` and gets the member copy of the
// style, not the argument.
PresetManagerController::PresetManagerController (PresetDataProvider& dataProvider, PresetLibrary& presetLibrary,
                                                  const PresetButtonStyle& style)
    : provider (&dataProvider),
      library (&presetLibrary),
      buttonStyle (style),
      view (library, provider->getBrowserContainer(), this, buttonStyle)
{
}

PresetManagerController::~PresetManagerController() = default;

void PresetManagerController::setFileChooser (PresetFileChooser* newChooser)
{
    chooser = newChooser != nullptr ? newChooser : &nativeChooser;
}

//==============================================================================
bool PresetManagerController::loadPreset (int categoryIndex, int presetIndex)
{
    // A null result means the file could not be read.
    auto bytes = library->readPresetFile (categoryIndex, presetIndex);

    if (bytes == nullptr || ! unwrapPresetDataInPlace (*bytes, PresetLibrary::legacyPresetSize))
        return false;

    // Selecting the preset inside the bracket lets the provider treat the data and the new current
    // preset as one load.
    applyAsOneLoad (*bytes, [this, categoryIndex, presetIndex] { library->selectPreset (categoryIndex, presetIndex); });
    return true;
}

void PresetManagerController::applyAsOneLoad (const juce::MemoryBlock& state, const std::function<void()>& makeCurrent)
{
    // The order matters: start, then the data, then the current preset, then finish.
    provider->presetLoadStarting();
    provider->setPresetData (state.getData(), (int) state.getSize());
    makeCurrent();
    provider->presetLoadFinished();
}

void PresetManagerController::presetSaved (const juce::MemoryBlock& fileBytes)
{
    // The unwrap works on a copy, so the caller's block keeps its header.
    auto state = fileBytes;

    if (unwrapPresetDataInPlace (state, PresetLibrary::legacyPresetSize))
        provider->presetSaved (state.getData(), (int) state.getSize());
}

std::unique_ptr<juce::MemoryBlock> PresetManagerController::createPresetData()
{
    return provider->getPresetData();
}

namespace
{
// A function-local static: it is created on first use and shared by every controller in the
// process.
juce::File& lastChosenFolder()
{
    // Message thread only; kept while the plug-in is loaded, for every window of it.
    static juce::File folder;
    return folder;
}
} // namespace

juce::File PresetManagerController::getStartingFolder()
{
    const auto& last = lastChosenFolder();
    // A folder that was never set, or that has since been removed, falls back to the home folder.
    return last.isDirectory() ? last : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

void PresetManagerController::chooseFile (PresetFileChooser::Mode mode, const char* title, const juce::File& startingPoint,
                                          std::function<void (const juce::File&)> then)
{
    // A second Load or Export click while the file window is open must not stack another.
    if (choosing)
        return;

    choosing = true;
    // The filter allows only files with the preset extension, for example "*." followed by that
    // extension.
    chooser->launch (mode, title, juce::String ("*.") + PresetLibrary::fileExtension, startingPoint,
                     [alive = juce::WeakReference<PresetManagerController> (this), then = std::move (then)] (const juce::File& file)
                     {
                         // The window (and this controller with it) may have closed meanwhile.
                         if (alive == nullptr)
                             return;

                         // The flag is cleared before `then` runs, so `then` itself may open
                         // another window.
                         alive->choosing = false;

                         // A cancel leaves the remembered folder unchanged.
                         if (file != juce::File())
                             lastChosenFolder() = file.getParentDirectory();

                         then (file);
                     });
}

bool PresetManagerController::applyUnlisted (juce::MemoryBlock& bytes, const juce::String& displayedName)
{
    if (! unwrapPresetDataInPlace (bytes, PresetLibrary::legacyPresetSize))
        return false;

    // displayedName is captured by reference, which holds because applyAsOneLoad calls the lambda
    // before it returns.
    applyAsOneLoad (bytes, [this, &displayedName] { library->clearCurrent (displayedName); });
    // The view marks the new current preset and unmarks every preset row.
    view.showLibraryCurrent();
    return true;
}

void PresetManagerController::importPreset()
{
    chooseFile (PresetFileChooser::Mode::open, importTitle, getStartingFolder(), [this] (const juce::File& file)
    {
        // A cancel leaves the browser open.
        if (file == juce::File())
            return;

        // Files above the preset size bound are refused before anything is read.
        if (auto bytes = PresetFile::readWholeFile (file))
            applyUnlisted (*bytes, PresetLibrary::makeDisplayName (file.getFileName(), true));

        // The browser closes after any chosen file, whether or not it could be read and applied.
        view.backgroundClicked();
    });
}

void PresetManagerController::exportPreset()
{
    // What is exported is the state at the click, whatever changes while the user chooses.
    const std::shared_ptr<juce::MemoryBlock> data = provider->getPresetData();
    // The header goes on before the window opens, and the shared_ptr keeps the bytes alive inside
    // the callback.
    wrapPresetData (*data, PresetLibrary::formatWord);

    const auto name = library->getCurrent().name;
    // A current preset without a name is offered as "Preset".
    const auto fileName = PresetLibrary::makeLegalPresetFileName (name.isNotEmpty() ? name : "Preset");
    const auto proposed = getStartingFolder().getChildFile (fileName + "." + PresetLibrary::fileExtension);

    chooseFile (PresetFileChooser::Mode::save, exportTitle, proposed, [this, data] (const juce::File& file)
    {
        if (file == juce::File())
            return;

        // The old file stays whole until the new content is complete.
        view.reportOutcome (PresetFile::replaceFileContent (file, *data)
                                ? juce::Result::ok()
                                : juce::Result::fail ("Could not export \"" + file.getFileName() + "\": the file could not be written."));
    });
}

void PresetManagerController::deletePreset (int categoryIndex, int presetIndex)
{
    const auto& categories = library->getCategories();

    // Only categories marked as user categories are touched; any out-of-range index does nothing.
    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()) || ! categories.getReference (categoryIndex).isUser)
        return;

    const auto& presets = categories.getReference (categoryIndex).presets;

    if (! juce::isPositiveAndBelow (presetIndex, presets.size()))
        return;

    // A copy, because reloadCategory below rebuilds the list this entry came from.
    const auto preset = presets.getReference (presetIndex);

    // The current preset stays marked unless its file is really gone.
    if (! juce::File (preset.path).deleteFile())
        return view.reportOutcome (juce::Result::fail ("Could not delete \"" + preset.name + "\": the file is still there."));

    const auto& current = library->getCurrent();

    // Deleting the current preset leaves no preset current.
    if (current.categoryIndex == categoryIndex && current.presetIndex == presetIndex)
        library->clearCurrent();

    // The category is reread from disk and its rows are shown again, which also refreshes the
    // arrows and the Save button.
    library->reloadCategory (categoryIndex);
    view.selectCategory (categoryIndex);
    view.reportOutcome (juce::Result::ok());
}

//==============================================================================
void PresetManagerController::presetMessageReceived (const char* message)
{
    // A null message is treated as an empty one and ends up in the base64 branch.
    const juce::String text (juce::CharPointer_UTF8 (message != nullptr ? message : ""));

    // "p" rescans the whole library. The current preset is found again by category name and preset
    // name, because the rescan can change the indexes.
    if (text == "p")
    {
        const auto current = library->getCurrent();
        const auto categoryName = current.valid && juce::isPositiveAndBelow (current.categoryIndex, library->getCategories().size())
                                      ? library->getCategories().getReference (current.categoryIndex).name
                                      : juce::String();
        library->rescan();
        library->selectPresetByName (categoryName, current.name);
        view.refreshListsAfterRescan();
        return;
    }

    // "r" rereads the last category and shows it.
    if (text == "r")
    {
        const auto last = library->getCategories().size() - 1;
        library->reloadCategory (last);
        view.selectCategory (last);
        return;
    }

    // Any other text is taken as a base64 preset file; text that does not decode changes nothing.
    juce::MemoryOutputStream decoded;

    if (! juce::Base64::convertFromBase64 (decoded, text))
        return;

    auto bytes = decoded.getMemoryBlock();
    applyUnlisted (bytes, "** Imported **");
}
