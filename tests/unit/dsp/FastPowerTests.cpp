// The vector power curve: its error measured against the exact power and the library's powf,
// and every quantiser step it decides compared bit for bit with the curve as written.

#include "dsp/FastPower.h"
#include "dsp/ProcessingChain.h"
#include "params/CrusherCurves.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <limits>
#include <vector>

namespace
{
thread_local bool countingPowerCalls = false;
thread_local int powerCalls = 0;
} // namespace

// Every powf of this program passes through here, the chain's included: counted while asked.
extern "C" float powf (float base, float exponent) noexcept
{
    using PowerFunction = float (*) (float, float);
    static auto realPower = reinterpret_cast<PowerFunction> (dlsym (RTLD_NEXT, "powf"));

    if (countingPowerCalls)
        ++powerCalls;

    return realPower (base, exponent);
}

namespace
{
uint32_t bitsOf (float value)
{
    uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

/** What the chain gave before the vector curve: the curve as written, then the quantiser. */
float writtenCurve (float x, float exponent, float levels)
{
    const bool exactlyOne = bitsOf (exponent) == bitsOf (1.0f);
    return CrusherCurves::quantiseUp (exactlyOne ? x : CrusherCurves::saturate (x, exponent), levels);
}

struct Value
{
    float x, exponent, levels;
};

/** Runs values through saturateAndQuantise, each as the left lane of a sample with its negation
    on the right; returns how many values took the exact curve, checked against the powf calls. */
int runThroughFastPower (const std::vector<Value>& values, int numLanes, std::vector<float>& results)
{
    const int numSamples = (int) values.size();
    std::vector<float> pairs ((size_t) (2 * numSamples + 6)), exponents ((size_t) numSamples + 3), levels ((size_t) numSamples + 3);

    for (size_t n = 0; n < values.size(); ++n)
    {
        pairs[2 * n] = values[n].x;
        pairs[2 * n + 1] = -values[n].x;
        exponents[n] = values[n].exponent;
        levels[n] = values[n].levels;
    }

    powerCalls = 0;
    countingPowerCalls = true;
    const int exact = FastPower::saturateAndQuantise (pairs.data(), exponents.data(), levels.data(), numSamples, numLanes);
    countingPowerCalls = false;

    EXPECT_EQ (powerCalls, exact) << "a value on the fast path called powf, or an exact one did not say so";

    results.assign (pairs.begin(), pairs.begin() + 2 * numSamples);
    return exact;
}

/** Checks every result bit for bit; with one lane, the right one is only quantised. Returns how
    many values were checked. */
int expectWrittenCurve (const std::vector<Value>& values, int numLanes, const std::vector<float>& results)
{
    for (size_t n = 0; n < values.size(); ++n)
        for (int lane = 0; lane < 2; ++lane)
        {
            const auto& v = values[n];
            const float x = lane == 0 ? v.x : -v.x;
            const float wanted = lane < numLanes ? writtenCurve (x, v.exponent, v.levels) : CrusherCurves::quantiseUp (x, v.levels);
            const float actual = results[2 * n + (size_t) lane];

            EXPECT_EQ (bitsOf (actual), bitsOf (wanted))
                << numLanes << " lane(s), x " << x << " (bits " << std::hex << bitsOf (x) << std::dec << "), exponent "
                << v.exponent << ", levels " << v.levels << ": " << actual << " instead of " << wanted;
        }

    return numLanes * (int) values.size();
}
} // namespace

TEST (FastPower, ApproximationStaysWithinItsErrorBudget)
{
    // Every binade a float can hold, at evenly spread mantissas and the ends of the reduced
    // range (sqrt(1/2) and sqrt(2)); exponents over the whole of 0 to 1.
    std::vector<float> mantissas;
    for (int m = 0; m < 32; ++m)
        mantissas.push_back (1.0f + ((float) m + 0.37f) / 32.0f);
    for (float edge : { 1.0f, 1.41421354f, 1.41421342f, 1.41421366f, 1.99999988f })
        mantissas.push_back (edge);

    std::vector<float> exponents { 1.0e-6f, 1.0e-3f, 0.99999994f };
    for (int j = 1; j < 100; ++j)
        exponents.push_back ((float) j / 100.0f);

    double worstAgainstExact = 0.0, worstAgainstLibrary = 0.0;

    for (int binade = -126; binade < 128; ++binade)
        for (float mantissa : mantissas)
        {
            const float x = std::ldexp (mantissa, binade);

            for (size_t j = 0; j < exponents.size(); j += 4)
            {
                const float e[4] = { exponents[j], exponents[std::min (j + 1, exponents.size() - 1)],
                                     exponents[std::min (j + 2, exponents.size() - 1)], exponents[std::min (j + 3, exponents.size() - 1)] };
                FastPower::Doubles low, high;
                FastPower::approximatePowers (LanePair { x, -x, x, -x }, LanePair { e[0], e[1], e[2], e[3] }, low, high);
                const double approximate[4] = { low[0], low[1], high[0], high[1] };

                for (int i = 0; i < 4; ++i)
                {
                    const long double exact = std::pow ((long double) x, (long double) e[i]);
                    const double library = std::pow (x, e[i]);
                    worstAgainstExact = std::max (worstAgainstExact, (double) std::abs ((approximate[i] - exact) / exact));
                    worstAgainstLibrary = std::max (worstAgainstLibrary, std::abs ((approximate[i] - library) / library));
                }
            }
        }

    EXPECT_LE (worstAgainstExact, FastPower::approximationError);
    EXPECT_LE (worstAgainstLibrary, FastPower::approximationError + FastPower::libraryError);
}

TEST (FastPower, DecidesEveryStepAsTheWrittenCurve)
{
    // For each row, the values x whose power lands exactly on a step, just below it and just
    // above it (the 256 floats on either side of the crossing): closer than the margin the exact
    // curve decides, farther out the vector one, and both must give the written curve's bits.
    struct Row
    {
        float levels, exponent;
        std::vector<int> steps;
    };

    const Row rows[] = {
        { 1.5f,      0.4f,        { 1, 2, 3 } },
        { 2.0f,      0.7f,        { 1, 2, 5 } },
        { 7.3087463f, 0.7f,       { 1, 3, 7, 12 } }, // heavy settings: Bit Depth 0.3, Saturation 0.5
        { 16.0f,     0.85364f,    { 1, 8, 15, 16, 33 } },
        { 255.5f,    0.55f,       { 1, 2, 100, 255, 256 } },
        { 4096.0f,   0.999f,      { 1, 1000, 4095, 4096 } },
        { 22000.25f, 0.43f,       { 3, 11000, 21999, 22000 } },
        { 65535.0f,  0.9f,        { 7, 32768, 65535, 65536 } },
        { 1048576.0f, 0.6f,       { 1, 524288, 1048576, 3000000 } },
    };

    std::vector<Value> values;

    for (const auto& row : rows)
        for (int step : row.steps)
        {
            // The exact x at which x^e * levels is the step, then the floats around it.
            const long double crossing = std::pow ((long double) step / row.levels, 1.0L / row.exponent);
            float x = (float) crossing;

            for (int i = 0; i < 256; ++i)
                x = std::nextafter (x, 0.0f);

            for (int i = 0; i < 513; ++i, x = std::nextafter (x, FLT_MAX))
                values.push_back ({ x, row.exponent, row.levels });
        }

    for (int numLanes : { 2, 1 })
    {
        std::vector<float> results;
        const int exact = runThroughFastPower (values, numLanes, results);
        const int checked = expectWrittenCurve (values, numLanes, results);

        // Both ways were taken near the steps: the rows cross the margin on either side.
        EXPECT_GT (exact, checked / 20) << numLanes << " lane(s)";
        EXPECT_LT (exact, checked * 3 / 4) << numLanes << " lane(s)";
    }
}

TEST (FastPower, ValuesTheCurveDoesNotShapeAsAPowerAreTheWrittenCurves)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const float denormals[] = { std::numeric_limits<float>::denorm_min(), 1.0e-40f, FLT_MIN * 0.999f };

