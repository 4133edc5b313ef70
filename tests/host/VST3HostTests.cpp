// The built VST3 bundle, loaded in-process through the framework's VST3 hosting, as a host
// would see it.

#include "HostWindowSupport.h"

#include "framework/Vst3ComponentState.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace host_testing;
using namespace testing_support;

namespace
{

juce::AudioProcessor::BusesLayout layout (juce::AudioChannelSet in, juce::AudioChannelSet out)
{
    juce::AudioProcessor::BusesLayout l;
    l.inputBuses.add (in);
    l.outputBuses.add (out);
    return l;
}

/** The plug-in's own thirteen parameters through the wrapper (which adds a bypass of its own). */
juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& instance)
{
    juce::Array<juce::AudioProcessorParameter*> result;
    for (auto* p : instance.getParameters())
        if (p->getName (100) != "Bypass")
            result.add (p);
    return result;
}
} // namespace

TEST (VST3Host, IdentityAsTheHostSeesIt)
{
    const auto d = describeBuiltPlugin();
    ASSERT_NE (d, nullptr) << "no plug-in found in " << vst3BundleUnderTest();

    // From the bundle under test and no other (an installed copy when the package test says so).
    EXPECT_EQ (juce::File (d->fileOrIdentifier), juce::File (vst3BundleUnderTest()));

    EXPECT_EQ (d->name, "Gritwell");
    EXPECT_EQ (d->manufacturerName, "Ostrovane");
    EXPECT_EQ (d->version, "1.0.6");
    EXPECT_EQ (d->category, "Fx");
    EXPECT_FALSE (d->isInstrument);
    EXPECT_EQ (d->pluginFormatName, "VST3");
}

TEST (VST3Host, ParametersNamesAndDefaults)
{
    auto instance = loadBuiltPlugin();
    ASSERT_NE (instance, nullptr);

    const auto parameters = ownParameters (*instance);
    ASSERT_EQ (parameters.size(), 13);

    for (int i = 0; i < 13; ++i)
    {
        EXPECT_EQ (parameters[i]->getName (100), juce::String (parameterSpecs[(size_t) i].name));
        EXPECT_NEAR (parameters[i]->getDefaultValue(), parameterSpecs[(size_t) i].normalisedDefault(), 1.0e-6f);
    }
}

TEST (VST3Host, ParametersShowAndTakeTextsInTheirUnits)
{
    auto instance = loadBuiltPlugin();
    ASSERT_NE (instance, nullptr);
    auto parameters = ownParameters (*instance);
    ASSERT_EQ (parameters.size(), 13);

    // Through the wrapper's string conversions, as a host's lane and value field use them.
    const std::tuple<int, float, const char*> shown[] = {
        { kInputGain, 0.4323f, "-3.25 dB" }, { kMix, 0.126f, "13%" },       { kPower, 0.0f, "0%" },
        { kBitDepth, 0.75f, "11.1 bits" },   { kSampleRate, 0.5f, "3242 Hz" }, { kJitter, 0.35f, "35%" },
        { kLowPassPre, 1.0f, "Strong" },     { kLowPassPost, 0.5f, "Mild" }, { kRateDepthLink, 1.0f, "On" },
    };

    for (const auto& [index, value, text] : shown)
    {
        EXPECT_EQ (parameters[index]->getText (value, 128), juce::String (text)) << index;

        parameters[index]->setValueNotifyingHost (value);
        EXPECT_EQ (parameters[index]->getCurrentValueAsText(), juce::String (text)) << index;
    }

    const std::tuple<int, const char*, float> typed[] = {
        { kSampleRate, "8 kHz", 0.6048290f }, // ((8000 - 250) / 95750)^(1/5)
        { kInputGain, "-6 dB", 0.375f },
        { kMix, "50", 0.5f },
        { kLowPassPost, "Strong", 1.0f },
        { kResamplerLink, "on", 1.0f },
    };

    for (const auto& [index, text, expected] : typed)
        EXPECT_NEAR (parameters[index]->getValueForText (text), expected, 1.0e-6f) << text;

    // A text the plug-in cannot read answers with the value the parameter has now.
    parameters[kMix]->setValueNotifyingHost (0.25f);
    EXPECT_EQ (parameters[kMix]->getValueForText ("loud"), 0.25f);
    EXPECT_EQ (parameters[kMix]->getValue(), 0.25f);
}

TEST (VST3Host, AcceptsMonoAndStereoOnly)
{
    auto instance = loadBuiltPlugin();
    ASSERT_NE (instance, nullptr);

    using Set = juce::AudioChannelSet;
    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (Set::create5point1(), Set::create5point1())));
}

