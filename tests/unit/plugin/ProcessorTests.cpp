/*
 * Checks the processor as a host sees it: identity, program calls, parameter setup, accepted bus
 * layouts and its starting patch. Also checked are the byte layout of host and preset state,
 * legacy preset conversion and that any state bytes yield usable parameters. The audio tests call
 * `prepareToPlay` before `processBlock`. They cover immediate bypass, the input-gain ramp, gain
 * handling across an empty block, a clean re-prepare and the meter feed's collect cycle.
 */
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testing_support;

namespace
{
using Set = juce::AudioChannelSet;

// One input bus and one output bus with the given channel sets.
juce::AudioProcessor::BusesLayout layout (Set in, Set out)
{
    juce::AudioProcessor::BusesLayout l;
    l.inputBuses.add (in);
    l.outputBuses.add (out);
    return l;
}

float readFloatAt (const juce::MemoryBlock& block, size_t offset)
{
    float value;
    // `memcpy` reads the four bytes at any offset without alignment or aliasing trouble, in the
    // machine's own byte order.
    std::memcpy (&value, static_cast<const char*> (block.getData()) + offset, 4);
    return value;
}

int readIntAt (const juce::MemoryBlock& block, size_t offset)
{
    // Reads a 32-bit integer stored little-endian at the given offset.
    return (int) juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + offset);
}
} // namespace

TEST (Processor, IdentityAndProgramsDoNothing)
{
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    EXPECT_EQ (processor.getName(), "Gritwell");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_TRUE (processor.getProgramName (0).isEmpty());

    const auto before = processor.getParameterValues();
    // Program 3 does not exist; neither call changes values or the current program.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "x");
    EXPECT_EQ (processor.getParameterValues(), before);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // Mono and stereo main-bus configurations get distinct AAX IDs.
    EXPECT_EQ (processor.getAAXPluginIDForMainBusConfig (Set::mono(), Set::mono(), false), 0x6A636161);
    EXPECT_EQ (processor.getAAXPluginIDForMainBusConfig (Set::stereo(), Set::stereo(), false), 0x6A636162);
}

TEST (Processor, ParametersAsTheHostSeesThem)
{
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 13);

    for (int i = 0; i < 13; ++i)
    {
        auto* p = dynamic_cast<juce::AudioParameterFloat*> (parameters[i]);
        ASSERT_NE (p, nullptr);
        // Parameter IDs are the parameter's index as text, "0" to "12".
        EXPECT_EQ (p->getParameterID(), juce::String (i));
        EXPECT_EQ (p->getName (100), juce::String (parameterSpecs[(size_t) i].name));
        EXPECT_EQ (p->range.start, 0.0f);
        EXPECT_EQ (p->range.end, 1.0f);
        // Every range is 0 to 1 and continuous, so the host value and the normalised value are the
        // same number.
        EXPECT_EQ (p->range.interval, 0.0f);
        EXPECT_EQ (parameters[i]->getDefaultValue(), parameterSpecs[(size_t) i].normalisedDefault());
        EXPECT_EQ (p->getVersionHint(), 1);
    }

    // Two defaults pinned by index on top of the table comparison.
    EXPECT_EQ (parameters[6]->getDefaultValue(), 1.0f);
    EXPECT_EQ (parameters[8]->getDefaultValue(), 0.5f);
}

TEST (Processor, AcceptsOnlyMatchingMonoOrStereo)
{
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };

    struct Case { Set in, out; bool accepted; };
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::disabled(), Set::disabled(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout (c.in, c.out)), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();

    // No input bus at all is rejected, like a disabled one.
    juce::AudioProcessor::BusesLayout noInputs;
    noInputs.outputBuses.add (Set::stereo());
    EXPECT_FALSE (processor.checkBusesLayoutSupported (noInputs));
}

TEST (Processor, StartsWithTheInitialPatch)
{
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    const auto v = processor.getParameterValues();
    // Not the table's defaults: index 6, for one, starts at about 0.744 while its default is 1.0.
    const ParameterValues expected { 0.5f, 0.5f, 1.0f, 1.0f, 0.7720968f, 0.0f, 0.7440325f, 0.1016129f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f };

    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_NEAR (v[i], expected[i], 1.0e-6f) << i;
}

TEST (Processor, StateLayouts)
{
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };

    juce::MemoryBlock host;
    processor.getStateInformation (host);
    // 64 bytes: thirteen floats in bytes 0–51, then three integers at 52, 56 and 60, which the OR
    // below requires all to be zero.
    ASSERT_EQ (host.getSize(), 64u);
    for (size_t i = 0; i < 13; ++i)
        EXPECT_EQ (readFloatAt (host, i * 4), processor.getParameters()[(int) i]->getValue());
    EXPECT_EQ (readIntAt (host, 52) | readIntAt (host, 56) | readIntAt (host, 60), 0);

    juce::MemoryBlock preset ("ab", 2);
    processor.writeState (preset, StateKind::preset);
    // Two existing bytes plus 56 of state: thirteen floats and one integer, which is 1 at offset 2
    // + 52.
    ASSERT_EQ (preset.getSize(), 58u); // appended after what was there
    EXPECT_EQ (readIntAt (preset, 54), 1);
}

