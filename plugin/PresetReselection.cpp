/*
 * Takes a preset re-selection request on any thread and applies it on the message thread, at once
 * or through an async update. request stores the packed pair before raising the request count, and
 * applyPending stores the applied count only after the library has selected, so hashesToStore can
 * tell a waiting request from a finished one.
 */
#include "PresetReselection.h"

namespace
{
uint64_t pack (int32_t categoryHash, int32_t presetHash) noexcept
{
    // The casts through uint32_t stop a negative hash from sign-extending: the category fills the
    // high 32 bits, the preset the low 32.
    return ((uint64_t) (uint32_t) categoryHash << 32) | (uint32_t) presetHash;
}

int32_t categoryOf (uint64_t pair) noexcept { return (int32_t) (uint32_t) (pair >> 32); }
int32_t presetOf (uint64_t pair) noexcept   { return (int32_t) (uint32_t) (pair & 0xFFFFFFFFu); }
} // namespace

PresetReselection::PresetReselection (PresetLibrary& libraryToUse, std::function<void()> onAppliedToUse)
    : library (libraryToUse), onApplied (std::move (onAppliedToUse))
{
}

PresetReselection::~PresetReselection()
{
    // A queued update is cancelled so handleAsyncUpdate cannot run on a destroyed object.
    cancelPendingUpdate();
}

void PresetReselection::request (int32_t categoryHash, int32_t presetHash)
{
    // The pair goes first: whoever sees the new count also sees this pair (or a newer one).
    requestedPair.store (pack (categoryHash, presetHash), std::memory_order_relaxed);
    requested.fetch_add (1, std::memory_order_release);

    if (PresetLibrary::mayChangeOnThisThread())
        applyPending();
    else
        triggerAsyncUpdate();
}

PresetLibrary::CurrentHashes PresetReselection::hashesToStore() const noexcept
{
    // The applied count is stored after the library has published the new current preset.
    if (requested.load (std::memory_order_acquire) == applied.load (std::memory_order_acquire))
        return library.getCurrentHashes();

    const auto pair = requestedPair.load (std::memory_order_relaxed);
    // While a request waits, the requested pair is returned with the first field set to true.
    return { true, categoryOf (pair), presetOf (pair) };
}

void PresetReselection::applyPending()
{
    jassert (PresetLibrary::mayChangeOnThisThread());

    const auto target = requested.load (std::memory_order_acquire);

    // Several requests before one update collapse into a single selection of the newest pair.
    if (target == applied.load (std::memory_order_relaxed))
        return;

    const auto pair = requestedPair.load (std::memory_order_relaxed);
    library.selectPresetByHashes (categoryOf (pair), presetOf (pair));
    // Storing target marks every request counted so far as done; one arriving after target was
    // read leaves the counts unequal, so it is applied later.
    applied.store (target, std::memory_order_release);

    if (onApplied != nullptr)
        onApplied();
}

void PresetReselection::handleAsyncUpdate()
{
    applyPending();
}
