#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

struct MeterFeed;

/** Stereo output meter: two rows of ten segments on a fixed dB scale, instant attack and a
    release of 3 dB per display tick. */
class Meters final : public juce::Component
{
public:
    static constexpr int numSegments = 10;
    static constexpr float releasePerTickDb = 3.0f;

    Meters() = default;
    ~Meters() override = default;

    void setChannelLabelImage (const juce::Image& image) { channelLabelImage = image; }

    /** One display tick: collects the processor's peaks (reusing the last ones when no block
        has run), applies the ballistics and repaints. */
    void collectFrom (MeterFeed& feed, int numOutputChannels);

    /** The ballistics of one tick for the two rows' new readings in dB. */
    void applyReadings (float leftDb, float rightDb);

    float getLevelDb (int row) const noexcept { return levelsDb[(size_t) row]; }
    bool isSegmentLit (int row, int segment) const noexcept;

    void paint (juce::Graphics&) override;

private:
    std::array<float, 2> levelsDb { { -100.0f, -100.0f } };
    static constexpr std::array<float, numSegments> thresholdsDb { { -70.0f, -50.0f, -30.0f, -15.0f, -8.0f, -5.0f, -3.0f, 0.0f, 3.0f, 6.0f } };
    static constexpr std::array<int, numSegments> segmentColourIndex { { 0, 0, 0, 0, 0, 1, 1, 2, 2, 2 } };
    juce::Image channelLabelImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Meters)
};
