// The built LV2 bundle, loaded through lilv as an LV2 host loads it: its manifest, every
// parameter by its URI, the notifications it sends, the sound it makes and its presets.

#include "LV2TestHost.h"
#include "params/ParameterRules.h"
#include "presets/PresetFile.h"
#include "support/PresetTestSupport.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <lv2/core/lv2.h>
#include <lv2/patch/patch.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>

using namespace testing_support;
using namespace lv2_testing;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** The bundle this build made, or the one GRITWELL_TEST_LV2_BUNDLE names (the package test
    points it at an installed copy). */
std::string bundlePath()
{
    const auto* chosen = std::getenv ("GRITWELL_TEST_LV2_BUNDLE");
    return chosen != nullptr && *chosen != 0 ? chosen : GRITWELL_LV2_PATH;
}

const Bundle& bundle()
{
    static const Bundle loaded (bundlePath());
    return loaded;
}

std::string pluginUri() { return lilv_node_as_uri (lilv_plugin_get_uri (bundle().plugin)); }

std::string parameterUri (int index) { return pluginUri() + ":" + parameterSpecs[(size_t) index].lv2Id; }

int indexOfUri (const std::string& uri)
{
    for (int i = 0; i < kNumParameters; ++i)
        if (parameterUri (i) == uri)
            return i;

    return -1;
}

/** The thirteen values in a state string, read by the processor's own state reader. */
ParameterValues valuesInState (const std::string& text)
{
    juce::MemoryBlock bytes;
    EXPECT_TRUE (bytes.fromBase64Encoding (text)) << text;

    GritwellAudioProcessor reader { isolatedRoots() };
    reader.setStateInformation (bytes.getData(), (int) bytes.getSize());
    return reader.getParameterValues();
}

std::string stateStringOf (GritwellAudioProcessor& processor)
{
    juce::MemoryBlock bytes;
    processor.getStateInformation (bytes);
    return bytes.toBase64Encoding().toStdString();
}

std::vector<float> silence() { return std::vector<float> ((size_t) blockSize, 0.0f); }

std::vector<PatchSet> runSilentBlock (Instance& instance)
{
    auto left = silence(), right = silence();
    return instance.run (left.data(), right.data(), blockSize);
}

/** The latest value notified for each parameter index. */
std::map<int, float> byIndex (const std::vector<PatchSet>& notified)
{
    std::map<int, float> result;

    for (const auto& n : notified)
        result[indexOfUri (n.property)] = n.value;

    return result;
}

/** One factory preset as the plug-in's browser shows and loads it. */
struct FactoryPreset
{
    juce::String category, name;
    ParameterValues values;
};

/** The factory bank of the source tree, installed in a temporary data root for a processor of
    the test's own: its library lists the bank as the browser does, and each file's values are
    read by the processor's preset reader. */
class InstalledFactoryBank
{
public:
    InstalledFactoryBank()
    {
        juce::File (GRITWELL_FACTORY_BANK_DIR).copyDirectoryTo (roots.factoryRoot());
        processor = std::make_unique<GritwellAudioProcessor> (roots.roots);
        auto& library = processor->getPresetLibrary();

        for (const auto& category : library.getCategories())
        {
            for (const auto& entry : category.presets)
            {
                const auto bytes = PresetFile::readWholeFile (juce::File (entry.path));
                const auto payload = bytes != nullptr ? unwrapPresetData (bytes->getData(), (int) bytes->getSize()) : nullptr;

                if (category.isUser || payload == nullptr)
                {
                    ADD_FAILURE() << "not a factory preset: " << entry.path;
                    continue;
                }

                GritwellAudioProcessor reader { isolatedRoots() };
                reader.readState (payload->getData(), (int) payload->getSize(), StateKind::preset);
                presets[(category.name + "/" + entry.name).toStdString()] = { category.name, entry.name, reader.getParameterValues() };
            }
        }
    }

    /** The preset a host state names: the library's current one after restoring it. */
    std::pair<juce::String, juce::String> presetNamedBy (const std::string& stateText)
    {
        juce::MemoryBlock bytes;
        EXPECT_TRUE (bytes.fromBase64Encoding (stateText)) << stateText;

        auto& library = processor->getPresetLibrary();
        library.clearCurrent ("none");
        processor->setStateInformation (bytes.getData(), (int) bytes.getSize());

        const auto& current = library.getCurrent();
        if (! current.valid)
            return {};

        return { library.getCategories()[current.categoryIndex].name, current.name };
    }

