#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The save-as form's one-line name field: the framework's text editor as a type of its own. */
class PMTextInput final : public juce::TextEditor
{
public:
    PMTextInput() : juce::TextEditor ({}, 0) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMTextInput)
};
