#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where everything sits on the window's canvas of 700 x 300 units: the one description the
    window paints and lays out from, and the tests click and look at.

    Three panels stand side by side under the title, 12 units in from the edges: the resampler
    and the bit crusher share one shaded area on the left, the master section has its own on
    the right. The controls are placed from each panel's centre line and two rows. */
namespace EditorLayout
{
/** A place in canvas units. Children take it truncated toward zero; paint uses it as it is. */
struct Area
{
    float x, y, w, h;

    juce::Rectangle<float> toFloat() const noexcept { return { x, y, w, h }; }
    juce::Rectangle<int> toInt() const noexcept { return { (int) x, (int) y, (int) w, (int) h }; }
};

constexpr int width = 700;
constexpr int height = 300;

constexpr float panelWidth = ((float) width - 44.0f) / 3.0f;
constexpr float panelTop = (float) height - 255.0f;
constexpr float panelHeight = 243.0f;
constexpr float upperRow = panelTop + 48.0f;
constexpr float lowerRow = panelTop + 149.0f;

constexpr float resamplerCentre = 12.0f + panelWidth / 2.0f;
constexpr float crusherCentre = (panelWidth + 22.0f) + panelWidth / 2.0f;
constexpr float masterLeft = 2.0f * panelWidth + 32.0f;
constexpr float masterCentre = masterLeft + panelWidth / 2.0f;

constexpr float knobSize = 93.0f;
constexpr float linkWidth = 25.0f, linkHeight = 15.0f, linkTop = lowerRow + 22.0f;
constexpr float filterWidth = 140.0f, filterHeight = 54.0f;

// Painted: the panels' shading and the artwork's labels.
constexpr Area resamplerAndCrusherPanels { 12.0f, panelTop, 2.0f * panelWidth + 10.0f, panelHeight };
constexpr Area masterPanel { masterLeft, panelTop, panelWidth, panelHeight };
constexpr Area title { 12.0f, panelTop - 38.0f, 190.0f, 29.0f };
constexpr Area masterLabel { masterCentre - 46.5f, panelTop + 12.0f, 93.0f, 12.0f };
constexpr Area powerLabel { (float) width - 104.0f, 265.0f, 67.0f, 13.0f };

// The master panel, and the meters above it.
constexpr Area levelMeters { (float) width - 196.0f, 11.0f, 184.0f, 22.0f };
constexpr Area inputKnob { masterCentre - 99.0f, upperRow, knobSize, knobSize };
constexpr Area outputKnob { masterCentre + 6.0f, upperRow, knobSize, knobSize };
constexpr Area powerSwitch { masterCentre + 30.0f, lowerRow + 13.0f, 44.0f, 44.0f };

// The bit crusher.
constexpr Area waveDisplay { panelWidth + 24.0f, panelTop + 10.0f, panelWidth - 20.0f, 120.0f };
constexpr Area bitDepthKnob { crusherCentre - 107.0f, lowerRow - 6.0f, knobSize, knobSize };
constexpr Area saturationKnob { crusherCentre - 2.0f, lowerRow - 3.0f, knobSize, knobSize };
constexpr Area bitcrusherLinkSwitch { crusherCentre - 14.0f, linkTop, linkWidth, linkHeight };

// The resampler; its link to the bit crusher sits on the panels' border.
constexpr Area preFilterSwitch { resamplerCentre - 70.0f, upperRow - 37.0f, filterWidth, filterHeight };
constexpr Area postFilterSwitch { resamplerCentre - 70.0f, upperRow + 33.0f, filterWidth, filterHeight };
constexpr Area resamplerLinkSwitch { resamplerCentre - 20.0f, linkTop, linkWidth, linkHeight };
constexpr Area sampleRateKnob { resamplerCentre + 6.0f, lowerRow - 6.0f, knobSize, knobSize };
constexpr Area rateDepthLinkSwitch { crusherCentre - 132.0f, linkTop, linkWidth, linkHeight };

/** On the 2x artwork the mix and jitter knobs sit one pixel higher. */
constexpr Area mixKnob (bool highDensityArtwork)
{
    return { masterCentre - 99.0f, lowerRow - (highDensityArtwork ? 3.0f : 2.0f), knobSize, knobSize };
}

constexpr Area jitterKnob (bool highDensityArtwork)
{
    return { resamplerCentre - 99.0f, lowerRow - (highDensityArtwork ? 4.0f : 3.0f), knobSize, knobSize };
}

// The preset name at the top, and the browser it opens, centred on the canvas.
constexpr Area presetNamePlate { 220.0f, 10.0f, 250.0f, 30.0f };

// Beside the name plate, between it and the title's and the meters' places: undo over redo on
// its left, the A/B switch over its copy on its right, each two units clear of the plate's
// painted frame.
constexpr float historyButtonSize = 14.0f;
constexpr Area undoButton { 202.0f, 10.0f, historyButtonSize, historyButtonSize };
constexpr Area redoButton { 202.0f, 26.0f, historyButtonSize, historyButtonSize };
constexpr Area slotButton { 474.0f, 10.0f, historyButtonSize, historyButtonSize };
constexpr Area copySlotButton { 474.0f, 26.0f, historyButtonSize, historyButtonSize };
constexpr Area presetBrowser { (float) width / 2.0f - 185.0f, (float) height / 2.0f - 155.0f, 370.0f, 310.0f };

// The zoom button under the title; its list of levels drops down from it.
constexpr Area zoomButton { 18.0f, 51.0f, 18.0f, 18.0f };
constexpr float zoomRowHeight = 20.0f;
constexpr int zoomLevels = 6;
constexpr Area zoomList { 18.0f, 68.0f, 80.0f, zoomRowHeight * (float) zoomLevels };

/** The middle of a row of the zoom list. */
constexpr juce::Point<float> zoomRowCentre (int row)
{
    return { zoomList.x + zoomList.w / 2.0f, zoomList.y + zoomRowHeight * ((float) row + 0.5f) };
}

// The value read-out: above its control, as wide as its unit's texts.
constexpr int readoutHeight = 14;
constexpr int readoutWidthDb = 42, readoutWidthHz = 50, readoutWidthOther = 30;
} // namespace EditorLayout
