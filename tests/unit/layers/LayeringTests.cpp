// Every include of the product's folders points down the layers of LayerTable.h. The check
// first proves on a small tree of its own that it finds each kind of wrong include.
#include "unit/layers/LayerTable.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
using layer_table::Table;

// Returns true when any entry equals name exactly, case included; an empty list gives false.
bool contains (const std::vector<const char*>& names, const juce::String& name)
{
    return std::any_of (names.begin(), names.end(), [&] (const char* each) { return name == each; });
}

// Returns a pointer into table.layers, so it stays valid only while that table lives and its rows
// are not added to; the first row with the folder's name wins.
const layer_table::Layer* findLayer (const Table& table, const juce::String& folder)
{
    for (const auto& layer : table.layers)
        if (folder == layer.folder)
            return &layer;

    return nullptr;
}

/** The folders the top CMakeLists.txt adds with add_subdirectory. */
juce::StringArray addedFolders (const juce::File& root)
{
    juce::StringArray folders;

    // Takes every line whose trimmed text starts with "add_subdirectory(" written with no space,
    // whether or not it sits inside an if() block, and keeps the text between the first "(" and
    // the first ")": "    add_subdirectory(tests)" gives "tests". A missing or empty
    // CMakeLists.txt gives no folders.
    for (const auto& line : juce::StringArray::fromLines (root.getChildFile ("CMakeLists.txt").loadFileAsString()))
        if (line.trim().startsWith ("add_subdirectory("))
            folders.add (line.fromFirstOccurrenceOf ("(", false, false).upToFirstOccurrenceOf (")", false, false).trim());

    return folders;
}

/** Each row names only folders listed before it, so no chain of includes comes back round. */
juce::StringArray tableFaults (const Table& table, const juce::StringArray& added)
{
    // listed holds only the rows already walked, so each mayInclude name is checked against
    // earlier rows alone. A row naming its own folder is refused too, because the folder is added
    // only after its own check. In treeTable, setting low to include high reports high as not
    // listed before low.
    juce::StringArray faults, listed;

    for (const auto& layer : table.layers)
    {
        const juce::String folder (layer.folder);

        // A second row for the same folder is reported, but both rows are still walked.
        if (listed.contains (folder))
            faults.add ("layer table: " + folder + "/ has two rows");

        if (! added.contains (folder))
            faults.add ("layer table: " + folder + "/ is not a folder the build adds");

        for (const juce::String below : layer.mayInclude)
            if (! listed.contains (below))
                faults.add ("layer table: " + folder + "/ may include " + below + "/, which is not listed before it");

        listed.add (folder);
    }

    return faults;
}

/** The quoted header of an #include line; empty for any other line. */
juce::String quotedInclude (const juce::String& line)
{
    // Spaces are allowed before '#' and between '#' and include, so "  #  include" counts. A line
    // starting "//" fails the '#' test, so commented-out includes are ignored.
    auto text = line.trimStart();

    if (! text.startsWithChar ('#'))
        return {};

    text = text.substring (1).trimStart();

    if (! text.startsWith ("include"))
        return {};

    // 7 is the length of "include". Angle includes return empty and are never checked; anything
    // after the closing quote, such as a trailing comment, is dropped.
    text = text.substring (7).trimStart();
    return text.startsWithChar ('"') ? text.substring (1).upToFirstOccurrenceOf ("\"", false, false) : juce::String();
}

/** The folder a header belongs to, found as the compiler finds it: beside the including file,
    then from the repository root; a header the build writes belongs to the folder that writes
    it. Empty when the header is nowhere in the repository. */
juce::String folderOf (const juce::String& header, const juce::File& includer, const juce::File& root, const Table& table)
{
    // The folder beside the includer is tried first, then the root, as for quoted includes.
    // getChildFile resolves "..", so "../high/Other.h" from low/Climb.cpp lands on
    // root/high/Other.h and gives "high". The isAChildOf test drops paths that climb out of the
    // repository.
    for (const auto& candidate : { includer.getParentDirectory().getChildFile (header), root.getChildFile (header) })
        if (candidate.existsAsFile() && candidate.isAChildOf (root))
            return candidate.getRelativePathFrom (root).upToFirstOccurrenceOf ("/", false, false);

    // Generated headers are looked up only when no file is found. They match on the exact include
    // text, so "Generated.h" matches but "low/Generated.h" would not.
    for (const auto& generated : table.generated)
        if (header == generated.name)
            return generated.folder;

    return {};
}

/** Every include of the product's folders that the table does not allow, as "file:line: why",
    and every fault of the table itself. */