    std::vector<Value> values;

    for (float x : { 0.0f, -0.0f, nan, infinity, FLT_MIN, FLT_MAX, 1.0f, 0.3f, 3.0e-5f, 40.0f, 5.0e6f,
                     denormals[0], denormals[1], denormals[2] })
        for (float exponent : { 0.4f, 1.0f, 0.0f, -0.5f, 1.5f, nan, 1.0e-30f })
            for (float levels : { 7.3f, 1.0f, 0.5f, 0.0f, 4194303.0f, 8388610.0f, nan, infinity })
                values.push_back ({ x, exponent, levels });

    // Counts that leave padding to quantise; and the audio thread may flush denormals or not.
    values.resize (values.size() - 3);

    for (bool flushDenormals : { false, true })
    {
        SCOPED_TRACE (flushDenormals ? "denormals flushed" : "denormals kept");
        juce::ScopedNoDenormals maybe;
        if (! flushDenormals)
            juce::FloatVectorOperations::disableDenormalisedNumberSupport (false);

        for (int numLanes : { 2, 1 })
        {
            std::vector<float> results;
            runThroughFastPower (values, numLanes, results);
            expectWrittenCurve (values, numLanes, results);
        }
    }
}

TEST (FastPower, CoarseChainCallsThePowerFunctionOnlyNearSteps)
{
    // The counter sees a call. Called through an opaque pointer: the compiler takes a plain
    // powf here for its own built-in, which touches no memory of ours, and may move the
    // counter's switching across it.
    float (*volatile libraryPower) (float, float) = powf;
    powerCalls = 0;
    countingPowerCalls = true;
    const float unused = libraryPower (0.3f, 0.7f);
    countingPowerCalls = false;
    ASSERT_EQ (powerCalls, 1) << unused;

    for (int numLanes : { 2, 1 })
    {
        for (double levels : { 7.3, 300.0, 1.0e6 })
        {
            SCOPED_TRACE (std::to_string (numLanes) + " lane(s), " + std::to_string (levels) + " levels");
            ProcessingChain chain;
            ChainTargets targets;
            targets.saturationExponent = 0.7f;
            targets.quantisationLevels = levels;
            chain.setTargets (targets, 1);
            chain.prepare (48000.0f);

            const auto noise = testing_support::makeNoise (2 * 4096, 0.9f, 5);
            std::vector<float> left (noise.begin(), noise.begin() + 4096), right (noise.begin() + 4096, noise.end());
            float* channels[] = { left.data(), right.data() };
            float peaks[2] {};

            powerCalls = 0;
            countingPowerCalls = true;
            chain.process (channels, numLanes, 4096, peaks);
            countingPowerCalls = false;

            const auto counts = chain.getCurveCounts();
            EXPECT_EQ (counts.values, (uint64_t) numLanes * 4096u);
            EXPECT_EQ ((uint64_t) powerCalls, counts.exactValues);

            if (levels < 1000.0)
                EXPECT_LT (counts.exactValues * 100, counts.values);
            else
                EXPECT_EQ (counts.exactValues, counts.values);
        }
    }
}
