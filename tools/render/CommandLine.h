#pragma once

#include "Renderer.h"

/** The render tool's arguments, read and checked: options that cannot be combined, repeated
    or given without the files they apply to are refused rather than ignored. */
struct CommandLine
{
    enum class Mode
    {
        listParameters,
        listPresets,
        makeDemo,
        saveOnly, // a state and/or a user preset from the settings, no audio
        render,
        batch // several inputs or folders into an output folder
    };

    Mode mode = Mode::render;
    RenderSettings settings;
    juce::File demoOutput;

    /** The --help text: the forms of the command and every option the parser takes. */
    static juce::String usage();

    /** Reads the arguments (files relative to the working folder); an error text on failure.
        State and preset files are read here, so a bad one is reported before any work. */
    juce::String parse (const juce::StringArray& args, const juce::File& workingFolder);
};
