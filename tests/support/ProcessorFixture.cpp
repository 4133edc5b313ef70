/*
 * Builds parameter values, buffers, noise and threads for processor tests, all on one set of
 * temporary data roots created on first use.
 */
#include "ProcessorFixture.h"
#include "PresetTestSupport.h"

namespace testing_support
{
const ProductFolders::Roots& isolatedRoots()
{
    // A function-local static: made on the first call, shared by all later ones, removed at
    // program exit.
    static preset_testing::TempRoots folder;
    return folder.roots;
}

ParameterValues makeValues (std::initializer_list<std::pair<int, float>> overrides)
{
    ParameterValues values;

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = parameterSpecs[i].normalisedDefault();

    // Overrides apply after the defaults in order, so a repeated index keeps its last value.
    for (const auto& [index, value] : overrides)
        values[(size_t) index] = value;

    return values;
}

void loadValues (GritwellAudioProcessor& processor, const ParameterValues& values)
{
    const auto state = makePresetState (values);
    processor.readState (state.getData(), (int) state.getSize(), StateKind::preset);
}

void setValues (GritwellAudioProcessor& processor, const ParameterValues& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        processor.getParameters()[(int) i]->setValueNotifyingHost (values[i]);
}

juce::AudioBuffer<float> makeBuffer (int numChannels, int numSamples, const std::function<float (int, int)>& generator)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, generator (c, i));

    return buffer;
}

void runOnFreshThread (const std::function<void()>& work)
{
    // join blocks, so work has finished before this returns.
    std::thread thread (work);
    thread.join();
}

std::vector<float> makeNoise (int numSamples, float amplitude, juce::int64 seed)
{
    juce::Random random (seed);
    std::vector<float> noise ((size_t) numSamples);

    // nextFloat lies in 0..1, so samples land in -amplitude..amplitude; one seed always repeats
    // the same noise.
    for (auto& sample : noise)
        sample = (random.nextFloat() * 2.0f - 1.0f) * amplitude;

    return noise;
}
} // namespace testing_support
