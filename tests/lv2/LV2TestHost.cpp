/*
 * Hosts one built LV2 plug-in for tests. Bundle loads a single bundle into a private lilv world
 * and answers RDF queries about the plug-in, its scale points and its presets. UridMap numbers
 * URIs for both the host and the plug-in. Instance instantiates the plug-in with the URID and
 * option features, wires its ports to its own buffers and runs blocks. Instance keeps references
 * to a Bundle and a UridMap, so both must outlive it. Patch messages queued between blocks are
 * forged into the input sequence at the next run, and that run returns the patch:Set events the
 * plug-in writes back.
 */
#include "LV2TestHost.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>

#include <lv2/presets/presets.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace lv2_testing
{
namespace
{
// Capacity of each atom sequence, in bytes. The buffers hold uint64_t, so each has 64 * 1024 / 8 =
// 8192 elements; the forge and the output sequence header both use this byte count.
constexpr size_t atomBufferBytes = 64 * 1024;
} // namespace

//==============================================================================
UridMap::UridMap()
{
    // The feature structs carry this pointer, so a copy of a UridMap would still route the
    // plug-in's calls to the original object.
    mapFeatureData.handle = this;
    // A lambda without captures converts to the plain C function pointer that the feature struct
    // requires.
    mapFeatureData.map = [] (LV2_URID_Map_Handle handle, const char* uri)
    {
        return static_cast<UridMap*> (handle)->map (uri);
    };

    unmapFeatureData.handle = this;
    unmapFeatureData.unmap = [] (LV2_URID_Unmap_Handle handle, LV2_URID urid)
    {
        return static_cast<UridMap*> (handle)->unmap (urid);
    };
}

LV2_URID UridMap::map (const std::string& uri)
{
    // A new URI gets size + 1, so numbers start at 1 and 0 is never handed out: the first URI gets
    // 1 and the second gets 2. For a URI already present, emplace reports added == false and the
    // existing number comes back.
    const auto [it, added] = ids.emplace (uri, (LV2_URID) uris.size() + 1);

    // Only new URIs are appended, which keeps uris[n - 1] equal to the URI numbered n.
    if (added)
        uris.push_back (uri);

    return it->second;
}

const char* UridMap::unmap (LV2_URID urid) const
{
    // Answers nullptr for 0 or for any number not yet handed out. The pointer refers into the
    // stored string, and a later map of a new URI may grow the vector, so callers copy the text
    // right away.
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
}

//==============================================================================
Bundle::Bundle (const std::string& bundlePath)
    : world (lilv_world_new())
{
    // The standard vocabularies and plug-in classes are loaded first, so port-class and other
    // queries resolve against them.
    lilv_world_load_specifications (world);
    lilv_world_load_plugin_classes (world);

    // bundlePath must not be empty, because back() is read. A trailing slash makes the file URI
    // name a directory: "build/x.lv2" becomes "build/x.lv2/".
    const auto path = bundlePath.back() == '/' ? bundlePath : bundlePath + "/";
    auto* uri = lilv_new_file_uri (world, nullptr, path.c_str());
    lilv_world_load_bundle (world, uri);
    lilv_node_free (uri);

    const auto* plugins = lilv_world_get_all_plugins (world);
    // plugin is set only when the bundle holds exactly one plug-in. With zero or several, it stays
    // null, and every later query through plugin depends on it being set.
    if (lilv_plugins_size (plugins) == 1)
        plugin = lilv_plugins_get (plugins, lilv_plugins_begin (plugins));

    // lilv reads the plug-in's own description on first use; queries on the world need it now.
    if (plugin != nullptr && ! lilv_plugin_verify (plugin))
        plugin = nullptr;
}

Bundle::~Bundle()
{
    // The world owns the plug-in object, so plugin must not be used after this.
    lilv_world_free (world);
}

std::vector<std::string> Bundle::objects (const std::string& subject, const char* predicate) const
{
    // An empty subject stands for the plug-in's URI. That node is duplicated so both nodes are
    // freed in the same way below.
    auto* s = subject.empty() ? lilv_node_duplicate (lilv_plugin_get_uri (plugin)) : lilv_new_uri (world, subject.c_str());
    auto* p = lilv_new_uri (world, predicate);
    std::vector<std::string> result;

    if (auto* nodes = lilv_world_find_nodes (world, s, p, nullptr))
    {
        LILV_FOREACH (nodes, i, nodes)
        {
            const auto* node = lilv_nodes_get (nodes, i);
            // URI nodes yield their URI and literals yield their lexical form, so numbers come
            // back as text.
            result.push_back (lilv_node_is_uri (node) ? lilv_node_as_uri (node) : lilv_node_as_string (node));
        }

        lilv_nodes_free (nodes);
    }

    lilv_node_free (p);
    lilv_node_free (s);
    return result;
}

std::vector<std::pair<std::string, float>> Bundle::scalePoints (const std::string& subject) const
{
    auto* s = lilv_new_uri (world, subject.c_str());
    auto* scalePoint = lilv_new_uri (world, LV2_CORE__scalePoint);
    // rdfs:label and rdf:value, the two properties each scale point is read through.
    auto* label = lilv_new_uri (world, "http://www.w3.org/2000/01/rdf-schema#label");
    auto* value = lilv_new_uri (world, "http://www.w3.org/1999/02/22-rdf-syntax-ns#value");
    std::vector<std::pair<std::string, float>> result;

    if (auto* points = lilv_world_find_nodes (world, s, scalePoint, nullptr))
    {
        LILV_FOREACH (nodes, i, points)
        {
            const auto* point = lilv_nodes_get (points, i);
            auto* pointLabel = lilv_world_get (world, point, label, nullptr);
            auto* pointValue = lilv_world_get (world, point, value, nullptr);

            // A point without a label or a number is kept as one that no expectation matches.
            result.emplace_back (pointLabel != nullptr ? lilv_node_as_string (pointLabel) : "(no label)",
                                 pointValue != nullptr && (lilv_node_is_float (pointValue) || lilv_node_is_int (pointValue))
                                     ? lilv_node_as_float (pointValue)
                                     : -1.0f);

            lilv_node_free (pointLabel);
            lilv_node_free (pointValue);
        }

        lilv_nodes_free (points);
    }

    lilv_node_free (value);
    lilv_node_free (label);
    lilv_node_free (scalePoint);
    lilv_node_free (s);

    // Sorts ascending by value. A point without a usable number carries -1, so it sorts ahead of
    // points valued above -1. std::sort is not stable, so points with equal values may come back
    // in any order.
    std::sort (result.begin(), result.end(), [] (const auto& a, const auto& b) { return a.second < b.second; });
    return result;
}

std::vector<Bundle::Preset> Bundle::presets() const
{
    auto* presetClass = lilv_new_uri (world, LV2_PRESETS__Preset);
    auto* label = lilv_new_uri (world, "http://www.w3.org/2000/01/rdf-schema#label");
    std::vector<Preset> result;

    // lilv_plugin_get_related returns the resources of the given class that are linked to the
    // plug-in. Only the manifest data already loaded is consulted.
    if (auto* related = lilv_plugin_get_related (plugin, presetClass))
    {
        LILV_FOREACH (nodes, i, related)
        {
            const auto* preset = lilv_nodes_get (related, i);
            auto* presetLabel = lilv_world_get (world, preset, label, nullptr);
            // A preset without a label gets an empty one.
            result.push_back ({ lilv_node_as_uri (preset), presetLabel != nullptr ? lilv_node_as_string (presetLabel) : "" });
            lilv_node_free (presetLabel);
        }

        lilv_nodes_free (related);
    }

    lilv_node_free (label);
    lilv_node_free (presetClass);
    return result;
}

std::string Bundle::presetStateText (const std::string& presetUri, const std::string& key) const
{
    auto* preset = lilv_new_uri (world, presetUri.c_str());
    auto* statePredicate = lilv_new_uri (world, LV2_STATE__state);
    auto* keyPredicate = lilv_new_uri (world, key.c_str());
    std::string text;

    // Loads the preset's own description files into the world, so state that is kept only there
    // can be found.
    lilv_world_load_resource (world, preset);

    // Reads the state node first, then the key inside it. When either is missing, the result stays
    // empty, which cannot be told apart from a stored empty string.
    if (auto* state = lilv_world_get (world, preset, statePredicate, nullptr))
    {
        if (auto* value = lilv_world_get (world, state, keyPredicate, nullptr))
        {
            text = lilv_node_as_string (value);
            lilv_node_free (value);
        }

        lilv_node_free (state);
    }

    lilv_node_free (keyPredicate);
    lilv_node_free (statePredicate);
    lilv_node_free (preset);
    return text;
}

//==============================================================================
Instance::Instance (const Bundle& b, UridMap& u, double sampleRate, int blockSize)
    : bundle (b), urids (u), maxBlockSize (blockSize), blockLengthOption (blockSize)
{
    // The buffers are sized in 64-bit elements, which keeps each sequence 8-byte aligned as atoms
    // require.
    inputAtoms.resize (atomBufferBytes / sizeof (uint64_t));
    outputAtoms.resize (atomBufferBytes / sizeof (uint64_t));

    // An all-zero entry ends the options array. The first entry points at the member
    // blockLengthOption, and options is never resized afterwards, so both pointers stay valid for
    // the instance's lifetime.
    options = {
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t),
          urids.map (LV2_ATOM__Int), &blockLengthOption },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };

    // These feature structs are locals that live only through instantiation. The URID data they
    // point to lives in the UridMap.
    const LV2_Feature mapFeature { LV2_URID__map, &urids.mapFeatureData };
    const LV2_Feature unmapFeature { LV2_URID__unmap, &urids.unmapFeatureData };
    const LV2_Feature optionsFeature { LV2_OPTIONS__options, options.data() };
    const LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const LV2_Feature* features[] { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };

    instance = lilv_plugin_instantiate (bundle.plugin, sampleRate, features);

    // A throw here means the destructor never runs, which is fine because nothing needs freeing
    // yet.
    if (instance == nullptr)
        throw std::runtime_error ("the plug-in refused to instantiate");

    auto* world = bundle.world;
    auto* audioClass = lilv_new_uri (world, LV2_CORE__AudioPort);
    auto* atomClass = lilv_new_uri (world, LV2_ATOM__AtomPort);
    auto* inputClass = lilv_new_uri (world, LV2_CORE__InputPort);
    auto* controlClass = lilv_new_uri (world, LV2_CORE__ControlPort);

    for (uint32_t i = 0; i < lilv_plugin_get_num_ports (bundle.plugin); ++i)
    {
        const auto* port = lilv_plugin_get_port_by_index (bundle.plugin, i);
        const bool isInput = lilv_port_is_a (bundle.plugin, port, inputClass);
        const std::string symbol = lilv_node_as_string (lilv_port_get_symbol (bundle.plugin, port));

        // Audio ports are appended in index order, so [0] and [1] are the two lowest-indexed ones.
        // For atom ports, the last input and the last output win. Control ports named "enabled"
        // and "freeWheeling" get their own floats, any other control input shares otherControl,
        // and every control output shares latency.
        if (lilv_port_is_a (bundle.plugin, port, audioClass))
            (isInput ? audioIn : audioOut).push_back (i);
        else if (lilv_port_is_a (bundle.plugin, port, atomClass))
            (isInput ? atomIn : atomOut) = i;
        else if (lilv_port_is_a (bundle.plugin, port, controlClass))
            lilv_instance_connect_port (instance, i, symbol == "enabled" ? &enabled
                                                     : symbol == "freeWheeling" ? &freeWheeling
                                                     : isInput ? &otherControl : &latency);
    }

    lilv_node_free (audioClass);
    lilv_node_free (atomClass);
    lilv_node_free (inputClass);
    lilv_node_free (controlClass);

    lilv_instance_connect_port (instance, atomIn, inputAtoms.data());
    lilv_instance_connect_port (instance, atomOut, outputAtoms.data());
    // Activated last, once every port is connected, so run can be called straight away.
    lilv_instance_activate (instance);
}

