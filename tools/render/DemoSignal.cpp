/*
 * Synthesises a stereo groove one sample at a time at 96 beats per minute. For each sample it
 * places the time within the beat and the eighth note, then sums a kick, snare, filtered-noise
 * hats, a bass line and a detuned three-note pad. The mix is soft-clipped with tanh and faded at
 * both ends. The noise generator has a fixed seed, so every call with the same rate and length
 * gives the same audio.
 */
#include "DemoSignal.h"

#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Equal temperament from A at note 69: 69 gives 440 Hz, 81 gives 880 Hz.
double midiToHz (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

// A band-limited-enough saw from a handful of harmonics, soft and warm.
double softSaw (double phase)
{
    double sum = 0.0;
    for (int h = 1; h <= 8; ++h)
        sum += std::sin (phase * h) / h;
    // Harmonics 1 to 8, each at 1/h of the first.
    return sum * 0.55;
}
} // namespace

juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double seconds)
{
    // Truncated to whole samples, so 44100 Hz for 2.5 s gives 110250.
    const auto numSamples = (int) (sampleRate * seconds);
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();

    // A fixed seed makes the noise, and so the whole signal, repeat from run to run.
    juce::Random noise (20261213);
    const double bpm = 96.0;
    const double beat = 60.0 / bpm;
    const int bassLine[] = { 36, 36, 43, 41, 36, 36, 39, 41 };
    const int chords[][3] = { { 60, 63, 67 }, { 58, 62, 65 }, { 56, 60, 63 }, { 55, 58, 62 } };
    double hatLowPass = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        const double beatPosition = t / beat;
        // Seconds into the current beat; one beat is 0.625 s.
        const double inBeat = (beatPosition - std::floor (beatPosition)) * beat;
        const auto beatIndex = (int) beatPosition;
        // Seconds into the current eighth note. At t = 0.4, beatPosition is 0.64, doubled 1.28, so
        // 0.28 × 0.3125 ≈ 0.0875 s.
        const double eighth = (beatPosition * 2.0 - std::floor (beatPosition * 2.0)) * beat * 0.5;

        // Kick on every beat: a falling sine.
        const double kickFrequency = 45.0 + 110.0 * std::exp (-inBeat * 30.0);
        const double kick = std::sin (twoPi * kickFrequency * inBeat) * std::exp (-inBeat * 7.0) * 0.9;

        // Snare on two and four: noise and a body tone.
        double snare = 0.0;
        // Odd beat indexes are the second and fourth beats of each bar.
        if (beatIndex % 2 == 1)
            snare = ((noise.nextDouble() * 2.0 - 1.0) * 0.5 + std::sin (twoPi * 190.0 * inBeat) * 0.3)
                    * std::exp (-inBeat * 18.0);

        // Hats on every eighth: bright noise.
        const double white = noise.nextDouble() * 2.0 - 1.0;
        // A one-pole low-pass on the noise. Subtracting it from the noise below keeps the bright
        // part.
        hatLowPass += 0.6 * (white - hatLowPass);
        const double hat = (white - hatLowPass) * std::exp (-eighth * 60.0) * 0.35;

        // Bass on eighths, chord changing every bar.
        const int bassNote = bassLine[(int) (beatPosition * 2.0) % 8];
        // The bass note follows the eighth-note count through the eight-step line, so it repeats
        // every bar.
        const double bass = softSaw (twoPi * midiToHz (bassNote) * t) * std::exp (-eighth * 4.0) * 0.35;

        // Four beats to a bar, cycling through the four chords.
        const auto& chord = chords[(beatIndex / 4) % 4];
        double pad[2] = { 0.0, 0.0 };
        for (int n = 0; n < 3; ++n)
        {
            const double f = midiToHz (chord[n]);
            // The channels are detuned by ±0.2%, which widens the pad in stereo.
            pad[0] += softSaw (twoPi * f * 0.998 * t) * 0.07;
            pad[1] += softSaw (twoPi * f * 1.002 * t + 0.5) * 0.07;
        }

        // Fades in over 10 ms and out over the last 50 ms. For example, t = 0.005 gives 0.5.
        const double fade = std::min (1.0, std::min (t / 0.01, (seconds - t) / 0.05));

        for (int c = 0; c < 2; ++c)
        {
            const double pan = c == 0 ? 0.8 : 1.2;
            const double mixed = kick + snare + hat * (c == 0 ? 1.2 : 0.8) + bass + pad[c] * pan;
            // tanh softly limits loud sums, and × 0.8 keeps every peak below 0.8.
            buffer.setSample (c, i, (float) (std::tanh (mixed) * 0.8 * fade));
        }
    }

    return buffer;
}
