#include "presetui/PresetFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

namespace juce
{
// One step of the framework's message loop (its own modal loops are built on it).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

juce::File NativePresetFileChooser::chooseFile (Mode mode, const juce::String& title, const juce::String& filter)
{
    const auto flags = mode == Mode::open
                           ? juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                           : juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                 | juce::FileBrowserComponent::warnAboutOverwriting;

    // Shared with the callback, which outlives this call if the dialogue is torn down late.
    auto answer = std::make_shared<std::pair<bool, juce::File>> (false, juce::File());

    juce::FileChooser chooser (title, juce::File(), filter, true);
    chooser.launchAsync (flags, [answer] (const juce::FileChooser& finished)
    {
        answer->second = finished.getResult();
        answer->first = true;
    });

    // Modal for the caller: serve the dialogue (and everything else) until it is answered.
    while (! answer->first)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (5);

    return answer->second;
}