Instance::~Instance()
{
    if (instance != nullptr)
    {
        // Deactivated before being freed, following the LV2 instance lifecycle.
        lilv_instance_deactivate (instance);
        lilv_instance_free (instance);
    }
}

void Instance::queuePatchSet (const std::string& property, float value)
{
    // Held until the next run, which sends and then clears it.
    pending.emplace_back (property, value);
}

void Instance::queuePatchGet (const std::string& property, const std::string& subject)
{
    pendingGets.emplace_back (property, subject);
}

void Instance::reactivate()
{
    lilv_instance_deactivate (instance);
    lilv_instance_activate (instance);
}

std::vector<PatchSet> Instance::run (float* left, float* right, int numSamples)
{
    // Only stereo in and stereo out are supported, with blocks no longer than the construction
    // size: with 512, a request for 1024 samples throws.
    if (numSamples > maxBlockSize || audioIn.size() != 2 || audioOut.size() != 2)
        throw std::runtime_error ("the host cannot run this block");

    // The input sequence: one patch:Set object per queued value, then the queued patch:Get
    // requests, all at frame 0.
    LV2_Atom_Forge forge;
    // The forge maps its atom type URIDs through the same map the plug-in uses.
    lv2_atom_forge_init (&forge, &urids.mapFeatureData);
    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (inputAtoms.data()), atomBufferBytes);

    LV2_Atom_Forge_Frame sequence;
    // Unit 0 means event times are in audio frames.
    lv2_atom_forge_sequence_head (&forge, &sequence, 0);

    for (const auto& [property, value] : pending)
    {
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_frame_time (&forge, 0);
        // Object id 0 makes each message a blank object.
        lv2_atom_forge_object (&forge, &object, 0, urids.map (LV2_PATCH__Set));
        lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__property));
        lv2_atom_forge_urid (&forge, urids.map (property));
        lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__value));
        lv2_atom_forge_float (&forge, value);
        lv2_atom_forge_pop (&forge, &object);
    }

    for (const auto& [property, subject] : pendingGets)
    {
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_frame_time (&forge, 0);
        lv2_atom_forge_object (&forge, &object, 0, urids.map (LV2_PATCH__Get));

        // Each key is written only when given. An empty property therefore omits patch:property,
        // which the header describes as a request for all properties.
        if (! subject.empty())
        {
            lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__subject));
            lv2_atom_forge_urid (&forge, urids.map (subject));
        }

        if (! property.empty())
        {
            lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__property));
            lv2_atom_forge_urid (&forge, urids.map (property));
        }

        lv2_atom_forge_pop (&forge, &object);
    }

    // Popping the outer frame writes the sequence's final size.
    lv2_atom_forge_pop (&forge, &sequence);
    // Cleared so each queued message is sent exactly once.
    pending.clear();
    pendingGets.clear();

    // The output sequence: its size tells the plug-in how much room there is.
    auto* out = reinterpret_cast<LV2_Atom_Sequence*> (outputAtoms.data());
    // By LV2 convention, an output buffer is handed over as a Chunk whose size is its capacity:
    // 65536 - 8 = 65528 bytes.
    out->atom.type = urids.map (LV2_ATOM__Chunk);
    out->atom.size = (uint32_t) (atomBufferBytes - sizeof (LV2_Atom));

    // Separate output buffers mean the plug-in never writes into its own inputs. The results are
    // copied back into left and right afterwards.
    std::vector<float> outLeft ((size_t) numSamples), outRight ((size_t) numSamples);
    // Reconnected on every block, because the caller's pointers and the local output vectors
    // change between runs.
    lilv_instance_connect_port (instance, audioIn[0], left);
    lilv_instance_connect_port (instance, audioIn[1], right);
    lilv_instance_connect_port (instance, audioOut[0], outLeft.data());
    lilv_instance_connect_port (instance, audioOut[1], outRight.data());

    lilv_instance_run (instance, (uint32_t) numSamples);

    std::memcpy (left, outLeft.data(), sizeof (float) * (size_t) numSamples);
    std::memcpy (right, outRight.data(), sizeof (float) * (size_t) numSamples);

    std::vector<PatchSet> notified;

    LV2_ATOM_SEQUENCE_FOREACH (out, event)
    {
        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);

        // forge.Object is the atom:Object URID the forge mapped. Events that are not objects, or
        // not patch:Set, are skipped.
        if (event->body.type != forge.Object || object->body.otype != urids.map (LV2_PATCH__Set))
            continue;

        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        // Takes pairs of key URID and result pointer, ended by 0. A key that is not found leaves
        // its pointer null.
        lv2_atom_object_get (object, urids.map (LV2_PATCH__property), &property, urids.map (LV2_PATCH__value), &value, 0);

        // Only a URID property paired with a Float value is reported. Any other value type, such
        // as an Int, is dropped.
        if (property != nullptr && value != nullptr && property->type == urids.map (LV2_ATOM__URID)
            && value->type == urids.map (LV2_ATOM__Float))
        {
            notified.push_back ({ urids.unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body),
                                  reinterpret_cast<const LV2_Atom_Float*> (value)->body });
        }
    }

    return notified;
}

