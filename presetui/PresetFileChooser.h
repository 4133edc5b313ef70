#pragma once

#include <juce_core/juce_core.h>

/** Asks the user for the file to import a preset from or export it to. */
class PresetFileChooser
{
public:
    enum class Mode
    {
        open,
        save
    };

    virtual ~PresetFileChooser() = default;

    /** Blocks until the user answers; the chosen file, or a default File when cancelled. */
    virtual juce::File chooseFile (Mode mode, const juce::String& title, const juce::String& filter) = 0;
};

/** The framework's file chooser: the platform's dialogue when one is installed, the
    framework's own otherwise, run modally by a local message loop so it works whether or not
    the framework's own modal loops are built in. Message thread only. */
class NativePresetFileChooser final : public PresetFileChooser
{
public:
    NativePresetFileChooser() = default;

    juce::File chooseFile (Mode mode, const juce::String& title, const juce::String& filter) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativePresetFileChooser)
};