TEST (Processor, PresetStateLayoutsAndLegacyConversion)
{
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };

    // Fifty-two bytes with no trailing integer are read as a legacy preset; bit depth and rate
    // come out as the initial patch's.
    processor.readState (initialPatch, 52, StateKind::preset);
    EXPECT_NEAR (processor.getParameterValues()[kBitDepth], 0.7720968f, 1.0e-6f);
    EXPECT_NEAR (processor.getParameterValues()[kSampleRate], 0.7440325f, 1.0e-6f);

    juce::MemoryBlock current (initialPatch, 52);
    current.append ("\x01\0\0\0", 4);
    // The same floats followed by the integer 1 are read as current data, so bit depth and rate
    // differ from the legacy reading.
    processor.readState (current.getData(), 56, StateKind::preset);
    EXPECT_NEAR (processor.getParameterValues()[kBitDepth], 0.5961335f, 1.0e-6f);
    EXPECT_NEAR (processor.getParameterValues()[kSampleRate], 0.2280130f, 1.0e-6f);

    // A host round trip restores every value exactly.
    const auto values = makeValues ({ { kMix, 0.3f }, { kJitter, 0.77f }, { kRateDepthLink, 1.0f } });
    loadValues (processor, values);
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    GritwellAudioProcessor other { testing_support::isolatedRoots() };
    other.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (other.getParameterValues(), values);
}

TEST (Processor, AnyStateBytesGiveFiniteParameters)
{
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    // A fixed seed makes the random blocks the same on every run.
    juce::Random random (7);

    std::vector<juce::MemoryBlock> inputs;
    // Sizes 0 to 80 cover empty, short, exact and longer-than-state inputs.
    for (int size = 0; size <= 80; ++size)
    {
        juce::MemoryBlock block ((size_t) size);
        random.fillBitsRandomly (block.getData(), block.getSize());
        inputs.push_back (block);
    }

    // NaN, both infinities and values outside 0–1, each written as all thirteen parameters.
    const float specials[] = { std::nanf (""), INFINITY, -INFINITY, -1.0f, 7.0f };
    for (auto special : specials)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        for (int i = 0; i < 13; ++i)
            out.writeFloat (special);
        // Flushed so the block holds exactly what was written before it is copied into the list.
        out.flush();
        inputs.push_back (block);
    }

    juce::MidiBuffer midi;
    processor.prepareToPlay (44100.0, 32);

    for (const auto& block : inputs)
        for (auto kind : { StateKind::host, StateKind::preset })
        {
            processor.readState (block.getData(), (int) block.getSize(), kind);

            for (auto v : processor.getParameterValues())
                ASSERT_TRUE (v >= 0.0f && v <= 1.0f) << block.getSize();

            auto buffer = makeBuffer (2, 32, [] (int, int i) { return 0.01f * (float) i; });
            processor.processBlock (buffer, midi); // must return: no stalled hold loop
        }

    // A negative size is damaged data, not an empty state: nothing changes.
    const auto before = processor.getParameterValues();
    // Valid state bytes; only the negative size makes them unusable.
    const auto valid = makePresetState (makeValues ({ { kMix, 0.25f } }));
    for (auto kind : { StateKind::host, StateKind::preset })
        processor.readState (valid.getData(), -125, kind);
    EXPECT_EQ (processor.getParameterValues(), before);

    // Missing values read as 0.
    processor.readState (nullptr, 0, StateKind::host);
    for (auto v : processor.getParameterValues())
        EXPECT_EQ (v, 0.0f);
}

TEST (Processor, LoadedStateAppliesAtTheNextSample)
{
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    processor.prepareToPlay (96000.0, 64);
    juce::MidiBuffer midi;

    auto warmUp = makeBuffer (1, 64, [] (int, int) { return 0.5f; });
    processor.processBlock (warmUp, midi);

    // Power off after a warmed-up block: the very first sample of the next block passes through
    // unchanged.
    loadValues (processor, makeValues ({ { kPower, 0.0f } }));
    auto buffer = makeBuffer (1, 4, [] (int, int) { return 0.123f; });
    processor.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getSample (0, 0), 0.123f);
}

