#include "OutputSet.h"
#include "presets/PresetFile.h"

#include <unistd.h>

namespace
{
juce::String cannotWrite (const juce::File& target) { return "cannot write output: " + target.getFullPathName(); }

/** A second name for the target's present content, under which it survives being replaced. */
std::unique_ptr<juce::TemporaryFile> keepCopyOf (const juce::File& target)
{
    auto copy = PresetFile::makeTemporaryFor (target);

    // A hard link costs nothing; a file system without them gets a real copy.
    if (copy != nullptr
        && (::link (target.getFullPathName().toRawUTF8(), copy->getFile().getFullPathName().toRawUTF8()) == 0
            || target.copyFileTo (copy->getFile())))
        return copy;

    return nullptr;
}
} // namespace

OutputSet::~OutputSet()
{
    pending.clear(); // deletes the temporary files first

    if (! committed)
        for (int i = madeFolders.size(); --i >= 0;)
            madeFolders.getReference (i).deleteFile(); // only while still empty
}

const juce::TemporaryFile* OutputSet::add (const juce::File& target, juce::String& error, bool makeFolder)
{
    const auto folder = target.getParentDirectory();

    if (makeFolder && ! folder.exists())
    {
        if (! folder.createDirectory())
        {
            error = "cannot make folder: " + folder.getFullPathName();
            return nullptr;
        }

        madeFolders.add (folder);
    }

    if (! folder.isDirectory())
    {
        error = "cannot write output: folder does not exist: " + folder.getFullPathName();
        return nullptr;
    }

    auto temporary = PresetFile::makeTemporaryFor (target);

    if (temporary == nullptr)
    {
        error = cannotWrite (target);
        return nullptr;
    }

    pending.push_back (std::move (temporary));
    return pending.back().get();
}

juce::String OutputSet::write (const juce::File& target, const juce::MemoryBlock& content, bool makeFolder)
{
    juce::String error;
    const auto* temporary = add (target, error, makeFolder);

    if (temporary == nullptr)
        return error;

    const auto written = PresetFile::writeTemporary (*temporary, [&content] (juce::OutputStream& out)
    {
        return out.write (content.getData(), content.getSize());
    });

    return written ? juce::String() : cannotWrite (target);
}

juce::String OutputSet::commit()
{
    // First a second name for every target that exists, so that a failure half-way through
    // can put back what was there.
    std::vector<std::unique_ptr<juce::TemporaryFile>> previous;

    for (const auto& temporary : pending)
    {
        const auto target = temporary->getTargetFile();
        previous.push_back (target.exists() ? keepCopyOf (target) : nullptr);

        if (target.exists() && previous.back() == nullptr)
            return cannotWrite (target);
    }

    for (size_t i = 0; i < pending.size(); ++i)
    {
        if (pending[i]->overwriteTargetFileWithTemporary())
            continue;

        for (size_t j = 0; j < i; ++j)
        {
            if (previous[j] != nullptr)
                previous[j]->overwriteTargetFileWithTemporary();
            else
                pending[j]->getTargetFile().deleteFile();
        }

        return cannotWrite (pending[i]->getTargetFile());
    }

    committed = true;
    return {};
}
