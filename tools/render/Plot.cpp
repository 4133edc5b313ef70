/*
 * Draws a PNG comparing a window of input with what Gritwell made from it. The image holds a title
 * and caption lines, a waveform panel with both traces overlaid, and a spectrum panel showing each
 * signal's averaged power on a log frequency axis in dB. drawPlot lays the parts out top to bottom
 * by cutting one shrinking rectangle, draws grids and labels before the traces, and encodes the
 * result. averagePower windows a signal into 4096-point frames, transforms each and averages the
 * bin power; spectrumPath then maps those bins onto pixel columns.
 */
#include "Plot.h"

#include <juce_graphics/juce_graphics.h>

#include <complex>

namespace
{
// The window's palette: warm text on dark grey, the meters' amber for what Gritwell made.
const juce::Colour backgroundColour (0xff26262b);
const juce::Colour panelColour (0xff1b1b1f);
// The leading byte is alpha: grid and dim text are the text colour at lower opacity.
const juce::Colour gridColour (0x18e5d4c0);
const juce::Colour textColour (0xffe5d4c0);
const juce::Colour dimTextColour (0x9ae5d4c0);
const juce::Colour inputColour (0xff8a8f99);
const juce::Colour outputColour (0xffd4aa40);

constexpr int fftOrder = 12;
// 4096 points, so each bin spans sampleRate / 4096: about 10.8 Hz at 44.1 kHz.
constexpr int fftSize = 1 << fftOrder;
// The dB floor, which is also the bottom edge of the spectrum axis.
constexpr float floorDb = -96.0f;

/** In-place radix-2 FFT of fftSize points. */
void transform (std::vector<std::complex<float>>& data)
{
    const auto n = data.size();

    // Bit-reversal permutation: j holds i's reversed index and advances by a reversed carry. Each
    // pair swaps once, when i < j. n must be a power of two.
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        auto bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;

        if (i < j)
            std::swap (data[i], data[j]);
    }

    // Butterfly stages of doubling length; the twiddle w steps by exp(-2πi/length) within each
    // block.
    for (size_t length = 2; length <= n; length <<= 1)
    {
        const auto angle = -2.0 * juce::MathConstants<double>::pi / (double) length;
        const std::complex<float> step ((float) std::cos (angle), (float) std::sin (angle));

        for (size_t start = 0; start < n; start += length)
        {
            std::complex<float> w (1.0f, 0.0f);

            for (size_t k = 0; k < length / 2; ++k, w *= step)
            {
                const auto even = data[start + k];
                const auto odd = data[start + k + length / 2] * w;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
            }
        }
    }
}

/** The power spectrum averaged over Hann-windowed frames that overlap by half, scaled so that
    a full-scale sine reads 0 dB. A window shorter than one frame is padded with silence. */
std::vector<float> averagePower (const std::vector<float>& signal)
{
    std::vector<float> hann (fftSize), power (fftSize / 2 + 1, 0.0f);
    float windowSum = 0.0f;

    // Periodic Hann window. A sine of amplitude A lands in its bin at about A·windowSum/2, so
    // scaling by 2/windowSum gives A, and a full-scale sine reads power 1, which is 0 dB.
    for (int i = 0; i < fftSize; ++i)
        windowSum += hann[(size_t) i] = 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * (float) i / (float) fftSize);

    std::vector<std::complex<float>> frame (fftSize);
    int numFrames = 0;

    // The numFrames == 0 test forces one zero-padded frame for a signal shorter than fftSize, or
    // an empty one. The hop is 2048: 10000 samples give frames at 0, 2048 and 4096, and samples
    // past 8192 are left out.
    for (size_t start = 0; numFrames == 0 || start + fftSize <= signal.size(); start += fftSize / 2)
    {
        for (size_t i = 0; i < fftSize; ++i)
            frame[i] = start + i < signal.size() ? signal[start + i] * hann[i] : 0.0f;

        transform (frame);

        // Only bins 0 to 2048, DC to half the rate, are kept.
        for (size_t bin = 0; bin < power.size(); ++bin)
            power[bin] += std::norm (frame[bin] * (2.0f / windowSum));

        ++numFrames;
    }

    for (auto& p : power)
        p /= (float) numFrames;

    return power;
}