TEST (VST3Host, StateRoundTripsThroughTheWrapper)
{
    auto first = loadBuiltPlugin();
    auto second = loadBuiltPlugin();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    const auto values = makeValues ({ { kBitDepth, 0.25f }, { kJitter, 0.6f }, { kLowPassPost, 0.9f }, { kBitcrusherLink, 1.0f } });
    auto firstParameters = ownParameters (*first);
    for (int i = 0; i < 13; ++i)
        firstParameters[i]->setValueNotifyingHost (values[(size_t) i]);

    juce::MemoryBlock state;
    first->getStateInformation (state);
    second->setStateInformation (state.getData(), (int) state.getSize());

    auto secondParameters = ownParameters (*second);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ (secondParameters[i]->getValue(), values[(size_t) i]) << i;
}

TEST (VST3Host, AudioEqualsTheLibrarySampleForSample)
{
    for (int numChannels : { 2, 1 })
    {
        auto instance = loadBuiltPlugin (48000.0, 700);
        ASSERT_NE (instance, nullptr);
        GritwellAudioProcessor library;

        const auto matching = GritwellAudioProcessor::makeMatchingLayout (numChannels);
        ASSERT_TRUE (instance->setBusesLayout (matching));
        ASSERT_TRUE (library.setBusesLayout (matching));
        instance->prepareToPlay (48000.0, 700);
        library.prepareToPlay (48000.0, 700);

        const auto noise = makeNoise (1 << 15, 0.9f, 17);
        juce::Random random (5);
        auto hostedParameters = ownParameters (*instance);
        std::vector<std::pair<ParameterValues, int>> blocks;

        for (int block = 0; block < 40; ++block)
        {
            auto values = makeValues ({ { kBitDepth, random.nextFloat() }, { kSaturation, random.nextFloat() },
                                        { kSampleRate, 0.3f + 0.7f * random.nextFloat() }, { kJitter, random.nextFloat() },
                                        { kMix, random.nextFloat() }, { kLowPassPre, 0.1f }, { kLowPassPost, 0.1f },
                                        { kResamplerLink, block % 3 == 0 ? 1.0f : 0.0f } });
            blocks.push_back ({ values, random.nextInt ({ 1, 700 }) });
        }

        // Each side processes on a fresh thread, so both draw jitter from the standard seeds.
        std::vector<float> hostedOut, libraryOut;
        auto runBlocks = [&] (juce::AudioProcessor& processor, const juce::Array<juce::AudioProcessorParameter*>& parameters,
                              std::vector<float>& out)
        {
            runOnFreshThread ([&]
            {
                size_t position = 0;
                juce::MidiBuffer midi;

                for (const auto& [values, numSamples] : blocks)
                {
                    for (int i = 0; i < 13; ++i)
                        parameters[i]->setValue (values[(size_t) i]);

                    auto buffer = makeBuffer (numChannels, numSamples, [&] (int c, int i)
                    {
                        return noise[(position + (size_t) (i * 2 + c)) % noise.size()];
                    });
                    position += (size_t) numSamples * 2;

                    processor.processBlock (buffer, midi);

                    for (int c = 0; c < numChannels; ++c)
                        out.insert (out.end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + numSamples);
                }
            });
        };

        juce::Array<juce::AudioProcessorParameter*> libraryParameters;
        for (auto* p : library.getParameters())
            libraryParameters.add (p);

        runBlocks (*instance, hostedParameters, hostedOut);
        runBlocks (library, libraryParameters, libraryOut);

        ASSERT_EQ (hostedOut.size(), libraryOut.size());
        size_t mismatches = 0;
        for (size_t i = 0; i < hostedOut.size(); ++i)
            mismatches += hostedOut[i] == libraryOut[i] ? 0u : 1u;

        EXPECT_EQ (mismatches, 0u) << numChannels << " channel(s)";
    }
}

TEST (VST3Host, SurvivesProcessingStateAndParameterFuzzing)
{
    juce::Random random (77);

    for (double sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        auto instance = loadBuiltPlugin (sampleRate, 4096);
        ASSERT_NE (instance, nullptr);
        instance->prepareToPlay (sampleRate, 4096);
        auto parameters = instance->getParameters();
        juce::MidiBuffer midi;

        for (int round = 0; round < 120; ++round)
        {
            for (int n = random.nextInt (4); --n >= 0;)
                parameters[random.nextInt (parameters.size())]->setValue (random.nextFloat());

            if (round % 10 == 5)
            {
                juce::MemoryBlock junk ((size_t) random.nextInt (300));
                random.fillBitsRandomly (junk.getData(), junk.getSize());
                instance->setStateInformation (junk.getData(), (int) junk.getSize());
            }

            const int numSamples = round % 7 == 0 ? (round % 2 == 0 ? 1 : 4096) : random.nextInt ({ 1, 4097 });
            auto buffer = makeBuffer (2, numSamples, [&] (int, int) { return random.nextFloat() * 2.0f - 1.0f; });
            instance->processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < numSamples; ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (c, i))) << sampleRate << " round " << round;
        }

        instance->releaseResources();
    }
}

