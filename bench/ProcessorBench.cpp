// The processor's block function in ns per frame at 48 kHz, blocks of 512.

#include "plugin/GritwellAudioProcessor.h"
#include "params/ParameterRules.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int blockSize = 512;
constexpr double sampleRate = 48000.0;

ParameterValues defaults()
{
    ParameterValues values;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = parameterSpecs[i].normalisedDefault();
    return values;
}

ParameterValues heavy()
{
    auto values = defaults();
    values[kBitDepth] = 0.3f;
    values[kSaturation] = 0.5f;
    values[kSampleRate] = ParameterRules::valueForRateHz (8000.0);
    values[kJitter] = 0.1f;
    values[kLowPassPre] = 0.9f;
    values[kLowPassPost] = 0.9f;
    values[kInputGain] = ParameterRules::valueForGainDb (6.0);
    values[kOutputGain] = ParameterRules::valueForGainDb (-3.0);
    return values;
}

void run (benchmark::State& state, const ParameterValues& values, int numChannels, bool moving)
{
    juce::ScopedJuceInitialiser_GUI framework;
    GritwellAudioProcessor processor;

    processor.setBusesLayout (GritwellAudioProcessor::makeMatchingLayout (numChannels));
    processor.prepareToPlay (sampleRate, blockSize);

    const auto start = makePresetState (values);
    processor.readState (start.getData(), (int) start.getSize(), StateKind::preset);

    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::Random random (3);
    juce::MidiBuffer midi;
    int block = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, random.nextFloat() * 1.6f - 0.8f);

        if (moving)
        {
            // Every parameter that moves a ramp gets a new value each block.
            const float wobble = (block++ % 2 == 0) ? 0.01f : -0.01f;
            for (int index : { (int) kInputGain, (int) kOutputGain, (int) kMix, (int) kPower, (int) kBitDepth,
                               (int) kSaturation, (int) kSampleRate, (int) kJitter })
                processor.getParameters()[index]->setValue (juce::jlimit (0.0f, 1.0f, values[(size_t) index] + wobble));
        }
        state.ResumeTiming();

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["ns_per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

static void Defaults (benchmark::State& s)          { run (s, defaults(), 2, false); }
static void HeavyStill (benchmark::State& s)        { run (s, heavy(), 2, false); }
static void HeavyMoving (benchmark::State& s)       { run (s, heavy(), 2, true); }
static void HeavyMono (benchmark::State& s)         { run (s, heavy(), 1, false); }

BENCHMARK (Defaults);
BENCHMARK (HeavyStill);
BENCHMARK (HeavyMoving);
BENCHMARK (HeavyMono);

BENCHMARK_MAIN();
