#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace juce
{
class FileChooser;
} // namespace juce

/** Asks the user for the file to import a preset from or export it to, without waiting: the
    answer comes later, on the message thread, so the host's own message loop runs on while
    the file window is open. */
class PresetFileChooser
{
public:
    enum class Mode
    {
        open,
        save
    };

    /** The chosen file, or a default File when the user cancelled. */
    using Callback = std::function<void (const juce::File&)>;

    virtual ~PresetFileChooser() = default;

    /** Opens the file window at startingPoint (a folder to open from, or the file name to save
        under) and returns at once; done gets the answer, and never comes once the chooser is
        gone. */
    virtual void launch (Mode mode, const juce::String& title, const juce::String& filter,
                         const juce::File& startingPoint, Callback done) = 0;
};

/** The framework's asynchronous file chooser: the platform's dialogue when one is installed,
    the framework's own otherwise. One file window at a time; it closes with this object.
    Message thread only. */
class NativePresetFileChooser final : public PresetFileChooser
{
public:
    NativePresetFileChooser();
    ~NativePresetFileChooser() override;

    void launch (Mode mode, const juce::String& title, const juce::String& filter,
                 const juce::File& startingPoint, Callback done) override;

private:
    std::unique_ptr<juce::FileChooser> current;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativePresetFileChooser)
};
