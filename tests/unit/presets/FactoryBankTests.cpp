// The factory bank (resources/presets, made by tools/factorybank): every file is a current
// preset file, the library lists it, "General"/"Default" exists, and every preset renders
// white noise without NaN, infinity or runaway level.
#include "support/PresetTestSupport.h"
#include "plugin/GritwellAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace preset_testing;

namespace
{
// The path comes from the GRITWELL_FACTORY_BANK_DIR build definition, so both tests read the bank
// straight from the source folder; the second test copies it into a temporary factory root before
// using it.
juce::File bankFolder() { return juce::File (GRITWELL_FACTORY_BANK_DIR); }

// Summary of one render: the RMS of the generated input and of the processed output across both
// channels, the largest absolute output sample, and whether every output sample was finite.
struct Level
{
    double inputRms = 0, outputRms = 0;
    float peak = 0;
    bool finite = true;
};

// Prepares the processor at 48 kHz, then pushes 24 blocks of 512 stereo samples through it with an
// empty MIDI buffer; the fixed seed feeds every preset the same noise.
Level renderNoise (GritwellAudioProcessor& processor)
{
    constexpr int blockSize = 512, numBlocks = 24;
    processor.prepareToPlay (48000.0, blockSize);

    juce::Random random (1234);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    Level level;
    double inSum = 0, outSum = 0;

    for (int block = 0; block < numBlocks; ++block)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                // nextFloat gives [0, 1), so x lies in [-0.5, 0.5); uniform noise over that range
                // has an RMS near 0.5 / sqrt(3), about 0.29.
                const auto x = (random.nextFloat() * 2.0f - 1.0f) * 0.5f;
                buffer.setSample (c, i, x);
                // Input energy is summed here, before processBlock overwrites the buffer in place.
                inSum += (double) x * x;
            }

        processor.processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto y = buffer.getSample (c, i);
                // Once any sample is NaN or infinite, finite stays false for the rest of the
                // render.
                level.finite = level.finite && std::isfinite (y);
                level.peak = std::max (level.peak, std::abs (y));
                outSum += (double) y * y;
            }
    }

    // Both sums divide by the same count, 2 × 512 × 24 = 24576 samples, so the ratio of the two
    // RMS values is the average gain.
    level.inputRms = std::sqrt (inSum / (2.0 * blockSize * numBlocks));
    level.outputRms = std::sqrt (outSum / (2.0 * blockSize * numBlocks));
    return level;
}
} // namespace

TEST (FactoryBank, EveryFileIsACurrentPresetFile)
{
    // The "*" pattern with recursion catches every file in the bank, whatever its extension, so a
    // stray file fails the extension check below.
    const auto files = bankFolder().findChildFiles (juce::File::findFiles, true, "*");
    ASSERT_GE (files.size(), 20);

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFullPathName());
        EXPECT_EQ (file.getFileExtension(), ".gritwellpreset");
        const auto bytes = readAll (file);
        // 72 bytes is the 16-byte header plus a 56-byte payload, and the header's size field must
        // hold that same 72.
        ASSERT_EQ (bytes.getSize(), 72u);
        EXPECT_EQ (juce::MemoryBlock (bytes.getData(), 16),
                   bytesOf ({ 0x72, 0x74, 0x73, 0x4F, 0x61, 0x7A, 0x75, 0x5A, 0, 0, 0, 1, 72, 0, 0, 0 }));
        // The last four bytes, at offset 68, must read 1 as a little-endian word.
        EXPECT_EQ (juce::ByteOrder::littleEndianInt (static_cast<const char*> (bytes.getData()) + 68), 1u);

        // The 13 words from offset 16 up to offset 68 are reinterpreted as floats, and each must
        // lie in [0, 1]; a NaN fails both comparisons and so fails the check.
        for (int i = 0; i < 13; ++i)
        {
            const auto v = juce::ByteOrder::littleEndianInt (static_cast<const char*> (bytes.getData()) + 16 + 4 * i);
            float value;
            std::memcpy (&value, &v, 4);
            EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << "parameter " << i;
        }
    }
}

TEST (FactoryBank, EveryPresetRendersNoiseWithinBounds)
{
    TempRoots temp;
    // Copying the bank into the temporary factory root lets the processor build its library the
    // way a fresh install would.
    ASSERT_TRUE (bankFolder().copyDirectoryTo (temp.factoryRoot()));

    GritwellAudioProcessor processor (temp.roots);
    auto& library = processor.getPresetLibrary();

    // A new instance with the bank starts from "General"/"Default".
    ASSERT_TRUE (library.getCurrent().valid);
    EXPECT_EQ (library.getCurrent().name, "Default");
    // categoryIndex indexes getCategories(), and the category it points to must also be the first
    // one.
    EXPECT_EQ (library.getCategories()[library.getCurrent().categoryIndex].name, "General");
    EXPECT_EQ (library.getCategories()[0].name, "General");

    auto listed = 0;
    for (const auto& category : library.getCategories())
    {
        if (category.isUser)
            continue;

        // Shown without its place number.
        EXPECT_EQ (category.name, category.folder.fromFirstOccurrenceOf ("_", false, false));
        EXPECT_GE (category.presets.size(), 4) << category.name;

        for (const auto& preset : category.presets)
        {
            SCOPED_TRACE ((category.name + "/" + preset.name).toStdString());
            // Preset names follow the same rule, so "01_Default.gritwellpreset" is listed as
            // "Default".
            EXPECT_EQ (preset.name, juce::File (preset.path).getFileNameWithoutExtension().fromFirstOccurrenceOf ("_", false, false));
            ++listed;

            // readPresetFile returns the wrapped file, and the header is stripped in place so
            // readState receives only the payload.
            auto bytes = library.readPresetFile (category.index, preset.presetIndex);
            ASSERT_NE (bytes, nullptr);
            ASSERT_TRUE (unwrapPresetDataInPlace (*bytes));
            processor.readState (bytes->getData(), (int) bytes->getSize(), StateKind::preset);

            const auto level = renderNoise (processor);
            // For example, an output RMS at half the input RMS gives 20·log10(0.5), about -6 dB.
            const auto gainDb = 20.0 * std::log10 (level.outputRms / level.inputRms);

            EXPECT_TRUE (level.finite);
            EXPECT_LT (level.peak, 2.0f);     // noise peaks at 0.5: no more than +12 dB on a peak
            EXPECT_LT (gainDb, 6.0);          // and no louder than +6 dB on average
            EXPECT_GT (gainDb, -24.0);        // nor close to silence

            // Setting GRITWELL_PRINT_LEVELS to any value prints each preset's gain and peak,
            // padded to 32 characters.
            if (std::getenv ("GRITWELL_PRINT_LEVELS") != nullptr)
                std::cout << (category.name + "/" + preset.name).paddedRight (' ', 32)
                          << " rms " << juce::String (gainDb, 1) << " dB, peak " << juce::String (level.peak, 3) << std::endl;
        }
    }

    // Comparing the count of listed presets with the .gritwellpreset files on disk catches any
    // file the library leaves out.
    EXPECT_EQ (listed, bankFolder().findChildFiles (juce::File::findFiles, true, "*.gritwellpreset").size());
}