// The tiny offset keeps the log of silence finite before it is clamped to -96 dB.
float toDb (float power) { return juce::jmax (floorDb, 10.0f * std::log10 (power + 1.0e-20f)); }

// 2000 gives "2k" and 500 gives "500".
juce::String frequencyLabel (double hz) { return hz >= 1000.0 ? juce::String (hz / 1000.0, 0) + "k" : juce::String (juce::roundToInt (hz)); }

void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title)
{
    g.setColour (panelColour);
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (dimTextColour);
    g.setFont (juce::Font (13.0f));
    g.drawText (title, area.reduced (10.0f, 6.0f).removeFromTop (16.0f), juce::Justification::topLeft);
}

/** Each trace as the range of samples under each pixel column, joined to its neighbour so
    that a window of few samples draws a line and one of many an envelope. */
void drawWaveform (juce::Graphics& g, juce::Rectangle<float> plot, const std::vector<float>& samples, juce::Colour colour)
{
    if (samples.empty())
        return;

    g.setColour (colour);
    const auto columns = juce::roundToInt (plot.getWidth());
    // Samples per pixel column; may be below 1 for a short window.
    const auto perColumn = (double) samples.size() / (double) columns;
    const auto toY = [&plot] (float value) { return plot.getCentreY() - juce::jlimit (-1.0f, 1.0f, value) * plot.getHeight() * 0.5f; };
    // previous carries the prior column's last sample, so each column's range reaches back to join
    // its neighbour.
    auto previous = samples.front();

    for (int x = 0; x < columns; ++x)
    {
        const auto first = (size_t) (x * perColumn);
        // Each column covers at least one sample. With 100 samples over 400 columns, column 5 has
        // first 1 and last 1, which the limit raises to 2.
        const auto last = juce::jlimit (first + 1, samples.size(), (size_t) ((x + 1) * perColumn));
        auto low = previous, high = previous;

        for (auto i = first; i < last && i < samples.size(); ++i)
        {
            low = juce::jmin (low, samples[i]);
            high = juce::jmax (high, samples[i]);
        }

        previous = samples[juce::jmin (last, samples.size()) - 1];
        // At least one pixel tall, so that a flat stretch still shows. high maps to the smaller y.
        g.fillRect (plot.getX() + (float) x, toY (high), 1.0f, juce::jmax (1.0f, toY (low) - toY (high)));
    }
}

/** The spectrum on a log frequency axis: the mean of the bins under each pixel column, or
    the level between two bins where they lie further apart than a column. */
