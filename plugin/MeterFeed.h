#pragma once

#include <atomic>

/** Output peaks handed from the audio thread to the editor's meters without a lock.

    The audio thread raises the peaks and sets the ready flag after every block; the editor's
    timer collects them, which also resets them to the floor.
*/
struct MeterFeed
{
    static constexpr float floor = 1.0e-5f;

    std::atomic<float> outputPeaks[2] { { floor }, { floor } };
    std::atomic<float> collectedPeaks[2] { { floor }, { floor } };
    std::atomic<bool> meterDataReady { true };

    /** Audio thread: merges the largest magnitudes of a block and marks new data. */
    void publishBlock (const float* blockPeaks) noexcept
    {
        for (int lane = 0; lane < 2; ++lane)
        {
            auto present = outputPeaks[lane].load (std::memory_order_relaxed);

            while (present < blockPeaks[lane]
                   && ! outputPeaks[lane].compare_exchange_weak (present, blockPeaks[lane], std::memory_order_relaxed))
            {
            }
        }

        meterDataReady.store (true, std::memory_order_release);
    }

    /** Message thread: takes the peaks gathered since the last collection if a block has run. */
    void collect() noexcept
    {
        if (meterDataReady.load (std::memory_order_acquire))
        {
            for (int lane = 0; lane < 2; ++lane)
                collectedPeaks[lane].store (outputPeaks[lane].exchange (floor, std::memory_order_relaxed),
                                            std::memory_order_relaxed);

            meterDataReady.store (false, std::memory_order_relaxed);
        }
    }
};
