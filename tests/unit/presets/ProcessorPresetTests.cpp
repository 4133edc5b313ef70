// Start-up preset selection and the current-preset words of the host state.
#include "support/PresetTestSupport.h"
#include "plugin/GritwellAudioProcessor.h"

#include <gtest/gtest.h>

using namespace preset_testing;

namespace
{
// Thirteen normalised parameter values in the order of `getParameters()`, written as the content
// of General/Default so a start-up load can be recognised by comparing the whole vector.
const std::vector<float> defaultValues { 0.4f, 0.6f, 0.9f, 0.8f, 0.7f, 0.2f, 0.55f, 0.05f, 0.5f, 0.9f, 0.0f, 0.0f, 0.0f };
const std::vector<float> warmValues { 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.0f, 0.0f, 0.0f };

// Collects each parameter's normalised `getValue()` in the processor's own order, so the result
// lines up index by index with `defaultValues` and `warmValues` and with constants such as `kMix`.
std::vector<float> valuesOf (GritwellAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

// Reads the 32-bit little-endian word starting at a byte offset; the state layout is checked word
// by word through this, e.g. offset 64 is the seventeenth word.
int32_t intAt (const juce::MemoryBlock& block, size_t offset)
{
    return (int32_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + offset);
}

/** Factory bank with General/Default and General/Warm, and a Bass category. */
void writeBank (const TempRoots& temp)
{
    // Categories sort to General (index 0), Bass (1), then the empty User Presets (2); General
    // holds Default (0) and Warm (1), Bass holds only Sub (0).
    const auto factory = temp.factoryRoot();
    writePreset (factory.getChildFile ("01_General"), "01_Default.gritwellpreset", defaultValues);
    writePreset (factory.getChildFile ("01_General"), "02_Warm.gritwellpreset", warmValues);
    writePreset (factory.getChildFile ("02_Bass"), "01_Sub.gritwellpreset", warmValues);
}
} // namespace

TEST (ProcessorPresets, StartsFromGeneralDefault)
{
    TempRoots temp;
    writeBank (temp);
    // Constructing on the temporary roots makes the library scan the bank and pick the start-up
    // preset before any call.
    GritwellAudioProcessor processor (temp.roots);

    const auto& current = processor.getPresetLibrary().getCurrent();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "Default");
    EXPECT_EQ (processor.getPresetLibrary().getCategories()[current.categoryIndex].name, "General");
    EXPECT_EQ (valuesOf (processor), defaultValues);

    // The settings object lives on the same roots.
    EXPECT_EQ (processor.getGlobalSettings().getSettingsFile(),
               temp.userProductFolder().getChildFile ("Gritwell.settings"));
}

TEST (ProcessorPresets, StartsFromALegacyDefaultWithTheLegacyConversion)
{
    TempRoots temp;
    // `false` writes a legacy file, which the library still lists; only seven floats are given,
    // and the processor applies its legacy conversion while loading them.
    writeBytes (temp.factoryRoot().getChildFile ("01_General/01_Default.gritwellpreset"),
                makePayload ({ 0.5f, 0.5f, 1.0f, 1.0f, 0.25f, 0.0f, 0.03125f }, false));
    GritwellAudioProcessor processor (temp.roots);

    EXPECT_TRUE (processor.getPresetLibrary().getCurrent().valid);
    EXPECT_FLOAT_EQ (processor.getFloatParameter (kBitDepth).get(), 0.5f);   // sqrt (0.25)
    EXPECT_FLOAT_EQ (processor.getFloatParameter (kSampleRate).get(), 0.5f); // 0.03125 ^ 0.2
}

