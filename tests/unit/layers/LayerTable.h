#pragma once

#include <vector>

/** Which product folder may include which: the layers read from the ground up.

    A folder may include its own files and those of the folders its row names; a row names only
    folders listed before it, so no chain of includes can come back round. tools/, tests/ and
    bench/ stand above all and may include anything; they are not checked.
*/
namespace layer_table
{
struct Layer
{
    const char* folder;
    std::vector<const char*> mayInclude;
};

/** An include allowed against the table: this file, and this header only. */
struct Exception
{
    const char* file;
    const char* header;
};

/** A header the build writes, and the folder whose build writes it. */
struct GeneratedHeader
{
    const char* name;
    const char* folder;
};

struct Table
{
    std::vector<Layer> layers;
    std::vector<Exception> exceptions;
    std::vector<GeneratedHeader> generated;
    /** Folders the top CMakeLists.txt adds that stand above all layers. */
    std::vector<const char*> unchecked;
};

inline Table product()
{
    return {
        {
            { "params",     {} },
            { "resources",  {} },
            { "dsp",        { "params" } },
            { "presets",    {} },
            { "viewcommon", { "resources" } },
            { "plugin",     { "params", "dsp", "presets" } },
            { "presetui",   { "presets", "viewcommon" } },
            { "editor",     { "params", "presets", "viewcommon", "plugin", "presetui" } },
        },
        {
            // The framework asks the processor to make its window.
            { "plugin/EditorFactory.cpp", "editor/GritwellAudioProcessorEditor.h" },
        },
        {
            { "GritwellBinaryData.h", "resources" },
        },
        { "tests", "tools", "bench" },
    };
}
} // namespace layer_table
