/*
 * Checks the chain's stages one at a time along three routes: a whole processor fed a single mono
 * block (processMono), a ProcessingChain driven directly at a chosen rate (captureInstants and the
 * jitter test), and StereoBiquad and the lane helpers on their own. Expected results are
 * hand-traced numbers, the framework's IIR design, or the scalar function that each vector helper
 * must equal. Most processor tests start from transparent(), so only the parameters a test names
 * differ from a pass-through setting.
 */
#include "dsp/FastTrig.h"
#include "dsp/LanePair.h"
#include "dsp/ProcessingChain.h"
#include "dsp/StereoBiquad.h"
#include "support/ProcessorFixture.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace testing_support;

namespace
{
// Everything transparent except what a test sets: rate at the host rate, filters off.
ParameterValues transparent (std::initializer_list<std::pair<int, float>> overrides)
{
    // The overrides are written after the filters are switched off, so a test can still turn a
    // filter back on. The index is used unchecked.
    auto values = makeValues ({ { kLowPassPre, 0.0f }, { kLowPassPost, 0.0f } });

    for (const auto& [index, value] : overrides)
        values[(size_t) index] = value;

    return values;
}

std::vector<float> processMono (const ParameterValues& values, const std::vector<float>& input, double sampleRate = 96000.0)
{
    // A fresh processor for each call means no state carries from one case to the next. The whole
    // input goes through as one block even when it is longer than the 512 passed to prepareToPlay,
    // such as the 2000 samples of the transparent test.
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    processor.prepareToPlay (sampleRate, 512);
    loadValues (processor, values);

    auto buffer = makeBuffer (1, (int) input.size(), [&] (int, int i) { return input[(size_t) i]; });
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    // Only channel 0 is returned, with the same length as the input.
    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + input.size() };
}

ChainTargets plainTargets (float rateHz)
{
    // Only the rate and the two filter switches are set; every other field keeps ChainTargets'
    // defaults.
    ChainTargets t;
    t.rateHz = rateHz;
    t.preFilter.on = t.postFilter.on = false;
    return t;
}

// Sample indexes at which the held value is renewed, for a ramp input that never repeats.
std::vector<int> captureInstants (float hostRate, float rate, int numSamples)
{
    ProcessingChain chain;
    // Here setTargets comes before prepare, with a ramp of 1, while the jitter test calls them in
    // the opposite order, so both orders are exercised.
    chain.setTargets (plainTargets (rate), 1);
    chain.prepare (hostRate);

    std::vector<float> signal ((size_t) numSamples);
    // The ramp 1/4096, 2/4096 and so on is never zero and never repeats, so two equal neighbours
    // in the output can only come from a held value.
    for (int i = 0; i < numSamples; ++i)
        signal[(size_t) i] = (float) (i + 1) / 4096.0f;

    float* channels[] = { signal.data() };
    float peaks[2] {};
    chain.process (channels, 1, numSamples, peaks);

    // Index 0 always counts as a capture. After that, any sample that differs from the one before
    // marks a new capture.
    std::vector<int> instants { 0 };
    for (int i = 1; i < numSamples; ++i)
        if (signal[(size_t) i] != signal[(size_t) i - 1])
            instants.push_back (i);

    return instants;
}
} // namespace

TEST (ChainStages, CrusherGateAndSaturation)
{
    struct Case { const char* what; ParameterValues values; float input; float expected; float tolerance; };
    // With Bit Depth at 0 the expected outputs are whole multiples of this step, rounded up. For
    // example, 0.5 × 6.303026 = 3.15, which rounds up to 4, giving 4/6.303026 = 0.6346158. For
    // -0.1, -0.63 rounds up to -0, which gives 0.
    const float coarseStep = 1.0f / 6.303026f;

    const Case cases[] = {
        { "coarse grid rounds up",         transparent ({ { kBitDepth, 0.0f } }), 0.1f,   0.1586539f, 1.0e-6f },
        { "negative rounds towards zero",  transparent ({ { kBitDepth, 0.0f } }), -0.1f,  0.0f,       0.0f },
        { "half scale",                    transparent ({ { kBitDepth, 0.0f } }), 0.5f,   0.6346158f, 1.0e-6f },
        { "gate removes tiny values",      transparent ({ { kBitDepth, 0.0f } }), 5.0e-7f, 0.0f,      0.0f },
        { "above gate gives a full step",  transparent ({ { kBitDepth, 0.0f } }), 2.0e-6f, coarseStep, 1.0e-6f },
        { "negative above gate is zero",   transparent ({ { kBitDepth, 0.0f } }), -2.0e-6f, 0.0f,     0.0f },
        { "saturation lifts quiet values", transparent ({ { kSaturation, 1.0f } }), 0.25f, 0.5743f,   1.0e-4f },
        { "saturation is odd",             transparent ({ { kSaturation, 1.0f } }), -0.25f, -0.5743f, 1.0e-4f },
        { "saturation lowers loud values", transparent ({ { kSaturation, 1.0f } }), 4.0f,  1.7411f,   1.0e-4f },
        { "fine grid changes by one step", transparent ({}), 0.3f, 0.3f, 1.2e-7f },
    };

    // Each case is a one-sample block through a fresh processor, so there is no ramp or filter
    // history.
    for (const auto& c : cases)
        EXPECT_NEAR (processMono (c.values, { c.input })[0], c.expected, c.tolerance) << c.what;
}

