/*
 * Runs the plug-in's processor. It builds one parameter per table row and loads a start-up state.
 * Each block, it feeds the current parameter values to the processing chain as ramp targets,
 * processes, and publishes the block's peaks to the meter feed. A host state holds the parameter
 * floats, three zero words and, optionally, the preset's name hashes; a preset state holds the
 * floats and a format marker. readState sets parameters on the calling thread and publishes the
 * result through stateHandoff. The next block takes it and snaps the chain there instead of
 * ramping; presetBaseline keeps the values of the last preset loaded or saved.
 */
#include "GritwellAudioProcessor.h"
#include "GritwellParameter.h"
#include "ParameterMapping.h"
#include "params/ParameterRules.h"
#include "presets/PresetFile.h"

#include <cmath>

namespace
{
float finiteOrZero (float value) noexcept
{
    // A non-finite value would stall the hold loop on the audio thread; treat it as missing.
    return std::isfinite (value) ? value : 0.0f;
}

float readStateFloat (juce::MemoryInputStream& in)
{
    // Every stored float passes the same finite check before it reaches a parameter.
    return finiteOrZero (in.readFloat());
}
} // namespace

GritwellAudioProcessor::GritwellAudioProcessor()
    : GritwellAudioProcessor (ProductFolders::Roots::system())
{
}

GritwellAudioProcessor::GritwellAudioProcessor (const ProductFolders::Roots& dataRoots)
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      globalSettings (dataRoots),
      // The start-up preset: "Default" of "General", selected while the library is built.
      presetLibrary (ProductFolders ("Gritwell", "group.ostrovane.gritwell", dataRoots), "General", "Default")
{
    // An LV2 build gives parameters their readable LV2 IDs instead of decimal indices.
    const auto isLv2 = wrapperType == wrapperType_LV2;

    for (const auto& row : parameterSpecs)
    {
        auto* parameter = new GritwellParameter (row, isLv2);
        // parameters keeps the raw pointers in table order, so setParameterFromState can address
        // them by index; addParameter gives ownership to the framework.
        parameters.push_back (parameter);
        addParameter (parameter);
    }

    // The start-up preset's data through the preset file rule, else the built-in initial patch.
    std::unique_ptr<juce::MemoryBlock> startupPreset;
    if (const auto& current = presetLibrary.getCurrent(); current.valid)
        startupPreset = presetLibrary.readPresetFile (current.categoryIndex, current.presetIndex);

    // A missing file or one that fails to unwrap falls back to the built-in initial patch, so a
    // start-up state is always applied.
    if (startupPreset != nullptr && unwrapPresetDataInPlace (*startupPreset, PresetLibrary::legacyPresetSize))
        readState (startupPreset->getData(), (int) startupPreset->getSize(), StateKind::preset);
    else
        readState (initialPatch, (int) initialPatchSize, StateKind::preset);

    // Nothing runs on the audio thread yet, so the start-up state is settled right here.
    ParameterValues loaded;
    if (stateHandoff.take (loaded))
    {
        // A ramp of one sample followed by a snap puts the chain on the loaded values at once.
        chain.setTargets (computeChainTargets (loaded, chain.getHostRate()), 1);
        chain.snapToTargets();
    }
}

GritwellAudioProcessor::~GritwellAudioProcessor() = default;

const juce::String GritwellAudioProcessor::getName() const
{
    return "Gritwell";
}

void GritwellAudioProcessor::prepareToPlay (double sampleRate, int)
{
    const auto rate = (float) sampleRate;

    // A host rate that is not a positive number would make every hold period undefined.
    chain.prepare (std::isfinite (rate) && rate > 0.0f ? rate : chain.getHostRate());
}

void GritwellAudioProcessor::releaseResources() {}

void GritwellAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numIns = getTotalNumInputChannels();
    const auto numOuts = getTotalNumOutputChannels();
    const auto numSamples = buffer.getNumSamples();

    // Output channels beyond the inputs hold no input signal and are silenced.
    for (auto channel = numIns; channel < numOuts; ++channel)
        buffer.clear (channel, 0, numSamples);

    ParameterValues loaded;
    // The snap must come before updateRampTargets: otherwise a restored state would be reached by
    // a ramp across the block.
    if (stateHandoff.take (loaded))
    {
        chain.setTargets (computeChainTargets (loaded, chain.getHostRate()), 1);
        chain.snapToTargets();
    }

    updateRampTargets (numSamples);

    float blockPeaks[2] = { 0.0f, 0.0f };

    // The chain gets one or two channels: mono gives 1, stereo gives 2, and no inputs still gives
    // 1.
    if (buffer.getNumChannels() > 0)
        chain.process (buffer.getArrayOfWritePointers(),
                       juce::jlimit (1, 2, juce::jmin (numIns, buffer.getNumChannels())),
                       numSamples,
                       blockPeaks);

    // Peaks go out every block, zeros included when the buffer has no channels.
    meterFeed.publishBlock (blockPeaks);
}

double GritwellAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool GritwellAudioProcessor::acceptsMidi() const            { return false; }
bool GritwellAudioProcessor::producesMidi() const           { return false; }

bool GritwellAudioProcessor::hasEditor() const { return true; }

// The host sees a single unnamed program; presets go through the preset library instead.
int GritwellAudioProcessor::getNumPrograms()                                 { return 1; }
int GritwellAudioProcessor::getCurrentProgram()                              { return 0; }
void GritwellAudioProcessor::setCurrentProgram (int)                         {}
const juce::String GritwellAudioProcessor::getProgramName (int)              { return {}; }
void GritwellAudioProcessor::changeProgramName (int, const juce::String&)    {}

void GritwellAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    writeState (destData, StateKind::host);
}

void GritwellAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    readState (data, sizeInBytes, StateKind::host);
}

juce::int32 GritwellAudioProcessor::getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                                    const juce::AudioChannelSet& mainOutputLayout,
                                                                    bool idForAudioSuite) const
{
    return aaxClient.getPluginIDForMainBusConfig (
        mainInputLayout, mainOutputLayout, idForAudioSuite,
        AudioProcessor::getAAXPluginIDForMainBusConfig (mainInputLayout, mainOutputLayout, idForAudioSuite));
}

bool GritwellAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (layouts.inputBuses.isEmpty())
        return false;

    const auto input = layouts.getMainInputChannelSet();
    const auto channels = input.size();
    // Input and output must be the same set, either mono or stereo.
    return input == layouts.getMainOutputChannelSet() && (channels == 1 || channels == 2);
}

juce::AudioProcessor::BusesLayout GritwellAudioProcessor::makeMatchingLayout (int numChannels)
{
    // One channel gives mono, and any other count gives stereo.
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    return layout;
}

//==============================================================================
ParameterValues GritwellAudioProcessor::getParameterValues() const
{
    ParameterValues values;

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = finiteOrZero (getParameters().getUnchecked ((int) i)->getValue());

    return values;
}

float GritwellAudioProcessor::getEffectiveValue (int index) const
{
    return effectiveValue (getParameterValues(), index);
}

void GritwellAudioProcessor::updateRampTargets (int numSamples)
{
    // Targets are spread over the block's length, so the chain reaches them by its end.
    chain.setTargets (computeChainTargets (getParameterValues(), chain.getHostRate()), numSamples);
}

void GritwellAudioProcessor::writeState (juce::MemoryBlock& dest, StateKind kind)
{
    // Writing appends after whatever dest already holds.
    juce::MemoryOutputStream out (dest, true);

    // Thirteen floats in parameter order; with the words below, a host state is 64 bytes, or 72
    // with the hashes.
    for (auto* parameter : getParameters())
        out.writeFloat (parameter->getValue());

    if (kind == StateKind::host)
    {
        // Three zero words that readState reads past.
        for (int i = 0; i < 3; ++i)
            out.writeInt (0);

        // Read from atomic copies: the host may save on any thread.
        if (const auto current = presetReselection.hashesToStore(); current.valid)
        {
            out.writeInt (current.categoryHash);
            out.writeInt (current.presetHash);
        }
    }
    else
    {
        out.writeInt (presetFormatMarker);
    }
}

void GritwellAudioProcessor::notePresetSaved (const void* data, int sizeInBytes)
{
    // The baseline comes from the saved data, or from the current values when that data does not
    // parse.
    const auto saved = presetStateValues (data, sizeInBytes);
    presetBaseline = saved.has_value() ? *saved : getParameterValues();
}

void GritwellAudioProcessor::takeBaselineFromCurrentPreset()
{
    const auto& current = presetLibrary.getCurrent();
    auto bytes = current.valid ? presetLibrary.readPresetFile (current.categoryIndex, current.presetIndex) : nullptr;

    // The current preset's file gives the baseline; a missing, unwrappable or unparsable file
    // leaves the current values.
    if (bytes != nullptr && unwrapPresetDataInPlace (*bytes, PresetLibrary::legacyPresetSize))
        if (const auto values = presetStateValues (bytes->getData(), (int) bytes->getSize()))
            return (void) (presetBaseline = *values);

    presetBaseline = getParameterValues();
}

void GritwellAudioProcessor::setParameterFromState (int index, float value)
{
    // setValueNotifyingHost also tells the host about the value.
    parameters[(size_t) index]->setValueNotifyingHost (finiteOrZero (value));
}

void GritwellAudioProcessor::readState (const void* data, int sizeInBytes, StateKind kind)
{
    // A negative size only comes from damaged data (the framework's VST3 client hands one on
    // when the size in its own trailer was changed): keep the settings rather than apply it
    // as an empty state.
    if (sizeInBytes < 0 || (data == nullptr && sizeInBytes > 0))
        return;

    if (kind == StateKind::host)
    {
        juce::MemoryInputStream in (data, (size_t) sizeInBytes, false);

        ParameterValues stored;
        for (auto& value : stored)
            value = readStateFloat (in);

        // Parameters are set in index order, before the three words are skipped.
        for (int i = 0; i < kNumParameters; ++i)
            setParameterFromState (i, stored[(size_t) i]);

        for (int i = 0; i < 3; ++i)
            in.readInt();

        // A 72-byte state re-selects its preset by the name hashes (a missing word reads as 0),
        // on the message thread, which owns the library.
        if (! in.isExhausted())
        {
            const auto categoryHash = in.readInt();
            const auto presetHash = in.readInt();
            // Only a request is stored here; the message thread acts on it.
            presetReselection.request (categoryHash, presetHash);
        }
    }
    else if (const auto values = presetStateValues (data, sizeInBytes))
    {
        // Bit Depth and Sample Rate last, as a host has always heard them.
        for (int i = 0; i < kNumParameters; ++i)
            if (i != kBitDepth && i != kSampleRate)
                setParameterFromState (i, (*values)[(size_t) i]);

        setParameterFromState (kSampleRate, (*values)[kSampleRate]);
        setParameterFromState (kBitDepth, (*values)[kBitDepth]);
        // The baseline is read back from the parameters, so it holds the values as they now stand.
        presetBaseline = getParameterValues();
    }

    // The audio thread lands on exactly these values before its next block.
    stateHandoff.publish (getParameterValues());
    // Change listeners hear of the new state after the audio thread's handoff has been published.
    sendChangeMessage();
}
