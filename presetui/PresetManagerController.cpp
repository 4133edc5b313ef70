#include "presetui/PresetManagerController.h"
#include "presets/PresetFile.h"
#include "presets/PresetLibrary.h"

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
    auto bytes = library->readPresetFile (categoryIndex, presetIndex);

    if (bytes == nullptr || ! unwrapPresetDataInPlace (*bytes, PresetLibrary::legacyPresetSize))
        return false;

    provider->setPresetData (bytes->getData(), (int) bytes->getSize());

    const auto& category = library->getCategories().getReference (categoryIndex);
    provider->presetLoaded (category.name.hashCode(),
                            category.presets.getReference (presetIndex).name.hashCode());
    return true;
}

std::unique_ptr<juce::MemoryBlock> PresetManagerController::createPresetData()
{
    return provider->getPresetData();
}

juce::File PresetManagerController::chooseFile (PresetFileChooser::Mode mode, const char* title)
{
    // The dialogue runs its own message loop, in which the window stays live: a second
    // Load or Export click must not stack a second dialogue.
    if (choosing)
        return {};

    const juce::WeakReference<PresetManagerController> alive (this);
    choosing = true;
    const auto file = chooser->chooseFile (mode, title, juce::String ("*.") + PresetLibrary::fileExtension);

    // The window (and this controller with it) may have been closed while the user chose.
    if (alive == nullptr)
        return {};

    choosing = false;
    return file;
}

bool PresetManagerController::applyUnlisted (juce::MemoryBlock& bytes, const juce::String& displayedName)
{
    if (! unwrapPresetDataInPlace (bytes, PresetLibrary::legacyPresetSize))
        return false;

    provider->setPresetData (bytes.getData(), (int) bytes.getSize());
    library->clearCurrent (displayedName);
    view.showLibraryCurrent();
    return true;
}

void PresetManagerController::importPreset()
{
    const juce::WeakReference<PresetManagerController> alive (this);
    const auto file = chooseFile (PresetFileChooser::Mode::open, importTitle);

    if (alive == nullptr || file == juce::File())
        return;

    // Files above the preset size bound are refused before anything is read.
    if (auto bytes = PresetFile::readWholeFile (file))
        applyUnlisted (*bytes, PresetLibrary::makeDisplayName (file.getFileName(), true));

    view.backgroundClicked();
}

void PresetManagerController::exportPreset()
{
    auto data = provider->getPresetData();
    wrapPresetData (*data, PresetLibrary::formatWord);

    const juce::WeakReference<PresetManagerController> alive (this);
    const auto file = chooseFile (PresetFileChooser::Mode::save, exportTitle);

    if (alive == nullptr || file == juce::File())
        return;

    // The old file stays whole until the new content is complete.
    view.reportOutcome (PresetFile::replaceFileContent (file, *data)
                            ? juce::Result::ok()
                            : juce::Result::fail ("Could not export \"" + file.getFileName() + "\": the file could not be written."));
}

void PresetManagerController::deletePreset (int categoryIndex, int presetIndex)
{
    const auto& categories = library->getCategories();

    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()) || ! categories.getReference (categoryIndex).isUser)
        return;

    const auto& presets = categories.getReference (categoryIndex).presets;

    if (! juce::isPositiveAndBelow (presetIndex, presets.size()))
        return;

    const auto preset = presets.getReference (presetIndex);

    // The current preset stays marked unless its file is really gone.
    if (! juce::File (preset.path).deleteFile())
        return view.reportOutcome (juce::Result::fail ("Could not delete \"" + preset.name + "\": the file is still there."));

    const auto& current = library->getCurrent();

    if (current.categoryIndex == categoryIndex && current.presetIndex == presetIndex)
        library->clearCurrent();

    library->reloadCategory (categoryIndex, false);
    view.selectCategory (categoryIndex);
    view.reportOutcome (juce::Result::ok());
}

//==============================================================================
void PresetManagerController::presetMessageReceived (const char* message)
{
    const juce::String text (juce::CharPointer_UTF8 (message != nullptr ? message : ""));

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

    if (text == "r")
    {
        const auto last = library->getCategories().size() - 1;
        library->reloadCategory (last, false);
        view.selectCategory (last);
        return;
    }

    juce::MemoryOutputStream decoded;

    if (! juce::Base64::convertFromBase64 (decoded, text))
        return;

    auto bytes = decoded.getMemoryBlock();
    applyUnlisted (bytes, "** Imported **");
}
