#pragma once

#include "presets/PresetLibrary.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>

/** Hands the preset re-selection of a host-state restore to the message thread, which owns the
    preset library (the editor reads it there). A restore on the message thread applies it at once.

    The two hashes travel in one atomic word; a request counter and an applied counter tell
    whether one is still waiting. Until it is applied, a host save stores the requested hashes,
    so a save straight after a restore on another thread gives back what was restored.
*/
class PresetReselection final : private juce::AsyncUpdater
{
public:
    /** onApplied runs on the message thread after each re-selection. */
    PresetReselection (PresetLibrary& library, std::function<void()> onApplied);
    ~PresetReselection() override;

    /** Any thread. */
    void request (int32_t categoryHash, int32_t presetHash);

    /** Any thread: the preset hashes a host state stores now. */
    PresetLibrary::CurrentHashes hashesToStore() const noexcept;

    /** Message thread: applies a waiting request, if any. */
    void applyPending();

private:
    void handleAsyncUpdate() override;

    PresetLibrary& library;
    std::function<void()> onApplied;

    std::atomic<uint64_t> requestedPair { 0 };
    std::atomic<uint32_t> requested { 0 };
    std::atomic<uint32_t> applied { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetReselection)
};