juce::StringArray wrongIncludes (const juce::File& root, const Table& table)
{
    const auto added = addedFolders (root);
    auto faults = tableFaults (table, added);
    // This runs parallel to table.exceptions by index. It records which exceptions matched at
    // least one include, for the check after the scan.
    std::vector<bool> exceptionUsed (table.exceptions.size(), false);

    for (const auto& folder : added)
    {
        // Files in unchecked folders are not scanned. Includes of them from checked folders still
        // need a row naming them, so high/ including tests/Helper.h is reported.
        if (contains (table.unchecked, folder))
            continue;

        const auto* layer = findLayer (table, folder);

        // A folder without a row is reported once and its files are skipped. In the extra/ case,
        // Any.h's include of high/View.h therefore adds no second fault.
        if (layer == nullptr)
        {
            faults.add (folder + "/ has no row in the layer table");
            continue;
        }

        // The walk is recursive, so sub-folders such as low/deep/ are checked under their top
        // folder's row.
        for (const auto& entry : juce::RangedDirectoryIterator (root.getChildFile (folder), true, "*.h;*.hpp;*.cpp;*.c;*.mm"))
        {
            const auto file = entry.getFile();
            const auto path = file.getRelativePathFrom (root);
            const auto lines = juce::StringArray::fromLines (file.loadFileAsString());

            for (int i = 0; i < lines.size(); ++i)
            {
                const auto header = quotedInclude (lines[i]);

                if (header.isEmpty())
                    continue;

                // i counts from zero, so the reported line number is i + 1.
                const auto where = path + ":" + juce::String (i + 1) + ": includes \"" + header + "\"";
                const auto target = folderOf (header, file, root, table);

                // A header that resolves nowhere is reported and not checked against the layers.
                if (target.isEmpty())
                {
                    faults.add (where + ", which is nowhere in the repository");
                    continue;
                }

                // Includes within the same folder are always allowed, whatever the row says.
                if (target == folder || contains (layer->mayInclude, target))
                    continue;

                // An exception matches only its exact file path and exact header text. The same
                // header from another file, or another header from the same file, is still
                // reported.
                const auto exception = std::find_if (table.exceptions.begin(), table.exceptions.end(), [&] (const auto& e)
                                                     { return path == e.file && header == e.header; });

                if (exception != table.exceptions.end())
                    exceptionUsed[(size_t) (exception - table.exceptions.begin())] = true;
                else
                    faults.add (where + " from " + target + "/, which " + folder + "/ may not include");
            }
        }
    }

    // An exception that matched no include is a fault, so the table cannot keep exceptions it no
    // longer needs. If a row itself allows the include, the exception is never consulted and
    // counts as unused.
    for (size_t i = 0; i < table.exceptions.size(); ++i)
        if (! exceptionUsed[i])
            faults.add (juce::String ("layer table: the exception for ") + table.exceptions[i].file + " including \""
                        + table.exceptions[i].header + "\" is not used");

    // Sorting makes the report independent of directory-iteration and CMake order. The test sorts
    // its expected faults the same way so whole arrays compare.
    faults.sort (false);
    return faults;
}

/** A small repository in a fresh temporary folder, removed again when the object goes. */
class Tree
{
public:
    Tree()
    {
        root.createDirectory();
        // The files cover each allowed form. These are a bare same-folder name, a root-relative
        // path, a generated header with no file, an angle include, a commented include, the one
        // exception in low/Factory.cpp, and tests/ (added inside an if()) including upward.
        write ("CMakeLists.txt", "add_subdirectory(low)\nadd_subdirectory(high)\nif(TESTS)\n    add_subdirectory(tests)\nendif()\n");
        write ("low/Rules.h", "#pragma once\n#include <vector>\n");
        write ("low/Rules.cpp", "#include \"Rules.h\"\n#include \"low/Rules.h\"\n#include \"Generated.h\"\n");
        write ("low/Factory.cpp", "#include \"low/Rules.h\"\n#include \"high/View.h\"\n");
        write ("high/View.h", "#pragma once\n// #include \"tests/Helper.h\" in a comment is no include\n#include \"low/Rules.h\"\n");
        write ("high/Other.h", "#pragma once\n");
        write ("tests/Helper.h", "#include \"high/View.h\"\n");
    }

    // The whole temporary folder and everything planted in it are removed.
    ~Tree() { root.deleteRecursively(); }

    void write (const juce::String& path, const juce::String& text) const
    {
        const auto file = root.getChildFile (path);
        // Parent folders are created first so nested paths like low/deep/Deeper.h can be written.
        // Any existing text is replaced.
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }

    void append (const juce::String& path, const juce::String& text) const
    {
        // A missing file is read as empty text, so append then creates it.
        write (path, root.getChildFile (path).loadFileAsString() + text);
    }

    // A fresh Uuid gives each Tree its own folder, so the tree built for each case never sees
    // files from an earlier one.
    const juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("GritwellLayerTests-" + juce::Uuid().toString());
};

/** Two layers: high may include low; low's factory alone may include high's view. */
Table treeTable()
{
    // This mirrors Tree: high may include low, plus one exception, one generated header and tests
    // unchecked.
    return { { { "low", {} }, { "high", { "low" } } },
             { { "low/Factory.cpp", "high/View.h" } },
             { { "Generated.h", "low" } },
             { "tests" } };
}
} // namespace

