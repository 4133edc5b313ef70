#pragma once

// What the tests of the plug-in's window in a host share: the host's message loop, the X
// screen (capture, window sizes, the real pointer) and a throw-away home folder.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace host_testing
{
/** A new instance of the built VST3 bundle as a host at 48 kHz makes it; null (and the
    reason in error) when it cannot be loaded. */
std::unique_ptr<juce::AudioPluginInstance> createBuiltPlugin (juce::String& error);

/** Lets the host's run loop serve the plug-in's window for a while. */
void pumpMessages (int milliseconds);

/** Pumps until the condition holds or the time is up; true when it held. A loaded machine may
    take a while to draw or resize. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 10000);

/** Whether the window-manager atoms were created before the framework opened its display
    (false without an X display). */
extern const bool windowManagerAtomsInterned;

/** An area of the X screen as an image, cut to the screen (null when it cannot be read). */
juce::Image captureScreenArea (juce::Rectangle<int> area);

/** How many different colours an image holds. */
int countColours (const juce::Image& image);

/** The real pointer (the X test extension): a left click at a screen position. False when
    the display or the extension is missing. */
bool clickOnScreen (juce::Point<int> screenPosition);

/** The size on screen of the innermost X window under a native window: for a host window
    that embeds a plug-in, the plug-in's own window. Empty when it cannot be read. */
juce::Rectangle<int> innermostWindowSize (void* nativeWindow);

/** Points HOME at a fresh temporary folder while it lives, so a plug-in's per-user settings
    and presets never reach the real ones. */
class ScopedTemporaryHome final
{
public:
    ScopedTemporaryHome();
    ~ScopedTemporaryHome();

    juce::File getFolder() const { return folder; }

private:
    juce::File folder;
    juce::String previousHome;

    JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryHome)
};

/** The built VST3's editor in a host window on the X screen, top-left at a screen position,
    closed again when the object goes. */
class HostedEditor final
{
public:
    HostedEditor (juce::AudioPluginInstance& instance, juce::Point<int> topLeft);
    ~HostedEditor();

    bool isOpen() const { return editor != nullptr && window.isOnDesktop(); }

    /** The host's view of the plug-in's window: its place and size on screen. */
    juce::Rectangle<int> getScreenBounds() const { return editor->getScreenBounds(); }

    /** The plug-in's own window's size on screen. */
    juce::Rectangle<int> getPluginWindowSize() const;

    juce::AudioProcessorEditor& getEditor() { return *editor; }

private:
    juce::DocumentWindow window { "Gritwell", juce::Colours::black, 0, true };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace host_testing
