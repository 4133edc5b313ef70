#pragma once

#include "plugin/GritwellAudioProcessor.h"
#include "params/Parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <thread>
#include <vector>

namespace testing_support
{
/** Data roots in an empty temporary folder, shared by the whole test run and removed at its
    end: processors built on them never see an installed factory bank or the real settings. */
const ProductFolders::Roots& isolatedRoots();

/** Table defaults with every value given as (index, normalised value) overrides. */
ParameterValues makeValues (std::initializer_list<std::pair<int, float>> overrides);

/** Loads values so that the very next sample uses them (no ramp). */
void loadValues (GritwellAudioProcessor& processor, const ParameterValues& values);

/** Sets parameters the way a host does, so they ramp over the next block. */
void setValues (GritwellAudioProcessor& processor, const ParameterValues& values);

/** A buffer holding signal; channel c sample i = generator (c, i). */
juce::AudioBuffer<float> makeBuffer (int numChannels, int numSamples, const std::function<float (int, int)>& generator);

/** Runs work on a fresh thread: its jitter generator starts from the standard seeds. */
void runOnFreshThread (const std::function<void()>& work);

/** Deterministic white noise in -amplitude .. amplitude. */
std::vector<float> makeNoise (int numSamples, float amplitude, juce::int64 seed);
} // namespace testing_support
