#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** The files one run of the tool writes. Each is written into a temporary file beside its
    target; commit() then puts all of them in place, or, when one cannot be, puts back what
    the targets held before. Until commit() succeeds nothing on disk changes: the temporary
    files and any folder made for them go when the set does. */
class OutputSet final
{
public:
    OutputSet() = default;
    ~OutputSet();

    /** The temporary file that will replace the target, or null (with an error text) when its
        folder does not exist. A missing folder is made when makeFolder is set. */
    const juce::TemporaryFile* add (const juce::File& target, juce::String& error, bool makeFolder = false);

    /** add() and the whole content written at once. */
    juce::String write (const juce::File& target, const juce::MemoryBlock& content, bool makeFolder = false);

    juce::String commit();

private:
    std::vector<std::unique_ptr<juce::TemporaryFile>> pending;
    juce::Array<juce::File> madeFolders;
    bool committed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputSet)
};
