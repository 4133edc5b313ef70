#pragma once

// Showing the built plug-in's window in a host window on an X display (run the host tests
// under Xvfb), looking at the screen and driving it with real mouse and keyboard events.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/MessageLoop.h"
#include "support/WindowManagerAtoms.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace host_testing
{
/** The VST3 bundle the tests load: the one this build made (GRITWELL_VST3_PATH), or the one
    named by GRITWELL_TEST_VST3_BUNDLE, as the package test points them at an installed copy. */
juce::String vst3BundleUnderTest();

/** The built VST3 bundle's description as the framework's VST3 hosting finds it; null when
    there is none. */
std::unique_ptr<juce::PluginDescription> describeBuiltPlugin();

/** A new instance of the built VST3 bundle as a host makes it; null (and the reason in error)
    when it cannot be loaded. */
std::unique_ptr<juce::AudioPluginInstance> createBuiltPlugin (juce::String& error,
                                                              double sampleRate = 48000.0,
                                                              int blockSize = 512);

/** The VST3 bundle under test, loaded through the framework's VST3 hosting; null
    when there is none. */
std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate = 48000.0, int blockSize = 512);

/** The built plug-in's parameter of a name as the host lists it; null when there is none. */
juce::AudioProcessorParameter* hostParameterNamed (juce::AudioPluginInstance& instance, const juce::String& name);

/** The host's side of one parameter: its gesture edges as the host hears them. */
class GestureCounter final : public juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureCounter (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureCounter() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { (starting ? begun : ended)++; }

    juce::AudioProcessorParameter& parameter;
    int begun = 0, ended = 0;

    JUCE_DECLARE_NON_COPYABLE (GestureCounter)
};

/** Pumps until the condition holds or the time is up. */
using testing_support::pumpUntil;

/** Serves messages until none is waiting. */
using testing_support::pumpUntilIdle;

using testing_support::internWindowManagerAtoms;

/** Reads an area of the X screen into an image, cut to the screen (null when the display
    cannot be read). */
juce::Image captureScreenArea (juce::Rectangle<int> area);

int countColours (const juce::Image& image);

/** Writes a picture to the working directory for a person to look at. */
void saveForInspection (const juce::Image& image, const juce::String& fileName);

/** Real input through the X server's test extension, as a user's mouse and keyboard give it. */
class FakeInput
{
public:
    FakeInput();
    ~FakeInput();

    bool isAvailable() const;

    void click (juce::Point<int> screenPosition);
    /** Presses the left button at one position, moves to another and lets go there. */
    void drag (juce::Point<int> from, juce::Point<int> to);
    /** Turns the wheel over a position: positive notches scroll down, negative up. */
    void turnWheel (juce::Point<int> screenPosition, int notches);
    /** Types plain text: letters (capitals with Shift held), digits and spaces. */
    void type (const juce::String& text);
    /** One key by its X key symbol name ("Return", "a"), optionally with Control (and Shift)
        held. */
    void pressKey (const char* keySymbolName, bool withControl = false, bool withShift = false);

private:
    struct Library;
    std::unique_ptr<Library> library;
};

/** A left click with the real pointer at a screen position; false without a display or the
    X test extension. */
bool clickOnScreen (juce::Point<int> screenPosition);

/** The size on screen of the innermost X window under a native window: for a host window
    that embeds a plug-in, the plug-in's own window. Empty when it cannot be read. */
juce::Rectangle<int> innermostWindowSize (void* nativeWindow);

/** The host's window that holds the plug-in's (inside a host window on screen), listening for
    the keys that reach it, as a host's toolkit does, on a connection of its own. */
class HostKeyRecorder final
{
public:
    explicit HostKeyRecorder (void* hostNativeWindow);
    ~HostKeyRecorder();

    bool isListening() const noexcept { return listening; }

    /** The key symbol names ("space", "a") of the key presses that arrived since the last call. */
    juce::StringArray takeKeys();

private:
    struct Listener;
    std::unique_ptr<Listener> listener;
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE (HostKeyRecorder)
};

/** The place and size on screen of a shown top-level window by its title (run without a window
    manager, as under Xvfb); empty when there is none. */
juce::Rectangle<int> findTopLevelWindow (const juce::String& name);

/** Pumps until no host window of the plug-in ("Gritwell") is shown on the display any more and
    the messages its closing sent are served, so the next test starts on a clear screen; false
    when one is still shown at the ceiling. */
bool waitUntilHostWindowsClosed();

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

/** The plug-in's editor in a host window at (40, 40) of the screen, drawn before use. */
class HostWindow
{
public:
    explicit HostWindow (juce::AudioPluginInstance& instance);
    ~HostWindow();

    /** False when the editor did not open or never drew itself. */
    bool isReady() const noexcept { return ready; }

    juce::AudioProcessorEditor& getEditor() { return *editor; }
    juce::Rectangle<int> getScreenBounds() const { return editor->getScreenBounds(); }

    /** The host window's own X window. */
    void* getNativeHandle() const { return window != nullptr && window->getPeer() != nullptr ? window->getPeer()->getNativeHandle() : nullptr; }

    /** A point of the plug-in's window on the screen. */
    juce::Point<int> onScreen (int x, int y) const { return editor->getScreenPosition() + juce::Point<int> (x, y); }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<juce::DocumentWindow> window;
    bool ready = false;
};
/** A test on the X display with the real pointer and keyboard; skipped where there is no
    display, or no X test extension to click and type with. A fixture that sets up more calls
    this SetUp first and stops when it skipped or failed. */
class RealInputTest : public ::testing::Test
{
protected:
    void SetUp() override;

    bool isReady() const { return ! IsSkipped() && ! HasFatalFailure(); }

    FakeInput input;
};

/** The built VST3 in a host window on the display, for tests with the real pointer and
    keyboard. A fixture that looks up its parameters calls this SetUp first and stops when it
    skipped or failed. */
class PluginWindowTest : public RealInputTest
{
protected:
    void SetUp() override;
    void TearDown() override { window.reset(); }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<HostWindow> window;
};

/** True when each channel of a pixel is within tolerance of a colour's. */
bool isNearColour (juce::Colour pixel, juce::Colour colour, int tolerance = 40);

/** How many pixels of an area of a picture are near a colour. */
int pixelsNearColour (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour);

/** Whether the preset-name plate at that place on the screen shows the modified mark (the warm
    dot after the name), waiting with a generous ceiling for the screen to show what is
    expected; the last look is saved for inspection under the file name given. */
bool namePlateShowsMark (juce::Rectangle<int> plateOnScreen, bool expected, const juce::String& fileName);

} // namespace host_testing