    std::map<std::string, FactoryPreset> presets; // by "Category/Name"

private:
    preset_testing::TempRoots roots;
    std::unique_ptr<GritwellAudioProcessor> processor;
};

/** The bank's preset files, counted in the folder itself. */
size_t filesInFactoryBank()
{
    return (size_t) juce::File (GRITWELL_FACTORY_BANK_DIR)
        .findChildFiles (juce::File::findFiles, true, juce::String ("*.") + PresetLibrary::fileExtension)
        .size();
}

struct LV2Host : public ::testing::Test
{
    void SetUp() override { ASSERT_NE (bundle().plugin, nullptr) << "no plug-in in " << bundlePath(); }

    UridMap urids;
};
} // namespace

TEST_F (LV2Host, LibraryIsTheOneInTheBundleUnderTest)
{
    // lilv follows the manifest to the binary; an installed copy must bring its own.
    auto* library = lilv_file_uri_parse (lilv_node_as_uri (lilv_plugin_get_library_uri (bundle().plugin)), nullptr);
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (juce::File (library).getParentDirectory(), juce::File (bundlePath()));
    lilv_free (library);
}

TEST_F (LV2Host, ManifestNamesThirteenDistinctParametersWithRangesAndDefaults)
{
    const auto writable = bundle().objects ({}, LV2_PATCH__writable);
    const auto readable = bundle().objects ({}, LV2_PATCH__readable);
    ASSERT_EQ (writable.size(), (size_t) kNumParameters);
    EXPECT_EQ (std::set<std::string> (readable.begin(), readable.end()), std::set<std::string> (writable.begin(), writable.end()));

    std::set<int> found;

    for (const auto& uri : writable)
    {
        SCOPED_TRACE (uri);
        const auto index = indexOfUri (uri);
        ASSERT_GE (index, 0);
        found.insert (index);

        const auto& row = parameterSpecs[(size_t) index];
        EXPECT_EQ (bundle().objects (uri, "http://www.w3.org/2000/01/rdf-schema#label"), std::vector<std::string> { row.name });
        EXPECT_EQ (bundle().objects (uri, LV2_CORE__minimum), std::vector<std::string> { "0" });
        EXPECT_EQ (bundle().objects (uri, LV2_CORE__maximum), std::vector<std::string> { "1" });

        const auto defaults = bundle().objects (uri, LV2_CORE__default);
        ASSERT_EQ (defaults.size(), 1u);
        EXPECT_NEAR (std::stof (defaults[0]), row.normalisedDefault(), 1.0e-6f);
    }

    EXPECT_EQ (found.size(), (size_t) kNumParameters);
}

TEST_F (LV2Host, ManifestTypesADistortionEffect)
{
    const auto types = bundle().objects ({}, "http://www.w3.org/1999/02/22-rdf-syntax-ns#type");
    const std::set<std::string> typeSet (types.begin(), types.end());
    EXPECT_EQ (typeSet, (std::set<std::string> { LV2_CORE__Plugin, LV2_CORE__DistortionPlugin }));
}

TEST_F (LV2Host, SwitchPositionsAreNamedAtTheirValuesAndNoParameterClaimsAUnit)
{
    using Points = std::vector<std::pair<std::string, float>>;
    const Points twoWay { { "Off", 0.0f }, { "On", 1.0f } };
    const Points filter { { "Off", 0.0f }, { "Mild", 0.5f }, { "Strong", 1.0f } };

    // Every other parameter is a plain knob to a host (Power's switch in the window included:
    // a host sets and shows it in percent).
    const std::map<int, Points> expected { { kLowPassPre, filter }, { kLowPassPost, filter }, { kResamplerLink, twoWay },
                                           { kBitcrusherLink, twoWay }, { kRateDepthLink, twoWay } };

    for (int i = 0; i < kNumParameters; ++i)
    {
        SCOPED_TRACE (parameterSpecs[(size_t) i].name);
        const auto uri = parameterUri (i);
        const auto it = expected.find (i);
        EXPECT_EQ (bundle().scalePoints (uri), it != expected.end() ? it->second : Points());

        // The values stay continuous (sessions store any value), and what a host sends and
        // reads is 0..1, in no physical unit.
        EXPECT_TRUE (bundle().objects (uri, LV2_CORE__portProperty).empty());
        EXPECT_TRUE (bundle().objects (uri, "http://lv2plug.in/ns/extensions/units#unit").empty());
    }
}