std::string Instance::stateKey() const
{
    // The single key under which the state string is kept: the plug-in URI followed by
    // ":StateString".
    return std::string (lilv_node_as_uri (lilv_plugin_get_uri (bundle.plugin))) + ":StateString";
}

std::string Instance::saveStateString()
{
    // Null when the plug-in offers no state interface.
    const auto* state = static_cast<const LV2_State_Interface*> (lilv_instance_get_extension_data (instance, LV2_STATE__interface));

    struct Saved
    {
        UridMap& urids;
        LV2_URID key;
        std::string text;
    } saved { urids, urids.map (stateKey()), {} };

    const auto store = [] (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t type, uint32_t)
    {
        auto& s = *static_cast<Saved*> (handle);

        // Only the one key with String type is kept. Its size counts the terminating zero, so
        // "abc" arrives with size 4 and three characters are kept. Other keys are ignored but
        // still answered with success.
        if (key == s.key && type == s.urids.map (LV2_ATOM__String) && size > 0)
            s.text.assign (static_cast<const char*> (value), size - 1); // without the terminating zero

        return LV2_STATE_SUCCESS;
    };

    // Yields an empty string when there is no interface, when the save fails, or when the key was
    // never stored.
    if (state == nullptr || state->save (lilv_instance_get_handle (instance), store, &saved, LV2_STATE_IS_POD, nullptr) != LV2_STATE_SUCCESS)
        return {};

    return saved.text;
}