TEST (ChainStages, TransparentSettingsQuantiseOnlyAtTheFinestGrid)
{
    const auto input = makeNoise (2000, 0.8f, 5);
    const auto output = processMono (transparent ({}), input);

    // Even transparent settings round each sample up onto a grid of 1/8388610. A value already on
    // the grid is unchanged, and any other value moves up to the next grid point. The check is
    // exact, and the failing index is printed.
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ (output[i], std::ceil (input[i] * 8388610.0f) / 8388610.0f) << i;
}

TEST (ChainStages, PowerZeroAndMixZeroPassTheInput)
{
    const auto input = makeNoise (1000, 0.9f, 6);

    // Both settings leave other stages strongly set: coarse bits with a low rate under Power 0,
    // and full output gain with coarse bits under Mix 0. EXPECT_EQ on the vectors demands every
    // sample bit for bit.
    for (const auto& values : { transparent ({ { kPower, 0.0f }, { kBitDepth, 0.0f }, { kSampleRate, 0.2f } }),
                                transparent ({ { kMix, 0.0f }, { kOutputGain, 1.0f }, { kBitDepth, 0.1f } }) })
        EXPECT_EQ (processMono (values, input), input);
}

TEST (ChainStages, CaptureInstantsFollowTheReducedRate)
{
    // 12 kHz at a 48 kHz host is a ratio of 1/4. The expected captures are a first hold of three
    // samples, then one every four.
    const auto quarter = captureInstants (48000.0f, 12000.0f, 20);
    EXPECT_EQ (quarter, (std::vector<int> { 0, 3, 7, 11, 15, 19 }));

    // The rate is just above half of 44.1 kHz. The expected counts are 998 two-sample holds and 3
    // one-sample holds, which together span 998 × 2 + 3 = 1999 samples, from capture 0 up to the
    // last sample.
    const auto nearHalf = captureInstants (44100.0f, 22082.24f, 2000);
    int twoSampleHolds = 0, oneSampleHolds = 0;
    for (size_t i = 1; i < nearHalf.size(); ++i)
    {
        const auto length = nearHalf[i] - nearHalf[i - 1];
        twoSampleHolds += length == 2 ? 1 : 0;
        oneSampleHolds += length == 1 ? 1 : 0;
    }

    EXPECT_EQ (twoSampleHolds, 998);
    EXPECT_EQ (oneSampleHolds, 3);
}

