#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A short stereo groove (kick, snare, hats, bass and a chord) synthesised from scratch, so the
    project's demo input is entirely its own. */
juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double seconds);