// Each case fails to find a listed General/Default, so the processor falls back to built-in values
// and leaves the current record invalid while still naming it "Default".
TEST (ProcessorPresets, WithoutGeneralDefaultStartsFromTheInitialPatch)
{
    const auto expectInitialPatch = [] (GritwellAudioProcessor& processor)
    {
        EXPECT_FALSE (processor.getPresetLibrary().getCurrent().valid);
        EXPECT_EQ (processor.getPresetLibrary().getCurrent().name, "Default");
        EXPECT_FLOAT_EQ (processor.getFloatParameter (kBitDepth).get(), 0.7720968f);
        EXPECT_FLOAT_EQ (processor.getFloatParameter (kSampleRate).get(), 0.7440325f);
        EXPECT_FLOAT_EQ (processor.getFloatParameter (kJitter).get(), 0.1016128883f);
        EXPECT_FLOAT_EQ (processor.getFloatParameter (kLowPassPre).get(), 0.5f);
    };

    {
        SCOPED_TRACE ("no factory folder at all");
        TempRoots temp;
        GritwellAudioProcessor processor (temp.roots);
        expectInitialPatch (processor);
    }
    {
        SCOPED_TRACE ("General without Default");
        TempRoots temp;
        writePreset (temp.factoryRoot().getChildFile ("01_General"), "02_Warm.gritwellpreset", warmValues);
        GritwellAudioProcessor processor (temp.roots);
        expectInitialPatch (processor);
    }
    {
        SCOPED_TRACE ("Default, but not in General");
        TempRoots temp;
        writePreset (temp.factoryRoot().getChildFile ("02_Bass"), "01_Default.gritwellpreset", warmValues);
        GritwellAudioProcessor processor (temp.roots);
        expectInitialPatch (processor);
    }
    {
        SCOPED_TRACE ("a corrupt Default is not listed");
        TempRoots temp;
        // Without the `false` flag the payload has no file header, so the listing refuses it and
        // General has no Default entry.
        writeBytes (temp.factoryRoot().getChildFile ("01_General/01_Default.gritwellpreset"), makePayload (warmValues));
        GritwellAudioProcessor processor (temp.roots);
        expectInitialPatch (processor);
    }
}

TEST (ProcessorPresets, HostStateCarriesTheCurrentPresetHashes)
{
    TempRoots temp;
    writeBank (temp);
    GritwellAudioProcessor processor (temp.roots);

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    // 72 bytes = 13 floats (52 bytes) + three words at 52, 56, 60 + category hash at 64 + preset
    // hash at 68; the hashes are present only while a valid current preset exists.
    ASSERT_EQ (state.getSize(), 72u);
    EXPECT_EQ (intAt (state, 52), 0);
    EXPECT_EQ (intAt (state, 56), 0);
    EXPECT_EQ (intAt (state, 60), 0);
    EXPECT_EQ (intAt (state, 64), juce::String ("General").hashCode());
    EXPECT_EQ (intAt (state, 68), juce::String ("Default").hashCode());

    processor.getPresetLibrary().clearCurrent();
    juce::MemoryBlock without;
    processor.getStateInformation (without);
    // With no valid current preset the two hash words are left off, giving 64 bytes.
    EXPECT_EQ (without.getSize(), 64u);

    // The preset kind never carries them.
    ASSERT_TRUE (processor.getPresetLibrary().selectPreset (0, 0));
    juce::MemoryBlock preset;
    processor.writeState (preset, StateKind::preset);
    // The preset kind stops after the 13 floats and one word, and that word is 1 here where the
    // host state stores 0.
    EXPECT_EQ (preset.getSize(), 56u);
    EXPECT_EQ (intAt (preset, 52), 1);
}

TEST (ProcessorPresets, RestoringA72ByteStateReselectsThePreset)
{
    TempRoots temp;
    writeBank (temp);

    juce::MemoryBlock saved;
    {
        GritwellAudioProcessor processor (temp.roots);
        ASSERT_TRUE (processor.getPresetLibrary().selectPresetByName ("General", "Warm"));
        // The Mix change happens after selecting Warm, so the saved floats are Default's values
        // with Mix at 0.125.
        processor.getFloatParameter (kMix).setValueNotifyingHost (0.125f);
        processor.getStateInformation (saved);
        ASSERT_EQ (saved.getSize(), 72u);
    }

    GritwellAudioProcessor restored (temp.roots);
    ASSERT_EQ (restored.getPresetLibrary().getCurrent().name, "Default");
    // The trailing hashes find General/Warm and reselect it without reading its file.
    restored.setStateInformation (saved.getData(), (int) saved.getSize());

    const auto& current = restored.getPresetLibrary().getCurrent();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "Warm");
    EXPECT_EQ (current.presetIndex, 1);

    // Only the stored floats change the parameters: selecting "Warm" loaded no preset data,
    // so they are still those of "Default", with the Mix change.
    auto expected = defaultValues;
    expected[kMix] = 0.125f;
    EXPECT_EQ (valuesOf (restored), expected);

    juce::MemoryBlock again;
    restored.getStateInformation (again);
    // Restoring and saving again must give back the same 72 bytes, hash words included.
    EXPECT_EQ (again, saved);
}