namespace
{
/** The plug-in component's own stream inside a host state made by the framework's hosting
    (base64 under "IComponent"), and the way back. */
struct ComponentStream
{
    explicit ComponentStream (const juce::MemoryBlock& hostState)
        : xml (juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
    {
        if (auto* component = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr)
            bytes.fromBase64Encoding (component->getAllSubText());
    }

    /** Index of byte n of the framework trailer's 64-bit little-endian size, which stands
        just before the text "JUCEPrivateData" at the very end; -1 if there is no such trailer. */
    int trailerSizeByte (int n) const
    {
        const juce::String marker ("JUCEPrivateData");
        const auto markerStart = (int) bytes.getSize() - marker.length();

        if (markerStart < 8 || juce::String::createStringFromData (static_cast<const char*> (bytes.getData()) + markerStart, marker.length()) != marker)
            return -1;

        return markerStart - 8 + n;
    }

    juce::MemoryBlock toHostState() const
    {
        auto copy = *xml;
        auto* component = copy.getChildByName ("IComponent");
        component->deleteAllTextElements();
        component->addTextElement (bytes.toBase64Encoding());

        juce::MemoryBlock state;
        juce::AudioProcessor::copyXmlToBinary (copy, state);
        return state;
    }

    std::unique_ptr<juce::XmlElement> xml;
    juce::MemoryBlock bytes;
};
} // namespace

TEST (VST3Host, ADamagedTrailerSizeLeavesTheSettingsAlone)
{
    auto instance = loadBuiltPlugin();
    ASSERT_NE (instance, nullptr);
    auto parameters = ownParameters (*instance);
    parameters[kMix]->setValueNotifyingHost (0.25f);

    juce::MemoryBlock state;
    instance->getStateInformation (state);
    ComponentStream stream (state);
    const auto lowByte = stream.trailerSizeByte (0);
    ASSERT_GE (lowByte, 0);

    // Through the host's own restore, which keeps the component's answer to itself: nothing
    // of the damaged state may be applied (not even as an empty state, every parameter 0).
    stream.bytes[(size_t) lowByte] = (char) (stream.bytes[(size_t) lowByte] ^ 0xFF);
    const auto damaged = stream.toHostState();
    instance->setStateInformation (damaged.getData(), (int) damaged.getSize());

    EXPECT_EQ (parameters[kMix]->getValue(), 0.25f);
    EXPECT_NEAR (parameters[kInputGain]->getValue(), parameterSpecs[kInputGain].normalisedDefault(), 1.0e-6f);
}

namespace
{
/** The component stream the instance would hand a host now. */
juce::MemoryBlock componentStreamOf (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);
    return ComponentStream (state).bytes;
}

void writeBigEndian32 (juce::MemoryBlock& bytes, size_t offset, juce::uint32 value)
{
    const auto bigEndian = juce::ByteOrder::swapIfLittleEndian (value);
    bytes.copyFrom (&bigEndian, (int) offset, sizeof (bigEndian));
}

void writeLittleEndian64 (juce::MemoryBlock& bytes, size_t offset, juce::uint64 value)
{
    const auto littleEndian = juce::ByteOrder::swapIfBigEndian (value);
    bytes.copyFrom (&littleEndian, (int) offset, sizeof (littleEndian));
}

// Where the framework's VST3 client puts things in the stream it writes: a 16-byte header
// ("VstW", its length 8, version, bypass), a 160-byte bank header ending in the chunk's
// big-endian size, the chunk (the plug-in's bytes, then the framework trailer).
constexpr size_t headerLengthAt = 4, chunkSizeAt = 172, chunkAt = 176;
// In a .vstpreset file: the chunk list's offset at 40, each list entry an id, offset and size.
constexpr size_t chunkListOffsetAt = 40;

/** An instance whose settings differ from a new one's, so that a restore of its state shows. */
std::unique_ptr<juce::AudioPluginInstance> loadWithSettingsChanged()
{
    auto instance = loadBuiltPlugin();

    if (instance != nullptr)
    {
        ownParameters (*instance)[kMix]->setValueNotifyingHost (0.25f);
        ownParameters (*instance)[kJitter]->setValueNotifyingHost (0.6f);
    }

    return instance;
}

/** Offset of the "Comp" entry's chunk offset in a .vstpreset file's chunk list. */
size_t componentEntryIn (const juce::MemoryBlock& file)
{
    const auto listAt = (size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (file.getData()) + chunkListOffsetAt);

    for (auto entry = listAt + 8; entry + 20 <= file.getSize(); entry += 20)
        if (std::memcmp (static_cast<const char*> (file.getData()) + entry, "Comp", 4) == 0)
            return entry + 4;

    return 0;
}
} // namespace