juce::Path spectrumPath (juce::Rectangle<float> plot, const std::vector<float>& power, double sampleRate, double lowHz, double highHz)
{
    juce::Path path;
    const auto binHz = sampleRate / (double) fftSize;
    const auto columns = juce::roundToInt (plot.getWidth());

    // columns + 1 points, so the path reaches both edges.
    for (int x = 0; x <= columns; ++x)
    {
        // Column 0 maps to lowHz and column `columns` to highHz, evenly spaced in log frequency.
        const auto hzAt = [&] (double column) { return lowHz * std::pow (highHz / lowHz, column / columns); };
        const auto from = hzAt (x - 0.5) / binHz, to = hzAt (x + 0.5) / binHz;
        float level = 0.0f;

        // The column spans less than one bin, so the level is interpolated linearly between
        // neighbouring bins. position is limited so that index + 1 stays valid.
        if (to - from < 1.0)
        {
            const auto position = juce::jlimit (0.0, (double) power.size() - 2.0, hzAt (x) / binHz);
            const auto index = (size_t) position;
            const auto fraction = (float) (position - (double) index);
            level = power[index] + (power[index + 1] - power[index]) * fraction;
        }
        else
        {
            // The bins whose centres fall inside the column are averaged; a span of at least one
            // bin always contains one.
            const auto first = (size_t) std::ceil (from), last = juce::jmin (power.size() - 1, (size_t) to);
            for (auto bin = first; bin <= last; ++bin)
                level += power[bin];
            level /= (float) (last - first + 1);
        }

        // 0 dB at the top and floorDb at the bottom: -48 dB lands halfway down.
        const auto y = plot.getY() + plot.getHeight() * toDb (level) / floorDb;
        const auto point = juce::Point<float> (plot.getX() + (float) x, y);

        if (x == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    return path;
}

void drawLegend (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setFont (juce::Font (13.0f));

    for (const auto& [name, colour] : { std::pair<const char*, juce::Colour> { "output", outputColour }, { "input", inputColour } })
    {
        auto item = area.removeFromRight (80.0f);
        g.setColour (colour);
        g.fillRect (item.removeFromLeft (14.0f).withSizeKeepingCentre (14.0f, 3.0f));
        g.setColour (dimTextColour);
        g.drawText (name, item.withTrimmedLeft (6.0f), juce::Justification::centredLeft);
    }
}
} // namespace

juce::MemoryBlock drawPlot (const PlotData& data)
{
    // The true argument clears the image before the background is filled.
    juce::Image image (juce::Image::RGB, data.width, data.height, true);
    juce::Graphics g (image);
    g.fillAll (backgroundColour);

    auto area = image.getBounds().toFloat().reduced (20.0f, 14.0f);

    g.setColour (textColour);
    g.setFont (juce::Font (20.0f, juce::Font::bold));
    g.drawText (data.title, area.removeFromTop (28.0f), juce::Justification::centredLeft);

    g.setFont (juce::Font (13.0f));
    g.setColour (dimTextColour);
    for (const auto& line : data.captionLines)
        g.drawText (line, area.removeFromTop (18.0f), juce::Justification::centredLeft);

    area.removeFromTop (10.0f);
    const auto labelHeight = 18.0f, labelWidth = 44.0f;
    // The waveform panel takes half of what is left less 6 pixels; after a 12-pixel gap the
    // spectrum takes the rest.
    auto wavePanel = area.removeFromTop (area.getHeight() * 0.5f - 6.0f);
    area.removeFromTop (12.0f);
    auto spectrumPanel = area;

    // Waveforms over each other, time in seconds of the file.
    const auto seconds = (double) data.input.size() / data.sampleRate;
    drawPanel (g, wavePanel, "Waveform  " + juce::String (data.startSeconds, 2) + " s to "
                                 + juce::String (data.startSeconds + seconds, 2) + " s");
    drawLegend (g, wavePanel.reduced (10.0f, 6.0f).removeFromTop (16.0f));
    auto wavePlot = wavePanel.reduced (10.0f).withTrimmedTop (22.0f).withTrimmedBottom (labelHeight).withTrimmedLeft (labelWidth);

    g.setFont (juce::Font (11.0f));
    for (const auto level : { 1.0f, 0.5f, 0.0f, -0.5f, -1.0f })
    {
        const auto y = wavePlot.getCentreY() - level * wavePlot.getHeight() * 0.5f;
        g.setColour (gridColour);
        g.drawHorizontalLine (juce::roundToInt (y), wavePlot.getX(), wavePlot.getRight());
        g.setColour (dimTextColour);
        g.drawText (juce::String (level, 1), juce::Rectangle<float> (wavePlot.getX() - labelWidth, y - 7.0f, labelWidth - 6.0f, 14.0f),
                    juce::Justification::centredRight);
    }

    // The tick step follows the window length: a 3 s window gets 0.5 s ticks, a 0.5 s window 0.05
    // s.
    const auto timeStep = seconds > 4.0 ? 1.0 : seconds > 2.0 ? 0.5 : seconds > 0.8 ? 0.1 : seconds > 0.2 ? 0.05 : 0.01;
    // The first tick is the first multiple of the step at or after the start. The 1e-9 slack keeps
    // a tick at the exact end despite rounding.
    for (auto t = std::ceil (data.startSeconds / timeStep) * timeStep; t <= data.startSeconds + seconds + 1.0e-9; t += timeStep)
    {
        const auto x = wavePlot.getX() + (float) ((t - data.startSeconds) / seconds) * wavePlot.getWidth();
        g.setColour (gridColour);
        g.drawVerticalLine (juce::roundToInt (x), wavePlot.getY(), wavePlot.getBottom());
        g.setColour (dimTextColour);
        g.drawText (juce::String (t, timeStep < 0.1 ? 2 : 1) + " s", juce::Rectangle<float> (x - 30.0f, wavePlot.getBottom() + 2.0f, 60.0f, 14.0f),
                    juce::Justification::centred);
    }

    // Input is drawn first, so the more transparent output trace lies on top of it.
    drawWaveform (g, wavePlot, data.input, inputColour.withAlpha (0.85f));
    drawWaveform (g, wavePlot, data.output, outputColour.withAlpha (0.7f));

    // Spectra on a log frequency axis, in dB.
    drawPanel (g, spectrumPanel, "Spectrum over the window (dB)");
    drawLegend (g, spectrumPanel.reduced (10.0f, 6.0f).removeFromTop (16.0f));
    auto spectrumPlot = spectrumPanel.reduced (10.0f).withTrimmedTop (22.0f).withTrimmedBottom (labelHeight).withTrimmedLeft (labelWidth);
    // The axis tops out at 20 kHz, or at half the rate if that is lower: a 16 kHz rate gives 8
    // kHz.
    const auto lowHz = 20.0, highHz = juce::jmin (20000.0, data.sampleRate * 0.5);

    g.setFont (juce::Font (11.0f));
    // A line every 24 dB: 0, -24, -48, -72 and -96.
    for (auto db = 0.0f; db >= floorDb; db -= 24.0f)
    {
        const auto y = spectrumPlot.getY() + spectrumPlot.getHeight() * db / floorDb;
        g.setColour (gridColour);
        g.drawHorizontalLine (juce::roundToInt (y), spectrumPlot.getX(), spectrumPlot.getRight());
        g.setColour (dimTextColour);
        g.drawText (juce::String (juce::roundToInt (db)), juce::Rectangle<float> (spectrumPlot.getX() - labelWidth, y - 7.0f, labelWidth - 6.0f, 14.0f),
                    juce::Justification::centredRight);
    }

    for (const auto hz : { 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 })
    {
        // The list is ascending, so the first frequency past the top ends it.
        if (hz > highHz)
            break;

        const auto x = spectrumPlot.getX() + (float) (std::log (hz / lowHz) / std::log (highHz / lowHz)) * spectrumPlot.getWidth();
        g.setColour (gridColour);
        g.drawVerticalLine (juce::roundToInt (x), spectrumPlot.getY(), spectrumPlot.getBottom());
        g.setColour (dimTextColour);
        g.drawText (frequencyLabel (hz) + " Hz", juce::Rectangle<float> (x - 30.0f, spectrumPlot.getBottom() + 2.0f, 60.0f, 14.0f),
                    juce::Justification::centred);
    }

    // Clips the traces to the plot so that out-of-range points do not spill over the labels;
    // restoreState removes the clip.
    g.saveState();
    g.reduceClipRegion (spectrumPlot.toNearestInt());
    for (const auto& [signal, colour] : { std::pair<const std::vector<float>*, juce::Colour> { &data.input, inputColour }, { &data.output, outputColour } })
    {
        g.setColour (colour);
        g.strokePath (spectrumPath (spectrumPlot, averagePower (*signal), data.sampleRate, lowHz, highHz), juce::PathStrokeType (1.6f));
    }
    g.restoreState();

    juce::MemoryOutputStream png;
    // The PNG bytes are the returned result; the image itself is discarded.
    juce::PNGImageFormat().writeImageToStream (image, png);
    return png.getMemoryBlock();
}