TEST_F (LV2Host, MakerMailboxIsAMailtoAddress)
{
    auto* mailbox = lilv_plugin_get_author_email (bundle().plugin);
    ASSERT_NE (mailbox, nullptr);
    EXPECT_TRUE (lilv_node_is_uri (mailbox));
    EXPECT_STREQ (lilv_node_as_uri (mailbox), "mailto:support@ostrovane.example");
    lilv_node_free (mailbox);
}

TEST_F (LV2Host, EachParameterSetByItsUriChangesItAlone)
{
    Instance instance (bundle(), urids, sampleRate, blockSize);
    runSilentBlock (instance);
    auto expected = valuesInState (instance.saveStateString());

    for (int i = 0; i < kNumParameters; ++i)
    {
        SCOPED_TRACE (parameterSpecs[(size_t) i].name);

        // A value no parameter holds yet, different for each.
        const auto value = 0.05f + 0.07f * (float) i;
        ASSERT_NE (expected[(size_t) i], value);
        expected[(size_t) i] = value;

        instance.queuePatchSet (parameterUri (i), value);
        EXPECT_TRUE (runSilentBlock (instance).empty()) << "a host's own change is not echoed back";

        const auto stored = valuesInState (instance.saveStateString());
        for (int j = 0; j < kNumParameters; ++j)
            EXPECT_EQ (stored[(size_t) j], expected[(size_t) j]) << parameterSpecs[(size_t) j].name;
    }
}

TEST_F (LV2Host, HostLearnsTheRealValuesAfterInsertionAndAfterReload)
{
    Instance instance (bundle(), urids, sampleRate, blockSize);

    // Insertion: the values the instance really starts with (its start-up preset), not the
    // manifest's defaults.
    const auto started = byIndex (runSilentBlock (instance));
    const auto startValues = valuesInState (instance.saveStateString());
    ASSERT_EQ (started.size(), (size_t) kNumParameters);
    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_EQ (started.at (i), startValues[(size_t) i]) << parameterSpecs[(size_t) i].name;

    EXPECT_TRUE (runSilentBlock (instance).empty()) << "nothing more while nothing changes";

    // Reload: a session's stored state is announced with the next block.
    GritwellAudioProcessor session { isolatedRoots() };
    const auto sessionValues = makeValues ({ { kInputGain, 0.25f }, { kBitDepth, 0.4f }, { kSampleRate, 0.3f },
                                             { kJitter, 0.2f }, { kLowPassPost, 1.0f }, { kBitcrusherLink, 1.0f } });
    setValues (session, sessionValues);

    ASSERT_TRUE (instance.restoreStateString (stateStringOf (session)));
    const auto reloaded = byIndex (runSilentBlock (instance));
    ASSERT_EQ (reloaded.size(), (size_t) kNumParameters);
    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_EQ (reloaded.at (i), sessionValues[(size_t) i]) << parameterSpecs[(size_t) i].name;
}

TEST_F (LV2Host, HostLearnsTheValuesWhenItAsksAndAfterEachActivation)
{
    Instance instance (bundle(), urids, sampleRate, blockSize);

    GritwellAudioProcessor session { isolatedRoots() };
    const auto sessionValues = makeValues ({ { kMix, 0.3f }, { kSaturation, 0.6f }, { kLowPassPre, 1.0f },
                                             { kRateDepthLink, 1.0f } });
    setValues (session, sessionValues);
    ASSERT_TRUE (instance.restoreStateString (stateStringOf (session)));
    runSilentBlock (instance);

    const auto expectEveryValue = [&] (const std::vector<PatchSet>& notified)
    {
        const auto values = byIndex (notified);
        ASSERT_EQ (values.size(), (size_t) kNumParameters);
        for (int i = 0; i < kNumParameters; ++i)
            EXPECT_EQ (values.at (i), sessionValues[(size_t) i]) << parameterSpecs[(size_t) i].name;
    };

    // patch:Get without a property asks for every value; with one, for that value alone.
    instance.queuePatchGet ({});
    expectEveryValue (runSilentBlock (instance));

    instance.queuePatchGet (parameterUri (kSaturation));
    EXPECT_EQ (byIndex (runSilentBlock (instance)), (std::map<int, float> { { kSaturation, sessionValues[kSaturation] } }));

    // Requests about something else are not answered.
    instance.queuePatchGet ({}, "urn:example:another-subject");
    instance.queuePatchGet (pluginUri() + ":no_such_parameter");
    EXPECT_TRUE (runSilentBlock (instance).empty());

    // A host that ran a block only to read the latency (its output discarded) and activates the
    // instance again learns the values with the first block after that.
    instance.reactivate();
    expectEveryValue (runSilentBlock (instance));
}