bool Instance::restoreStateString (const std::string& text)
{
    return restoreStateStatus (text) == LV2_STATE_SUCCESS;
}

LV2_State_Status Instance::restoreStateStatus (const std::string& text)
{
    const auto* state = static_cast<const LV2_State_Interface*> (lilv_instance_get_extension_data (instance, LV2_STATE__interface));

    struct Stored
    {
        UridMap& urids;
        LV2_URID key;
        // Held by reference, so it is only valid for the duration of the restore call below.
        const std::string& text;
    } stored { urids, urids.map (stateKey()), text };

    const auto retrieve = [] (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags) -> const void*
    {
        auto& s = *static_cast<Stored*> (handle);

        // Any other key is reported as absent by returning nullptr.
        if (key != s.key)
            return nullptr;

        *size = s.text.size() + 1;
        *type = s.urids.map (LV2_ATOM__String);
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return s.text.c_str();
    };

    if (state == nullptr)
        return LV2_STATE_ERR_NO_FEATURE;

    // Returns the plug-in's own status unchanged. Flags are 0 and no features are passed.
    return state->restore (lilv_instance_get_handle (instance), retrieve, &stored, 0, nullptr);
}

bool Instance::applyPreset (const std::string& presetUri)
{
    auto* preset = lilv_new_uri (bundle.world, presetUri.c_str());
    lilv_world_load_resource (bundle.world, preset);
    // lilv builds the state from the world's description of the preset, using the host's URID map
    // for its keys and types.
    auto* state = lilv_state_new_from_world (bundle.world, &urids.mapFeatureData, preset);
    lilv_node_free (preset);

    // Null when lilv finds no state for this URI.
    if (state == nullptr)
        return false;

    // No port values in the plug-in's presets: everything travels in its state.
    lilv_state_restore (state, instance, nullptr, nullptr, 0, nullptr);
    lilv_state_free (state);
    return true;
}
} // namespace lv2_testing