TEST (Layers, EveryIncludeOfTheProductPointsDownTheLayers)
{
    // GRITWELL_SOURCE_DIR must be defined by the build as the repository root. On failure every
    // fault is printed, one per line.
    const auto faults = wrongIncludes (juce::File (GRITWELL_SOURCE_DIR), layer_table::product());
    EXPECT_TRUE (faults.isEmpty()) << faults.joinIntoString ("\n");
}

TEST (Layers, TheCheckFindsEveryKindOfWrongInclude)
{
    {
        // Same folder by bare name and by path, a generated header, an angle include, a
        // comment, the one exception and an unchecked folder: nothing to report.
        const Tree tree;
        // This clean baseline makes each case below report only what its plant adds.
        const auto faults = wrongIncludes (tree.root, treeTable());
        EXPECT_TRUE (faults.isEmpty()) << faults.joinIntoString ("\n");
    }

    struct Case
    {
        const char* name;
        // The plant gets a fresh table by reference, so it may change files, rows or both.
        std::function<void (const Tree&, Table&)> plant;
        juce::StringArray faults;
    };

    const auto upward = [] (const char* path, const char* header)
    {
        // This must match the message format built in wrongIncludes, with low/ as the includer and
        // high/ as the target.
        return juce::String (path) + ": includes \"" + header + "\" from high/, which low/ may not include";
    };
    const auto unusedException = "layer table: the exception for low/Factory.cpp including \"high/View.h\" is not used";

    const Case cases[] = {
        { "an upward include by path",
          [] (const Tree& t, Table&) { t.write ("low/Upward.h", "#pragma once\n\n#include \"high/Other.h\"\n"); },
          { upward ("low/Upward.h:3", "high/Other.h") } },
        { "a spaced directive in a sub-folder",
          [] (const Tree& t, Table&) { t.write ("low/deep/Deeper.h", "  #  include \"high/Other.h\" // why not\n"); },
          { upward ("low/deep/Deeper.h:1", "high/Other.h") } },
        { "a relative path out of its folder",
          [] (const Tree& t, Table&) { t.write ("low/Climb.cpp", "#include \"../high/Other.h\"\n"); },
          { upward ("low/Climb.cpp:1", "../high/Other.h") } },
        { "the exception's file including another header above",
          [] (const Tree& t, Table&) { t.append ("low/Factory.cpp", "#include \"high/Other.h\"\n"); },
          { upward ("low/Factory.cpp:3", "high/Other.h") } },
        { "another file including the exception's header",
          [] (const Tree& t, Table&) { t.write ("low/Second.cpp", "#include \"high/View.h\"\n"); },
          { upward ("low/Second.cpp:1", "high/View.h") } },
        { "an include of an unchecked folder",
          [] (const Tree& t, Table&) { t.append ("high/Other.h", "#include \"tests/Helper.h\"\n"); },
          { "high/Other.h:2: includes \"tests/Helper.h\" from tests/, which high/ may not include" } },
        { "a header that is nowhere",
          [] (const Tree& t, Table&) { t.write ("high/Lost.cpp", "#include \"Other.h\"\n#include \"View2.h\"\n"); },
          { "high/Lost.cpp:2: includes \"View2.h\", which is nowhere in the repository" } },
        { "a folder without a row",
          [] (const Tree& t, Table&)
          {
              // The line lands after endif(), but addedFolders reads every line, so extra/ is
              // still added.
              t.append ("CMakeLists.txt", "add_subdirectory(extra)\n");
              t.write ("extra/Any.h", "#include \"high/View.h\"\n");
          },
          { "extra/ has no row in the layer table" } },
        { "a row naming a folder listed after it",
          [] (const Tree&, Table& table) { table.layers[0].mayInclude = { "high" }; },
          { "layer table: low/ may include high/, which is not listed before it", unusedException } },
        { "a row for a folder the build does not add",
          [] (const Tree&, Table& table) { table.layers.push_back ({ "gone", { "low" } }); },
          { "layer table: gone/ is not a folder the build adds" } },
        { "an exception no longer needed",
          [] (const Tree& t, Table&) { t.write ("low/Factory.cpp", "#include \"low/Rules.h\"\n"); },
          { unusedException } },
    };

    for (const auto& c : cases)
    {
        // A new Tree and table for each case keep one plant from leaking into the next.
        const Tree tree;
        auto table = treeTable();
        c.plant (tree, table);

        auto expected = c.faults;
        // The expected faults are sorted as wrongIncludes sorts its own, so a case may list them
        // in any order.
        expected.sort (false);
        const auto faults = wrongIncludes (tree.root, table);
        EXPECT_EQ (faults, expected) << c.name << ":\n" << faults.joinIntoString ("\n");
    }
}