// The framework's VST3 client reads its own records around the plug-in's bytes (the bank
// header's chunk size, the trailer's 64-bit size, a preset file's chunk list) before the
// plug-in sees a byte. A damaged size is refused: the host hears kResultFalse, and the plug-in
// keeps its settings.
TEST (VST3Host, DamagedFrameworkRecordsAreRefusedAndLeaveTheSettingsAlone)
{
    auto source = loadWithSettingsChanged();
    ASSERT_NE (source, nullptr);
    const auto stream = componentStreamOf (*source);
    const auto presetFile = presetFileOf (*source);
    ASSERT_GT (stream.getSize(), chunkAt);
    ASSERT_GT (presetFile.getSize(), chunkListOffsetAt + 8);
    ASSERT_NE (componentEntryIn (presetFile), 0u);

    const auto chunkLength = (juce::uint32) (stream.getSize() - chunkAt);
    const auto trailerSizeAt = stream.getSize() - 15 - 8;
    // The most the trailer may claim: the chunk less the text, the size and the 8 zero bytes.
    const auto largestTrailerSize = (juce::uint64) chunkLength - 15 - 8 - 8;

    using Damage = std::function<juce::MemoryBlock()>;
    const auto damagedStream = [&stream] (std::function<void (juce::MemoryBlock&)> change)
    {
        return [&stream, change] { auto copy = stream; change (copy); return copy; };
    };
    const auto damagedPresetFile = [&presetFile] (std::function<void (juce::MemoryBlock&)> change)
    {
        return [&presetFile, change] { auto copy = presetFile; change (copy); return copy; };
    };

    const std::vector<std::pair<const char*, Damage>> cases {
        { "trailer size's top byte set", damagedStream ([&] (auto& b) { b[trailerSizeAt + 7] = 0x40; }) },
        { "trailer size -1", damagedStream ([&] (auto& b) { writeLittleEndian64 (b, trailerSizeAt, ~(juce::uint64) 0); }) },
        { "trailer size one past the chunk", damagedStream ([&] (auto& b) { writeLittleEndian64 (b, trailerSizeAt, largestTrailerSize + 1); }) },
        { "chunk size negative", damagedStream ([] (auto& b) { writeBigEndian32 (b, chunkSizeAt, 0xfffffff0u); }) },
        { "chunk size one past the data", damagedStream ([&] (auto& b) { writeBigEndian32 (b, chunkSizeAt, chunkLength + 1); }) },
        { "header length past the data", damagedStream ([] (auto& b) { writeBigEndian32 (b, headerLengthAt, 0x7ffffff0u); }) },
        { "cut inside the bank header", damagedStream ([] (auto& b) { b.setSize (100); }) },
        { "preset file's chunk list past the end", damagedPresetFile ([] (auto& b) { b[chunkListOffsetAt + 3] = 0x40; }) },
        { "preset file's chunk size negative", damagedPresetFile ([] (auto& b) { writeLittleEndian64 (b, componentEntryIn (b) + 8, ~(juce::uint64) 0); }) },
        { "preset file's chunk offset negative", damagedPresetFile ([] (auto& b) { writeLittleEndian64 (b, componentEntryIn (b), ~(juce::uint64) 0); }) },
    };

    auto target = loadBuiltPlugin();
    ASSERT_NE (target, nullptr);
    ownParameters (*target)[kMix]->setValueNotifyingHost (0.75f);
    const auto before = componentStreamOf (*target);

    for (const auto& [name, damage] : cases)
    {
        EXPECT_EQ (restoreComponentState (*target, damage()), ComponentRestore::refused) << name;
        EXPECT_EQ (componentStreamOf (*target), before) << name;
    }
}

// Everything the framework's client writes loads again: its component stream and the whole
// .vstpreset file the framework's hosting makes of it.
TEST (VST3Host, TheFrameworksOwnStreamsAndPresetFilesLoad)
{
    auto source = loadWithSettingsChanged();
    ASSERT_NE (source, nullptr);
    const auto stream = componentStreamOf (*source);

    for (const auto& [name, written] : { std::pair { "component stream", stream },
                                         std::pair { "preset file", presetFileOf (*source) } })
    {
        auto target = loadBuiltPlugin();
        ASSERT_NE (target, nullptr);
        ASSERT_NE (componentStreamOf (*target), stream) << name;

        EXPECT_EQ (restoreComponentState (*target, written), ComponentRestore::accepted) << name;
        EXPECT_EQ (componentStreamOf (*target), stream) << name;
    }
}
