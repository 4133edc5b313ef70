#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A short message over the foot of the browser's lists, saying what failed (a save, an export,
    a delete), in the window's warm accent on the header's near-black. A click on it, the next
    action that succeeds, or the browser closing puts it away. */
class PMNotice final : public juce::Component
{
public:
    PMNotice();

    /** Shows the message over the parent (the notice is the parent's child only while shown). */
    void show (juce::Component& parent, const juce::String& message);
    void hide();
    const juce::String& getText() const noexcept { return text; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    juce::String text;
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMNotice)
};
