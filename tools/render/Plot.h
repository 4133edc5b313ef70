#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** A picture of what a render did: the input and output waveforms over each other for a
    window of the file, and their spectra over that window, with a caption. */
struct PlotData
{
    std::vector<float> input, output; // the window, channels mixed to one
    double sampleRate = 44100.0;
    double startSeconds = 0.0;
    juce::String title;
    juce::StringArray captionLines;
    int width = 1200, height = 720;
};

/** Draws the picture as PNG data. */
juce::MemoryBlock drawPlot (const PlotData& data);
