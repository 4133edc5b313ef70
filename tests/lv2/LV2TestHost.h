#pragma once

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lv2_testing
{
/** The URID map a host gives its plug-ins: every URI gets its own number, for good. */
class UridMap
{
public:
    UridMap();

    LV2_URID map (const std::string& uri);
    const char* unmap (LV2_URID urid) const;

    LV2_URID_Map mapFeatureData;
    LV2_URID_Unmap unmapFeatureData;

private:
    std::map<std::string, LV2_URID> ids;
    std::vector<std::string> uris;
};

/** The built bundle, loaded into a lilv world of its own (no other installed plug-in). */
class Bundle
{
public:
    explicit Bundle (const std::string& bundlePath);
    ~Bundle();

    const LilvPlugin* plugin = nullptr;
    LilvWorld* world = nullptr;

    /** The objects of (subject, predicate), as text; an empty subject means the plug-in. */
    std::vector<std::string> objects (const std::string& subject, const char* predicate) const;

    /** The scale points of a subject: (label, value), in the order the value sorts. */
    std::vector<std::pair<std::string, float>> scalePoints (const std::string& subject) const;

    /** A preset that applies to the plug-in, as the manifest lists it. */
    struct Preset
    {
        std::string uri, label;
    };

    /** The plug-in's presets with their labels, read from the manifest alone (as a host fills
        its menu before loading any preset). */
    std::vector<Preset> presets() const;

    /** The text a preset's state holds under a key, read as a host reads it: the preset's own
        files loaded first. Empty when there is none. */
    std::string presetStateText (const std::string& presetUri, const std::string& key) const;
};

/** One property value the plug-in sent on its notification port. */
struct PatchSet
{
    std::string property;
    float value;
};

/** A minimal LV2 host for one instance: stereo audio, the atom ports the framework's wrapper
    declares, patch:Set in and out, and the state interface. */
class Instance
{
public:
    Instance (const Bundle& bundle, UridMap& urids, double sampleRate, int maxBlockSize);
    ~Instance();

    /** Sends patch:Set for each (property URI, value) with the next block. */
    void queuePatchSet (const std::string& property, float value);

    /** Sends patch:Get for one property URI, or for all with an empty one, with the next block;
        a subject, when given, is the URI the request is about. */
    void queuePatchGet (const std::string& property, const std::string& subject = {});

    /** Deactivates and activates the instance again, as a host does around a block it runs
        only to read the latency. */
    void reactivate();

    /** Runs one block in place on two channels; returns what the plug-in notified. */
    std::vector<PatchSet> run (float* left, float* right, int numSamples);

    /** The state as the plug-in stores it: its one string property. */
    std::string saveStateString();
    bool restoreStateString (const std::string& text);
    /** The answer of the plug-in's state interface to restoring the string. */
    LV2_State_Status restoreStateStatus (const std::string& text);

    std::string stateKey() const;

    /** Applies a preset as hosts do: its files loaded, its state made by lilv and restored
        through the plug-in's state interface. False when lilv finds no state in it. */
    bool applyPreset (const std::string& presetUri);

private:
    const Bundle& bundle;
    UridMap& urids;
    LilvInstance* instance = nullptr;
    int maxBlockSize;

    std::vector<std::pair<std::string, float>> pending;
    std::vector<std::pair<std::string, std::string>> pendingGets; // (property, subject)
    std::vector<uint64_t> inputAtoms, outputAtoms; // 64-bit aligned sequences
    float latency = 0.0f, freeWheeling = 0.0f, enabled = 1.0f, otherControl = 0.0f;
    std::vector<uint32_t> audioIn, audioOut;
    uint32_t atomIn = 0, atomOut = 0;

    int32_t blockLengthOption;
    std::vector<LV2_Options_Option> options;
};
} // namespace lv2_testing
