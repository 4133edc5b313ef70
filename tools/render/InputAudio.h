#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** An audio file opened for rendering, trusted only as far as the data it really holds. */
struct InputAudio
{
    /** Below this the filters' lowest corner lies above half the rate: nothing useful renders. */
    static constexpr double minimumSampleRate = 8000.0;

    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::int64 numFrames = 0; // what will be rendered: never more than the file holds

    /** Opens a WAV, AIFF or FLAC file of one or two channels at a usable rate. A header that
        declares more frames than the file holds is an error unless allowTruncated is set, in
        which case only the frames present are rendered. Returns an error text on failure. */
    juce::String open (const juce::File& file, bool allowTruncated);
};