TEST (Processor, InputGainRampsOverOneBlock)
{
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    processor.prepareToPlay (96000.0, 512);
    // Pre low-pass off, so the filter does not shape the constant input.
    loadValues (processor, makeValues ({ { kLowPassPre, 0.0f } }));
    juce::MidiBuffer midi;

    auto settle = makeBuffer (1, 16, [] (int, int) { return 0.0f; });
    processor.processBlock (settle, midi);

    // Input Gain to +24 dB between blocks; the next 512-sample block ramps to it.
    processor.getParameters()[kInputGain]->setValueNotifyingHost (1.0f);
    auto ramped = makeBuffer (1, 512, [] (int, int) { return 0.001f; });
    processor.processBlock (ramped, midi);
    auto steady = makeBuffer (1, 512, [] (int, int) { return 0.001f; });
    processor.processBlock (steady, midi);

    const float full = 0.001f * std::pow (10.0f, 24.0f / 20.0f);
    // The first sample gets 1/512 of the 24 dB change, showing the ramp steps evenly in decibels.
    EXPECT_NEAR (ramped.getSample (0, 0), 0.001f * std::pow (10.0f, 24.0f / 512.0f / 20.0f), 1.0e-6f);
    // Even halfway through, the sample stays under half the full gain.
    EXPECT_LT (ramped.getSample (0, 255), full * 0.5f);
    EXPECT_NEAR (ramped.getSample (0, 511), full, 1.0e-5f);

    // The block after the ramp sits at the full gain on every sample.
    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR (steady.getSample (0, i), full, 1.0e-6f);
}

TEST (Processor, ZeroLengthBlockLeavesNoClick)
{
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    processor.prepareToPlay (96000.0, 64);
    loadValues (processor, makeValues ({ { kLowPassPre, 0.0f } }));
    juce::MidiBuffer midi;

    processor.getParameters()[kOutputGain]->setValueNotifyingHost (0.0f);
    juce::AudioBuffer<float> empty (2, 0);
    // An empty block still carries the new Output Gain, so the next block starts at −24 dB rather
    // than ramping from 0 dB.
    processor.processBlock (empty, midi);

    // The gain already sits at -24 dB: the next block must not start from 0 dB.
    auto buffer = makeBuffer (2, 8, [] (int, int) { return 0.5f; });
    processor.processBlock (buffer, midi);
    EXPECT_NEAR (buffer.getSample (0, 0), 0.5f * std::pow (10.0f, -24.0f / 20.0f), 1.0e-4f);
}

TEST (Processor, PrepareAgainLeavesNothingPending)
{
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    processor.prepareToPlay (96000.0, 64);
    juce::MidiBuffer midi;
    auto loud = makeBuffer (2, 64, [] (int, int i) { return i % 2 == 0 ? 0.9f : -0.9f; });
    processor.processBlock (loud, midi);

    // Re-preparing at a new rate after loud input leaves no leftover signal: silence in gives
    // silence out.
    processor.prepareToPlay (48000.0, 64);
    auto silence = makeBuffer (2, 64, [] (int, int) { return 0.0f; });
    processor.processBlock (silence, midi);

    for (int i = 0; i < 64; ++i)
        EXPECT_LE (std::abs (silence.getSample (0, i)), 1.0e-6f);

    // A host rate that is no rate keeps the last good one rather than hanging.
    processor.prepareToPlay (0.0, 64);
    processor.processBlock (silence, midi);
}

TEST (Processor, MeterFeed)
{
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    processor.prepareToPlay (96000.0, 64);
    // One input and one output channel, so only the first output peak gets data.
    processor.setPlayConfigDetails (1, 1, 48000.0, 64);
    loadValues (processor, makeValues ({ { kLowPassPre, 0.0f } }));
    juce::MidiBuffer midi;

    processor.meterFeed.collect();
    EXPECT_FALSE (processor.meterFeed.meterDataReady.load());

    auto mono = makeBuffer (1, 64, [] (int, int i) { return i == 5 ? -0.5f : 0.1f; });
    processor.processBlock (mono, midi);
    EXPECT_TRUE (processor.meterFeed.meterDataReady.load());
    // The peak is the largest magnitude: the single −0.5 sample outweighs the 0.1 others.
    EXPECT_NEAR (processor.meterFeed.outputPeaks[0].load(), 0.5f, 0.01f);
    // 1.0e-5 is the reading of a channel with no data, here the absent second channel.
    EXPECT_EQ (processor.meterFeed.outputPeaks[1].load(), 1.0e-5f);

    // Collecting clears the ready flag, copies the peaks to `collectedPeaks` and resets
    // `outputPeaks` to the no-data reading.
    processor.meterFeed.collect();
    EXPECT_FALSE (processor.meterFeed.meterDataReady.load());
    EXPECT_NEAR (processor.meterFeed.collectedPeaks[0].load(), 0.5f, 0.01f);
    EXPECT_EQ (processor.meterFeed.outputPeaks[0].load(), 1.0e-5f);

    // A tick without a new block keeps the last collected value.
    processor.meterFeed.collect();
    EXPECT_NEAR (processor.meterFeed.collectedPeaks[0].load(), 0.5f, 0.01f);

    juce::AudioBuffer<float> empty (1, 0);
    // Even an empty block marks new meter data as ready.
    processor.processBlock (empty, midi);
    EXPECT_TRUE (processor.meterFeed.meterDataReady.load());
}