TEST_F (LV2Host, SoundEqualsTheProcessorForTheSameSettings)
{
    // Both start from one state, then the same settings arrive with the first block: through
    // patch:Set for the LV2, as a host sets them for the processor.
    GritwellAudioProcessor reference { isolatedRoots() };
    reference.prepareToPlay (sampleRate, blockSize);
    const auto start = stateStringOf (reference);

    // Restored after preparing, as the LV2 instance is: the ramps land at the 48 kHz targets.
    juce::MemoryBlock startBytes;
    ASSERT_TRUE (startBytes.fromBase64Encoding (start));
    reference.setStateInformation (startBytes.getData(), (int) startBytes.getSize());

    using namespace ParameterRules;
    const auto settings = makeValues ({ { kInputGain, valueForGainDb (6.0) }, { kOutputGain, valueForGainDb (-3.0) },
                                        { kMix, 0.8f }, { kBitDepth, 0.3f }, { kSaturation, 0.5f },
                                        { kSampleRate, valueForRateHz (8000.0) }, { kJitter, 0.1f },
                                        { kLowPassPre, 0.9f }, { kLowPassPost, 0.5f } });

    constexpr int numBlocks = 24;
    const auto noise = makeNoise (2 * blockSize * numBlocks, 0.7f, 8);

    const auto render = [&] (auto&& processBlock)
    {
        std::vector<float> out;

        // A fresh thread: the jitter sequence starts from its seeds on both sides.
        runOnFreshThread ([&]
        {
            for (int b = 0; b < numBlocks; ++b)
            {
                std::vector<float> left (noise.begin() + 2 * b * blockSize, noise.begin() + (2 * b + 1) * blockSize);
                std::vector<float> right (noise.begin() + (2 * b + 1) * blockSize, noise.begin() + (2 * b + 2) * blockSize);
                processBlock (b, left, right);
                out.insert (out.end(), left.begin(), left.end());
                out.insert (out.end(), right.begin(), right.end());
            }
        });

        return out;
    };

    Instance instance (bundle(), urids, sampleRate, blockSize);
    ASSERT_TRUE (instance.restoreStateString (start));

    const auto throughLv2 = render ([&] (int b, std::vector<float>& left, std::vector<float>& right)
    {
        if (b == 0)
            for (int i = 0; i < kNumParameters; ++i)
                instance.queuePatchSet (parameterUri (i), settings[(size_t) i]);

        instance.run (left.data(), right.data(), blockSize);
    });

    const auto direct = render ([&] (int b, std::vector<float>& left, std::vector<float>& right)
    {
        if (b == 0)
            setValues (reference, settings);

        float* channels[] { left.data(), right.data() };
        juce::AudioBuffer<float> buffer (channels, 2, blockSize);
        juce::MidiBuffer midi;
        reference.processBlock (buffer, midi);
    });

    ASSERT_EQ (throughLv2.size(), direct.size());
    size_t firstDifference = throughLv2.size();
    for (size_t i = 0; i < direct.size() && firstDifference == throughLv2.size(); ++i)
        if (throughLv2[i] != direct[i])
            firstDifference = i;

    EXPECT_EQ (firstDifference, throughLv2.size()) << "first different sample " << firstDifference;
}

