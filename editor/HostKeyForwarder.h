#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Hands the keys the plug-in's window does not use to the host, so the host's shortcuts (Space
    for its transport) keep working after a click in the plug-in. On Linux the key goes, as a
    key press and release, to the host's window that holds the plug-in's, and from there to the
    nearest window above it that listens for keys, as a key the plug-in's window never took
    would. Nothing happens without such a window (the standalone, no display). Message thread
    only. */
class HostKeyForwarder final
{
public:
    HostKeyForwarder();
    ~HostKeyForwarder();

    /** Sends a key to the host's window around the window of component; false when there is
        none to send it to. */
    bool forward (juce::Component& component, const juce::KeyPress& key);

    /** The X key symbol for a key as the framework names it on Linux, 0 for none. */
    static unsigned long keySymbolFor (const juce::KeyPress& key) noexcept;

private:
    struct Connection;
    std::unique_ptr<Connection> connection; // opened at the first key

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostKeyForwarder)
};
