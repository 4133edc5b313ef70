#include "editor/SharedReadoutFont.h"
#include "viewcommon/ImageResources.h"

#include <memory>

namespace
{
std::unique_ptr<juce::Font> sharedReadoutFont;
int instanceCount = 0;
} // namespace

void SharedReadoutFont::acquire()
{
    if (sharedReadoutFont == nullptr)
        if (auto typeface = getReadoutTypeface())
            sharedReadoutFont = std::make_unique<juce::Font> (typeface);

    ++instanceCount;
}

void SharedReadoutFont::release()
{
    if (--instanceCount <= 0)
    {
        instanceCount = 0;
        sharedReadoutFont.reset();
    }
}

const juce::Font* SharedReadoutFont::get() noexcept { return sharedReadoutFont.get(); }

int SharedReadoutFont::getInstanceCount() noexcept { return instanceCount; }
