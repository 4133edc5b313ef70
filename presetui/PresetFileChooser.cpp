/*
 * Wraps the framework's FileChooser so each launch opens one asynchronous window and forwards its
 * result to the caller's callback. The chooser is held in `current`, so launching again replaces
 * the previous one.
 */
#include "presetui/PresetFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

NativePresetFileChooser::NativePresetFileChooser() = default;

// The framework closes an open file window with its chooser, and calls nothing back then.
NativePresetFileChooser::~NativePresetFileChooser() = default;

void NativePresetFileChooser::launch (Mode mode, const juce::String& title, const juce::String& filter,
                                      const juce::File& startingPoint, Callback done)
{
    // Opening accepts files only; saving also asks before it overwrites an existing file.
    const auto flags = mode == Mode::open
                           ? juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                           : juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                 | juce::FileBrowserComponent::warnAboutOverwriting;

    // Assigning here destroys the previous chooser, which closes any window it still had open.
    current = std::make_unique<juce::FileChooser> (title, startingPoint, filter, true);
    current->launchAsync (flags, [done = std::move (done)] (const juce::FileChooser& finished)
    {
        // A cancelled window gives getResult() a default File, and the callback receives it as it
        // is.
        if (done != nullptr)
            done (finished.getResult());
    });
}
