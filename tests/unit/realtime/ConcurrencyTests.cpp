// Processing on one thread while others load states, change parameters and collect meters.
// Built and run under ThreadSanitizer in CI, where any data race fails the run.

#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testing_support;

TEST (Concurrency, ProcessingWhileLoadingAutomatingAndMetering)
{
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> running { true };
    std::atomic<int> blocksProcessed { 0 };

    std::thread audio ([&]
    {
        juce::Random random (1);
        auto buffer = makeBuffer (2, 256, [&] (int, int) { return random.nextFloat() - 0.5f; });
        juce::MidiBuffer midi;

        while (running.load())
        {
            processor.processBlock (buffer, midi);
            ++blocksProcessed;
        }
    });

    std::thread automation ([&]
    {
        juce::Random random (2);
        while (running.load())
            processor.getParameters()[random.nextInt (13)]->setValueNotifyingHost (random.nextFloat());
    });

    std::thread meters ([&]
    {
        while (running.load())
        {
            processor.meterFeed.collect();
            EXPECT_GE (processor.meterFeed.collectedPeaks[0].load(), 0.0f);
        }
    });

    // This thread plays the message thread: state loads, host saves and restores.
    juce::Random random (3);
    for (int i = 0; i < 300 || blocksProcessed.load() < 50; ++i)
    {
        loadValues (processor, makeValues ({ { kBitDepth, random.nextFloat() }, { kSampleRate, random.nextFloat() } }));

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        processor.setStateInformation (state.getData(), (int) state.getSize());
        (void) processor.getEffectiveValue (kJitter);
    }

    running = false;
    audio.join();
    automation.join();
    meters.join();

    EXPECT_GT (blocksProcessed.load(), 0);
}

TEST (Concurrency, InstancesOnTwoAudioThreads)
{
    GritwellAudioProcessor first { testing_support::isolatedRoots() }, second { testing_support::isolatedRoots() };

    auto work = [] (GritwellAudioProcessor& processor)
    {
        processor.prepareToPlay (48000.0, 128);
        loadValues (processor, makeValues ({ { kJitter, 1.0f }, { kSampleRate, 0.5f } }));
        auto buffer = makeBuffer (2, 128, [] (int, int i) { return (float) i / 128.0f; });
        juce::MidiBuffer midi;

        for (int block = 0; block < 500; ++block)
            processor.processBlock (buffer, midi);
    };

    std::thread a ([&] { work (first); });
    std::thread b ([&] { work (second); });
    a.join();
    b.join();
}
