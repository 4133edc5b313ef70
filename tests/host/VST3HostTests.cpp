// The built VST3 bundle, loaded in-process through the framework's VST3 hosting, as a host
// would see it.

#include "HostWindowSupport.h"

#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cmath>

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
    ASSERT_NE (d, nullptr) << "no plug-in found in " << GRITWELL_VST3_PATH;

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
            mismatches += hostedOut[i] == libraryOut[i] ? 0 : 1;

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

TEST (VST3Host, ADamagedTrailerSizeTheFrameworkSurvivesLeavesTheSettingsAlone)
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

    // The framework survives this one but hands the plug-in a negative size, which must not
    // be applied as an empty state (every parameter 0).
    stream.bytes[(size_t) lowByte] = (char) (stream.bytes[(size_t) lowByte] ^ 0xFF);
    const auto damaged = stream.toHostState();
    instance->setStateInformation (damaged.getData(), (int) damaged.getSize());

    EXPECT_EQ (parameters[kMix]->getValue(), 0.25f);
    EXPECT_NEAR (parameters[kInputGain]->getValue(), parameterSpecs[kInputGain].normalisedDefault(), 1.0e-6f);
}

// A known limitation of the framework version (README, "Known limitations"): the framework's
// VST3 client reads its own trailer behind the plug-in's bytes, and trusts the size stored
// there, before the plug-in sees any byte of the state. A change in the upper bytes of that
// size crashes the framework's state reader. This test keeps the reproduction: once a framework
// version refuses such data, it fails, and the README's note can go.
TEST (VST3HostDeathTest, KnownLimitationACorruptFrameworkTrailerCrashesTheFrameworkReader)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    auto instance = loadBuiltPlugin();
    ASSERT_NE (instance, nullptr);

    juce::MemoryBlock state;
    instance->getStateInformation (state);
    ComponentStream stream (state);
    const auto topByte = stream.trailerSizeByte (7);
    ASSERT_GE (topByte, 0);

    stream.bytes[(size_t) topByte] = 0x40;
    const auto damaged = stream.toHostState();

    EXPECT_DEATH (instance->setStateInformation (damaged.getData(), (int) damaged.getSize()), "");
}
