#pragma once

#include <juce_graphics/juce_graphics.h>

/** The read-out's PT Mono font, one per process: made by the first editor that opens and
    released by the last one that closes. Message thread only. */
class SharedReadoutFont final
{
public:
    /** Counts an editor in, creating the font when no editor holds it. */
    static void acquire();

    /** Counts an editor out, deleting the font when it was the last. */
    static void release();

    /** The font, or null while no editor holds it. */
    static const juce::Font* get() noexcept;

    static int getInstanceCount() noexcept;

private:
    SharedReadoutFont() = delete;
};
