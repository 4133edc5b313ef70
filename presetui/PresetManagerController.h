#pragma once

#include "presets/PresetChangeObserver.h"
#include "presetui/PresetFileChooser.h"
#include "presetui/PresetManagerView.h"

#include <memory>

class PresetLibrary;

/** Connects the preset browser to the plug-in's state and to the preset library: loads,
    imports, exports and deletes presets and answers preset-change messages. It reaches the
    processor only through its data provider (the editor), and owns the browser view.
    Message thread only. */
class PresetManagerController final : public PresetManagerView::Delegate,
                                      public PresetChangeObserver::Delegate
{
public:
    /** What the controller needs from the plug-in window. */
    class PresetDataProvider
    {
    public:
        virtual ~PresetDataProvider() = default;
        /** A new block holding the processor's parameters as preset state. */
        virtual std::unique_ptr<juce::MemoryBlock> getPresetData() = 0;
        /** Applies preset state (header already removed). */
        virtual void setPresetData (const void* data, int size) = 0;
        /** The component the browser opens in. */
        virtual juce::Component* getBrowserContainer() = 0;
        /** Bracket one preset load the user asked for: its data and the preset it makes
            current (the window's undo takes them as one step). */
        virtual void presetLoadStarting() {}
        virtual void presetLoadFinished() {}
        /** A save wrote this preset state (header already removed) as the current preset. */
        virtual void presetSaved (const void* /*data*/, int /*size*/) {}
    };

    static constexpr const char* importTitle = "Import Preset";
    static constexpr const char* exportTitle = "Export Preset";

    PresetManagerController (PresetDataProvider& provider, PresetLibrary& library, const PresetButtonStyle& style);
    ~PresetManagerController() override;

    /** Replaces the file chooser used by import and export (not owned; null restores the
        framework's chooser). */
    void setFileChooser (PresetFileChooser* chooser);

    // PresetManagerView::Delegate
    /** Loads a listed preset and makes it current, as one load; false (and nothing changes)
        when its file cannot be read. */
    bool loadPreset (int categoryIndex, int presetIndex) override;
    std::unique_ptr<juce::MemoryBlock> createPresetData() override;
    void importPreset() override;
    void exportPreset() override;
    void deletePreset (int categoryIndex, int presetIndex) override;
    void presetSaved (const juce::MemoryBlock& fileBytes) override;

    // PresetChangeObserver::Delegate
    void presetMessageReceived (const char* message) override;

    PresetManagerView& getView() noexcept { return view; }

    /** Where Load and Export start: the folder of the last file chosen in this process, else
        the user's home folder. */
    static juce::File getStartingFolder();

private:
    /** Opens the chooser and hands its answer to then, unless this controller is gone by then;
        nothing while another file window of this controller is still open. Either way the
        folder of a chosen file is where the next one starts. */
    void chooseFile (PresetFileChooser::Mode mode, const char* title, const juce::File& startingPoint,
                     std::function<void (const juce::File&)> then);
    /** Applies preset state and names the preset it makes current, as one load. */
    void applyAsOneLoad (const juce::MemoryBlock& state, const std::function<void()>& makeCurrent);
    /** Applies a preset file's bytes, not as a listed preset; false when they are invalid. */
    bool applyUnlisted (juce::MemoryBlock& bytes, const juce::String& displayedName);

    PresetDataProvider* provider;
    PresetLibrary* library;
    PresetButtonStyle buttonStyle;
    NativePresetFileChooser nativeChooser;
    PresetFileChooser* chooser = &nativeChooser;
    bool choosing = false;
    PresetManagerView view;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetManagerController)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerController)
};
