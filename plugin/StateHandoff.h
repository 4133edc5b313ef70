#pragma once

#include "params/Parameters.h"

#include <atomic>
#include <thread>

/** Hands the parameter values of a state load from the message thread to the audio thread,
    which snaps the chain to them before its next block.

    A sequence counter makes the pair of copies race-free: the writer marks the counter odd
    while it writes, and the reader only accepts a complete, new snapshot.
*/
class StateHandoff
{
public:
    /** Any thread but the audio thread: hosts restore states on threads of their choosing.
        Writers take turns by claiming the odd count; one that finds it taken waits for the
        other to finish, so the counter always ends even and the newest snapshot stays takeable.
    */
    void publish (const ParameterValues& values) noexcept
    {
        auto seq = sequence.load (std::memory_order_relaxed);

        for (;;)
        {
            if ((seq & 1u) != 0)
            {
                std::this_thread::yield();
                seq = sequence.load (std::memory_order_relaxed);
            }
            else if (sequence.compare_exchange_weak (seq, seq + 1, std::memory_order_acquire, std::memory_order_relaxed))
            {
                break;
            }
        }

        std::atomic_thread_fence (std::memory_order_release);

        for (size_t i = 0; i < values.size(); ++i)
            slots[i].store (values[i], std::memory_order_relaxed);

        sequence.store (seq + 2, std::memory_order_release);
    }

    /** Audio thread: true and a copy of the snapshot if one arrived since the last call. */
    bool take (ParameterValues& values) noexcept
    {
        const auto before = sequence.load (std::memory_order_acquire);

        if (before == consumed || (before & 1u) != 0)
            return false;

        for (size_t i = 0; i < values.size(); ++i)
            values[i] = slots[i].load (std::memory_order_relaxed);

        std::atomic_thread_fence (std::memory_order_acquire);

        if (sequence.load (std::memory_order_relaxed) != before)
            return false; // overwritten while copying: the next block takes the newer one

        consumed = before;
        return true;
    }

private:
    std::atomic<float> slots[kNumParameters] {};
    std::atomic<unsigned int> sequence { 0 };
    unsigned int consumed = 0;
};