TEST (ProcessorPresets, A64ByteStateLeavesTheCurrentPresetAlone)
{
    TempRoots temp;
    writeBank (temp);
    GritwellAudioProcessor processor (temp.roots);
    ASSERT_TRUE (processor.getPresetLibrary().selectPresetByName ("Bass", "Sub"));

    // A hand-built state of 13 floats and three zero words with no hash tail, so only the
    // parameters are expected to change.
    juce::MemoryOutputStream state;
    for (int i = 0; i < 13; ++i)
        state.writeFloat (0.25f);
    for (int i = 0; i < 3; ++i)
        state.writeInt (0);
    ASSERT_EQ (state.getDataSize(), 64u);

    processor.setStateInformation (state.getData(), (int) state.getDataSize());
    EXPECT_TRUE (processor.getPresetLibrary().getCurrent().valid);
    EXPECT_EQ (processor.getPresetLibrary().getCurrent().name, "Sub");
    EXPECT_EQ (processor.getFloatParameter (kMix).get(), 0.25f);
}

TEST (ProcessorPresets, UnknownOrShortHashesLeaveNoCurrentPreset)
{
    TempRoots temp;
    writeBank (temp);

    // Keeps the first 64 bytes of a fresh state and appends the given tail in place of the hash
    // words, returning a copy of the current record after the restore.
    const auto restoreWithTail = [&] (const juce::MemoryBlock& tail)
    {
        GritwellAudioProcessor processor (temp.roots);
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        state.setSize (64);
        state.append (tail.getData(), tail.getSize());
        processor.setStateInformation (state.getData(), (int) state.getSize());
        return processor.getPresetLibrary().getCurrent();
    };

    juce::MemoryOutputStream unknown;
    unknown.writeInt (juce::String ("General").hashCode());
    unknown.writeInt (juce::String ("Nothing").hashCode());
    auto current = restoreWithTail (unknown.getMemoryBlock());
    EXPECT_FALSE (current.valid);
    EXPECT_EQ (current.name, "Default"); // the name stays

    // Only part of the tail: missing words read as 0, which no name hashes to here.
    current = restoreWithTail (bytesOf ({ 1, 2 }));
    EXPECT_FALSE (current.valid);

    juce::MemoryOutputStream categoryOnly;
    categoryOnly.writeInt (juce::String ("General").hashCode());
    current = restoreWithTail (categoryOnly.getMemoryBlock());
    EXPECT_FALSE (current.valid);
}

// One thread reads the host state in a loop while this thread changes the selection; a state that
// mixes hashes from two different selections would show up as an impossible pair.
TEST (ConcurrencyPresetHashes, HostStateReadsAConsistentPairWhileTheLibraryChanges)
{
    TempRoots temp;
    writeBank (temp);
    GritwellAudioProcessor processor (temp.roots);
    auto& library = processor.getPresetLibrary();

    const auto general = juce::String ("General").hashCode();
    const auto bass = juce::String ("Bass").hashCode();
    const auto defaultHash = juce::String ("Default").hashCode();
    const auto warm = juce::String ("Warm").hashCode();
    const auto sub = juce::String ("Sub").hashCode();

    std::atomic<bool> stop { false };
    std::atomic<int> bad { 0 };
    std::thread host ([&]
    {
        while (! stop.load())
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);

            // A 64-byte state means no current preset at that moment, which is allowed.
            if (state.getSize() == 64)
                continue;

            const auto c = intAt (state, 64), p = intAt (state, 68);
            // Only three pairs exist in the bank, so any other combination, e.g. Bass with Warm,
            // counts as inconsistent.
            const auto pairOk = (c == general && (p == defaultHash || p == warm)) || (c == bass && p == sub);
            if (state.getSize() != 72 || ! pairOk)
                ++bad;
        }
    });

    // Traced: i = 0 selects (0, 1) Warm and then clears it; i = 1 selects (1, 0) Sub; i = 3 asks
    // for (1, 1), which Bass lacks, so the selection fails and the current record is left as it
    // was.
    for (int i = 0; i < 200000; ++i)
    {
        library.selectPreset (i % 2, i % 3 == 0 ? 1 : 0);
        if (i % 7 == 0)
            library.clearCurrent();
    }

    // The flag is set only after the loop ends, and `join` waits for the reader to finish before
    // `bad` is read.
    stop = true;
    host.join();
    EXPECT_EQ (bad.load(), 0);
}