// The state string is the framework's "SIZE." and its own base64. A size that is negative,
// not a number, or more than the text after the dot can hold is refused through the state
// interface with an error (no exception out of it, no allocation of the claimed size), and the
// plug-in keeps its settings.
TEST_F (LV2Host, DamagedStateStringsAreRefusedAndLeaveTheSettingsAlone)
{
    Instance instance (bundle(), urids, sampleRate, blockSize);
    runSilentBlock (instance);
    instance.queuePatchSet (parameterUri (kMix), 0.3f);
    instance.queuePatchSet (parameterUri (kJitter), 0.6f);
    runSilentBlock (instance);

    const auto before = instance.saveStateString();
    ASSERT_EQ (valuesInState (before)[(size_t) kMix], 0.3f);

    // What the plug-in really stores, claiming one byte more than its text holds.
    juce::MemoryBlock stored;
    ASSERT_TRUE (stored.fromBase64Encoding (before));
    const auto oneTooMany = juce::String (stored.getSize() + 1) + before.substr (before.find ('.'));

    for (const auto& text : { std::string ("-5.AAAA"), std::string ("-1."), std::string ("2147483647.AAAA"),
                              std::string ("99999999999.AAAA"), std::string ("18446744073709551617.AAAA"),
                              std::string ("4.AAAA"), std::string ("x.AAAA"), std::string ("no dot"),
                              oneTooMany.toStdString() })
    {
        EXPECT_EQ (instance.restoreStateStatus (text), LV2_STATE_ERR_UNKNOWN) << text;
        EXPECT_EQ (instance.saveStateString(), before) << text;
    }

    // The plug-in's own string still loads after all that.
    EXPECT_EQ (instance.restoreStateStatus (before), LV2_STATE_SUCCESS);
    EXPECT_EQ (instance.saveStateString(), before);
}

// A host's preset menu lists the whole factory bank, each preset labelled "Category/Name" as the
// browser and the render tool name it, and nothing else (no blank entry).
TEST_F (LV2Host, PresetMenuListsTheFactoryBankByCategoryAndName)
{
    InstalledFactoryBank bank;
    const auto listed = bundle().presets();

    ASSERT_EQ (bank.presets.size(), filesInFactoryBank());
    EXPECT_EQ (listed.size(), filesInFactoryBank());

    std::set<std::string> labels, uris;

    for (const auto& preset : listed)
    {
        SCOPED_TRACE (preset.uri);
        EXPECT_NE (preset.label, "");
        EXPECT_EQ (bank.presets.count (preset.label), 1u) << "no factory file for \"" << preset.label << "\"";
        labels.insert (preset.label);
        uris.insert (preset.uri);
    }

    EXPECT_EQ (labels.size(), listed.size()) << "two presets share a label";
    EXPECT_EQ (uris.size(), listed.size());
}

// Each listed preset, loaded as hosts load one (lilv makes its state, the plug-in's state
// interface restores it), sets all thirteen values to exactly its file's, the host is told
// them with the next block, and the state names the file's preset, so the window's name plate
// follows. The presets are applied one after another on one instance, as a user steps through
// the menu.
TEST_F (LV2Host, EachPresetSetsItsFilesValuesAndNamesItsPreset)
{
    InstalledFactoryBank bank;
    Instance instance (bundle(), urids, sampleRate, blockSize);
    runSilentBlock (instance);

    const auto listed = bundle().presets();
    ASSERT_FALSE (listed.empty());

    for (const auto& preset : listed)
    {
        SCOPED_TRACE (preset.label);
        const auto file = bank.presets.find (preset.label);
        ASSERT_NE (file, bank.presets.end());
        const auto& expected = file->second.values;

        ASSERT_TRUE (instance.applyPreset (preset.uri));

        const auto stored = valuesInState (instance.saveStateString());
        const auto announced = byIndex (runSilentBlock (instance));
        ASSERT_EQ (announced.size(), (size_t) kNumParameters);

        for (int i = 0; i < kNumParameters; ++i)
        {
            EXPECT_EQ (stored[(size_t) i], expected[(size_t) i]) << parameterSpecs[(size_t) i].name;
            EXPECT_EQ (announced.at (i), expected[(size_t) i]) << parameterSpecs[(size_t) i].name;
        }

        // The instance re-selects the preset on its own message thread, in the bank installed on
        // this machine; the same state in the test's processor shows the name over the bank it
        // holds.
        const auto named = bank.presetNamedBy (bundle().presetStateText (preset.uri, instance.stateKey()));
        EXPECT_EQ (named.first, file->second.category);
        EXPECT_EQ (named.second, file->second.name);
    }
}
