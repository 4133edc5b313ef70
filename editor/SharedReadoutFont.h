#pragma once

#include <juce_graphics/juce_graphics.h>

/** The read-out's PT Mono font, one per process. Each editor holds it through a
    juce::SharedResourcePointer<SharedReadoutFont>: the first pointer makes it and the last one
    deletes it. Message thread only. */
class SharedReadoutFont final
{
public:
    SharedReadoutFont();
    ~SharedReadoutFont();

    /** The font, or null while no editor holds it (or if the face cannot be made). */
    static const juce::Font* get() noexcept;

    /** How many editors hold the font. */
    static int getInstanceCount() noexcept;

private:
    std::unique_ptr<juce::Font> font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedReadoutFont)
};
