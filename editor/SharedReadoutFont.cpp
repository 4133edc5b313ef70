#include "editor/SharedReadoutFont.h"
#include "viewcommon/ImageResources.h"

namespace
{
// The one instance the editors' shared pointers hold, so get() can answer without holding it.
const SharedReadoutFont* liveInstance = nullptr;
} // namespace

SharedReadoutFont::SharedReadoutFont()
{
    if (auto typeface = getReadoutTypeface())
        font = std::make_unique<juce::Font> (typeface);

    liveInstance = this;
}

SharedReadoutFont::~SharedReadoutFont()
{
    liveInstance = nullptr;
}

const juce::Font* SharedReadoutFont::get() noexcept
{
    return liveInstance != nullptr ? liveInstance->font.get() : nullptr;
}

int SharedReadoutFont::getInstanceCount() noexcept
{
    if (liveInstance == nullptr)
        return 0;

    // A pointer made while the font lives only joins it; the framework keeps the count.
    const juce::SharedResourcePointer<SharedReadoutFont> probe;
    return probe.getReferenceCount() - 1;
}
