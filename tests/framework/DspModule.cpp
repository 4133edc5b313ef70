// The framework's DSP module, compiled for the tests alone: they use its filter design as an
// independent yardstick, and nothing in the plug-in needs it.
#include <juce_dsp/juce_dsp.cpp>
