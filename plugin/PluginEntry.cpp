/*
 * Each call hands the host a new processor from the default constructor.
 */
#include "GritwellAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new GritwellAudioProcessor();
}
