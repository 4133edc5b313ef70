#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace OVJUICY
{
/** Fixed AAX plug-in IDs per main bus configuration. Only an AAX build asks for them. */
class AAXClient final
{
public:
    AAXClient (juce::int32 monoToMono, juce::int32 stereoToStereo, juce::int32 monoToStereo = -1) noexcept
        : monoToMonoID (monoToMono), stereoToStereoID (stereoToStereo), monoToStereoID (monoToStereo)
    {
    }

    /** The ID for a main bus configuration, or frameworkDefault for any other case. */
    juce::int32 getPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInput,
                                             const juce::AudioChannelSet& mainOutput,
                                             bool idForAudioSuite,
                                             juce::int32 frameworkDefault) const noexcept
    {
        if (! idForAudioSuite)
        {
            const auto mono = juce::AudioChannelSet::mono();
            const auto stereo = juce::AudioChannelSet::stereo();

            if (mainInput == mono && mainOutput == mono)
                return monoToMonoID;

            if (mainInput == mono && mainOutput == stereo && monoToStereoID != -1)
                return monoToStereoID;

            if (mainInput == stereo && mainOutput == stereo)
                return stereoToStereoID;
        }

        return frameworkDefault;
    }

private:
    juce::int32 monoToMonoID, stereoToStereoID, monoToStereoID;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AAXClient)
};
} // namespace OVJUICY
