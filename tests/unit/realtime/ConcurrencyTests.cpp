// Processing on one thread while others load states, change parameters and collect meters.
// Built and run under ThreadSanitizer in CI, where any data race fails the run.

#include "plugin/StateHandoff.h"
#include "support/MessageLoop.h"
#include "support/PresetTestSupport.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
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

TEST (Concurrency, StateHandoffTwoWritersWhileTheAudioThreadReads)
{
    // Hosts may restore states on two threads at once. Every snapshot the audio side takes must
    // be whole (all slots from one publish), and once the writers stop, the last state published
    // must reach it: a counter left odd by overlapping writers would block every later state.
    constexpr int numRounds = 10, publishesPerRound = 20000;
    StateHandoff handoff;

    auto snapshot = [] (int writer, int round, int i)
    {
        ParameterValues values;
        values.fill ((float) (writer * 1000000 + round * 10000 + i));
        return values;
    };

    auto isWhole = [] (const ParameterValues& values)
    {
        return std::all_of (values.begin(), values.end(), [&] (float v) { return v == values[0]; });
    };

    for (int round = 0; round < numRounds; ++round)
    {
        std::atomic<bool> writing { true };
        ParameterValues lastTaken {};
        lastTaken.fill (-1.0f);

        std::thread audio ([&]
        {
            ParameterValues values;
            while (writing.load())
            {
                if (handoff.take (values))
                {
                    EXPECT_TRUE (isWhole (values)) << "round " << round;
                    lastTaken = values;
                }
            }
        });

        auto writer = [&] (int id)
        {
            for (int i = 0; i < publishesPerRound; ++i)
                handoff.publish (snapshot (id, round, i));
        };

        std::thread first (writer, 1), second (writer, 2);
        first.join();
        second.join();
        writing = false;
        audio.join();

        // This thread now plays the audio thread: the newest snapshot, unless already taken.
        ParameterValues values;
        if (handoff.take (values))
            lastTaken = values;

        const auto last = publishesPerRound - 1;
        EXPECT_TRUE (lastTaken == snapshot (1, round, last) || lastTaken == snapshot (2, round, last))
            << "round " << round << " ended on " << lastTaken[0];

        // A single later state still gets through.
        handoff.publish (snapshot (3, round, 0));
        ASSERT_TRUE (handoff.take (values)) << "round " << round;
        EXPECT_EQ (values, snapshot (3, round, 0));
    }
}

TEST (Concurrency, InstancesOnTwoAudioThreads)
{
    GritwellAudioProcessor first { testing_support::isolatedRoots() }, second { testing_support::isolatedRoots() };
    constexpr int numBlocks = 500, blockSize = 128;

    // Each thread's jitter generator starts from the same seeds, so the two instances must
    // produce the same bits: anything shared between them would show up here.
    auto work = [] (GritwellAudioProcessor& processor, std::vector<float>& output)
    {
        processor.prepareToPlay (48000.0, blockSize);
        loadValues (processor, makeValues ({ { kJitter, 1.0f }, { kSampleRate, 0.5f } }));
        auto buffer = makeBuffer (2, blockSize, [] (int, int i) { return (float) i / (float) blockSize; });
        juce::MidiBuffer midi;

        for (int block = 0; block < numBlocks; ++block)
        {
            processor.processBlock (buffer, midi);

            for (int channel = 0; channel < 2; ++channel)
                output.insert (output.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + blockSize);
        }
    };

    std::vector<float> firstOutput, secondOutput;
    firstOutput.reserve (2 * numBlocks * blockSize);
    secondOutput.reserve (2 * numBlocks * blockSize);

    std::thread a ([&] { work (first, firstOutput); });
    std::thread b ([&] { work (second, secondOutput); });
    a.join();
    b.join();

    ASSERT_EQ (firstOutput.size(), secondOutput.size());

    auto bits = [] (float value)
    {
        uint32_t word;
        std::memcpy (&word, &value, sizeof (word));
        return word;
    };

    for (size_t i = 0; i < firstOutput.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (firstOutput[i]) && std::fpclassify (firstOutput[i]) != FP_SUBNORMAL) << "sample " << i;
        ASSERT_EQ (bits (firstOutput[i]), bits (secondOutput[i])) << "sample " << i;
    }

    EXPECT_GT (*std::max_element (firstOutput.begin(), firstOutput.end()), 0.1f); // not silence
}

TEST (Concurrency, HostRestoreOnAnotherThreadWhileTheEditorIsOpen)
{
    // The preset library belongs to the message thread, where the editor reads it: a restore on
    // another thread hands its preset re-selection over instead of changing the library there.
    preset_testing::TempRoots temp;
    const auto general = temp.factoryRoot().getChildFile ("01_General");
    preset_testing::writePreset (general, "01_Default.gritwellpreset");
    preset_testing::writePreset (general, "02_Warm.gritwellpreset");

    GritwellAudioProcessor processor { temp.roots };
    auto& library = processor.getPresetLibrary();

    auto stateSelecting = [&] (const juce::String& presetName)
    {
        EXPECT_TRUE (library.selectPresetByName ("General", presetName));
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    };

    const juce::MemoryBlock states[] = { stateSelecting ("Default"), stateSelecting ("Warm") };
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());

    std::atomic<bool> restoring { true };
    std::thread host ([&]
    {
        for (int i = 0; i < 200; ++i)
        {
            const auto& state = states[i % 2];
            processor.setStateInformation (state.getData(), (int) state.getSize());

            // A save straight after a restore stores what was restored, applied or not.
            juce::MemoryBlock saved;
            processor.getStateInformation (saved);
            EXPECT_EQ (saved, state) << i;
        }

        restoring = false;
    });

    // This thread is the message thread: it serves the hand-offs and reads the library as the
    // editor and the preset browser do.
    while (restoring.load())
    {
        testing_support::pumpMessages (1);
        const auto& current = library.getCurrent();
        EXPECT_TRUE (current.name == "Default" || current.name == "Warm") << current.name;
        EXPECT_EQ (library.getCategories().size(), 2);
    }

    host.join();

    // The last state restored ("Warm") reaches the library through the message thread.
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return library.getCurrent().name == "Warm"; }))
        << library.getCurrent().name;
    EXPECT_TRUE (library.getCurrent().valid);

    processor.editorBeingDeleted (editor.get()); // as a host closes the window
}