TEST (ChainStages, LowPassDesignAndLimits)
{
    // The framework's own design of the same filter, as a yardstick.
    StereoBiquad filter;
    // The impulse responses of the two designs of a 6 kHz, Q 0.707 low-pass at 48 kHz must agree
    // within 1e-6 for 64 samples. Only lane 0 of the result is compared.
    filter.setLowPass (6000.0f, 0.707f, 48000.0f);
    auto coefficients = juce::dsp::IIR::Coefficients<float>::makeLowPass (48000.0, 6000.0f, 0.707f);
    juce::dsp::IIR::Filter<float> reference (coefficients);

    for (int i = 0; i < 64; ++i)
    {
        const float x = i == 0 ? 1.0f : 0.0f;
        EXPECT_NEAR (filter.process (broadcast (x))[0], reference.processSample (x), 1.0e-6f) << i;
    }

    // Cutoff at exactly half the sample rate passes the signal instead of blowing up.
    StereoBiquad nyquist;
    // At a 16 kHz cutoff with a 32 kHz rate, an alternating 0.5 / -0.25 signal must come out
    // unchanged within 1e-3, from the very first sample on.
    nyquist.setLowPass (16000.0f, 0.5f, 32000.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR (nyquist.process (broadcast (i % 2 == 0 ? 0.5f : -0.25f))[0], i % 2 == 0 ? 0.5f : -0.25f, 1.0e-3f);
}

TEST (ChainStages, FiltersStayStableAtEveryHostRate)
{
    // Below 40 Hz the 20 Hz floor of the cutoff lies above half the host's rate, and below
    // 40 kHz a hold at the host's rate asks for exactly that half: the cutoff must stay below
    // it, or the strong filters can diverge.
    for (const double hostRate : { 1.0, 8.0, 21.0, 30.0, 39.0, 40.0, 44.0, 1000.0, 8000.0, 11025.0,
                                   16000.0, 22050.0, 24000.0, 32000.0, 39999.0 })
    {
        // Each host rate is run with the Sample Rate parameter at both ends, 0 and 1, under strong
        // pre and post filters of 0.9.
        for (const float rateValue : { 0.0f, 1.0f })
        {
            SCOPED_TRACE (juce::String (hostRate) + " Hz host, rate value " + juce::String (rateValue));
            GritwellAudioProcessor processor { testing_support::isolatedRoots() };
            processor.prepareToPlay (hostRate, 512);
            loadValues (processor, makeValues ({ { kLowPassPre, 0.9f }, { kLowPassPost, 0.9f }, { kSampleRate, rateValue } }));

            const auto noise = makeNoise (512, 0.5f, 3);
            juce::MidiBuffer midi;
            float peak = 0.0f;

            // 400 blocks repeat the same 512 noise samples at 0.5 amplitude. A peak above 8, or a
            // non-finite one, counts as divergence.
            for (int block = 0; block < 400; ++block)
            {
                auto buffer = makeBuffer (2, 512, [&] (int, int i) { return noise[(size_t) i]; });
                processor.processBlock (buffer, midi);
                peak = std::max ({ peak, buffer.getMagnitude (0, 0, 512), buffer.getMagnitude (1, 0, 512) });
            }

            EXPECT_TRUE (std::isfinite (peak));
            EXPECT_LT (peak, 8.0f);
        }
    }
}

TEST (ChainStages, JitterBeyondItsRangeCannotStallTheHold)
{
    // The parameter range keeps Jitter within 0..1; the chain must not rely on it.
    for (const float jitter : { 2.0f, 1.0e9f, INFINITY, std::nanf ("") })
    {
        // 2, 1e9, infinity and NaN each go past the upper end of the parameter's range in a
        // different way.
        SCOPED_TRACE (jitter);
        auto targets = plainTargets (4000.0f);
        targets.jitter = jitter;

        ProcessingChain chain;
        // Here prepare comes first and then setTargets, the opposite order to captureInstants.
        chain.prepare (48000.0f);
        chain.setTargets (targets, 1);

        std::vector<float> signal (4096);
        for (size_t i = 0; i < signal.size(); ++i)
            signal[i] = (float) (i + 1) / 4096.0f;

        float* channels[] = { signal.data() };
        float peaks[2] {};
        chain.process (channels, 1, (int) signal.size(), peaks);

        // The hold goes on renewing: even at full jitter a hold lasts no longer than at none,
        // twelve samples at a ratio of 1/12 (one more for rounding).
        int longestHold = 0, hold = 0;
        // hold counts consecutive equal neighbours, so hold + 1 is the length of the current run
        // in samples.
        for (size_t i = 1; i < signal.size(); ++i)
        {
            hold = signal[i] == signal[i - 1] ? hold + 1 : 0;
            longestHold = std::max (longestHold, hold + 1);
        }

        EXPECT_LE (longestHold, 13);
        // The input ends at 4096/4096 = 1, so a hold that stopped renewing would leave an early,
        // smaller ramp value in the last sample.
        EXPECT_GT (signal.back(), 0.9f);
    }
}

TEST (ChainStages, StrongQResonatesAtCutoffMildDoesNot)
{
    // A sine at the cutoff: the gain there equals Q.
    auto gainAtCutoff = [] (float q)
    {
        StereoBiquad filter;
        filter.setLowPass (4000.0f, q, 48000.0f);
        float peak = 0.0f;

        for (int i = 0; i < 4800; ++i)
        {
            // A 4000 Hz sine at 48 kHz has 12 samples per period. Only samples after the first
            // 2400 count towards the peak, once the filter has settled; the tolerance is 0.05.
            const auto x = (float) std::sin (2.0 * juce::MathConstants<double>::pi * 4000.0 * i / 48000.0);
            const auto y = filter.process (broadcast (x))[0];
            if (i > 2400)
                peak = std::max (peak, std::abs (y));
        }

        return peak;
    };

    EXPECT_NEAR (gainAtCutoff (2.5f), 2.5f, 0.05f);
    EXPECT_NEAR (gainAtCutoff (0.5f), 0.5f, 0.05f);
}

TEST (ChainStages, NonFiniteInputDoesNotPoisonTheFilters)
{
    // One processor serves all three bad values, so each round also starts from whatever state the
    // round before left.
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    processor.prepareToPlay (48000.0, 64);
    loadValues (processor, makeValues ({ { kLowPassPre, 0.9f }, { kLowPassPost, 0.9f }, { kSampleRate, 0.6f } }));

    juce::MidiBuffer midi;
    for (float bad : { std::nanf (""), INFINITY, -INFINITY })
    {
        // Sample 10 of both channels is non-finite. Only the second clean block after it is
        // checked; the block right after is not.
        auto poisoned = makeBuffer (2, 64, [bad] (int, int i) { return i == 10 ? bad : 0.1f; });
        processor.processBlock (poisoned, midi);

        auto next = makeBuffer (2, 64, [] (int, int) { return 0.1f; });
        processor.processBlock (next, midi);
        auto after = makeBuffer (2, 64, [] (int, int) { return 0.1f; });
        processor.processBlock (after, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 64; ++i)
                ASSERT_TRUE (std::isfinite (after.getSample (c, i))) << bad;
    }
}

TEST (ChainStages, LaneArithmeticMatchesScalar)
{
    // The four-lane helpers must give exactly the scalar results, lane by lane.
    juce::Random random (11);

    for (int round = 0; round < 2000; ++round)
    {
        LanePair angles, values;
        for (int lane = 0; lane < 4; ++lane)
        {
            // Angles run from 1e-4 to just over 3.2, past pi, so the cotangent sees both signs.
            // Every third round spreads the values to ±1e7, beyond 2^23, where floats are already
            // whole numbers.
            angles[lane] = random.nextFloat() * 3.2f + 1.0e-4f;
            values[lane] = (random.nextFloat() - 0.5f) * (round % 3 == 0 ? 2.0e7f : 8.0f);
        }

        const auto cotangents = fastCotangent (angles);
        const auto ceilings = ceilLanes (values);

        for (int lane = 0; lane < 4; ++lane)
        {
            ASSERT_EQ (cotangents[lane], fastCotangent (angles[lane])) << angles[lane];
            ASSERT_EQ (ceilings[lane], std::ceil (values[lane])) << values[lane];
            // Comparing signbit catches a -0.0 against a +0.0, which == treats as equal. For
            // example, the ceiling of -0.5 is -0.0.
            ASSERT_EQ (std::signbit (ceilings[lane]), std::signbit (std::ceil (values[lane]))) << values[lane];
        }
    }

    // Edges of the quantiser's ceiling: signed zeros, whole numbers, NaN and infinity.
    const LanePair edges[] = { { -0.5f, -0.0f, 0.0f, 1.0f }, { 8388607.5f, -8388607.5f, 16777216.0f, -1.0f },
                               { std::nanf (""), INFINITY, -INFINITY, 2.5e-45f } };
    // The edges include halves next to 2^23, 2^24 itself, and a denormal whose ceiling is 1. NaN
    // is checked with isnan, because NaN never compares equal.
    for (const auto& v : edges)
    {
        const auto c = ceilLanes (v);
        for (int lane = 0; lane < 4; ++lane)
        {
            if (std::isnan (v[lane]))
                EXPECT_TRUE (std::isnan (c[lane]));
            else
                EXPECT_TRUE (c[lane] == std::ceil (v[lane]) && std::signbit (c[lane]) == std::signbit (std::ceil (v[lane]))) << v[lane];
        }
    }
}
