// The processor's block function in ns per frame at 48 kHz, blocks of 512; beside it the plain
// implementation of the same chain that the model test compares with, and the share of values
// that take the exact power curve.

#include "plugin/GritwellAudioProcessor.h"
#include "plugin/ParameterMapping.h"
#include "params/ParameterRules.h"
#include "support/ReferenceModel.h"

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

ParameterValues heavyFine()
{
    auto values = heavy();
    values[kBitDepth] = 0.9f; // about 190 000 levels: nearly every value lies near a step
    return values;
}

void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, random.nextFloat() * 1.6f - 0.8f);
}

void countPerFrame (benchmark::State& state)
{
    state.counters["ns_per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
        fillWithNoise (buffer, random);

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

    countPerFrame (state);
}

/** The plain implementation: the reference model, every step of every sample evaluated in
    full in the written order, as the processor would run it without any of its hoisting. */
void runPlain (benchmark::State& state, const ParameterValues& values)
{
    ReferenceModel model (values);
    model.prepare ((float) sampleRate);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (3);

    for (auto _ : state)
    {
        state.PauseTiming();
        fillWithNoise (buffer, random);
        state.ResumeTiming();

        juce::ScopedNoDenormals noDenormals; // as the processor's block function
        model.processBlock (values, buffer.getArrayOfWritePointers(), 2, blockSize);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    countPerFrame (state);
}

/** The chain alone with the processor's targets for these values, reporting the share of the
    values shaped by the saturation that took the exact curve (the C library's powf). */
void runChainCountingExactCurve (benchmark::State& state, const ParameterValues& values)
{
    ProcessingChain chain;
    chain.setTargets (computeChainTargets (values, (float) sampleRate), 1);
    chain.prepare ((float) sampleRate);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (3);
    float peaks[2] {};

    for (auto _ : state)
    {
        state.PauseTiming();
        fillWithNoise (buffer, random);
        state.ResumeTiming();

        juce::ScopedNoDenormals noDenormals;
        chain.process (buffer.getArrayOfWritePointers(), 2, blockSize, peaks);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    countPerFrame (state);
    const auto counts = chain.getCurveCounts();
    state.counters["exact_share"] = counts.values > 0 ? (double) counts.exactValues / (double) counts.values : 0.0;
}
} // namespace

static void Defaults (benchmark::State& s)          { run (s, defaults(), 2, false); }
static void HeavyStill (benchmark::State& s)        { run (s, heavy(), 2, false); }
static void HeavyMoving (benchmark::State& s)       { run (s, heavy(), 2, true); }
static void HeavyMono (benchmark::State& s)         { run (s, heavy(), 1, false); }
static void HeavyStillPlain (benchmark::State& s)   { runPlain (s, heavy()); }
static void HeavyStillExactCurve (benchmark::State& s) { runChainCountingExactCurve (s, heavy()); }
static void HeavyFineStill (benchmark::State& s)    { run (s, heavyFine(), 2, false); }
static void HeavyFineExactCurve (benchmark::State& s) { runChainCountingExactCurve (s, heavyFine()); }

BENCHMARK (Defaults);
BENCHMARK (HeavyStill);
BENCHMARK (HeavyMoving);
BENCHMARK (HeavyMono);
BENCHMARK (HeavyStillPlain);
BENCHMARK (HeavyStillExactCurve);
BENCHMARK (HeavyFineStill);
BENCHMARK (HeavyFineExactCurve);

BENCHMARK_MAIN();
