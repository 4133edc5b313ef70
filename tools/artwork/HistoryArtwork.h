#pragma once

#include "tools/artwork/ArtworkStyle.h"

namespace Artwork
{
    // The 14 x 14 keys beside the preset name: undo and redo (a hooked arrow back or on), the
    // A/B switch showing the active slot's letter, and the copy of one slot to the other.
    enum class HistoryGlyph
    {
        undo,
        redo,
        slotA,
        slotB,
        copySlot
    };

    void drawHistoryKey (juce::Graphics& g, const Canvas& canvas, HistoryGlyph glyph);
}
