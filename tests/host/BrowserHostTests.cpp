// The preset browser of the built VST3 in a host window, used with real mouse clicks and key
// presses on an X display (run the host tests under Xvfb). The plug-in keeps its user presets
// under a temporary home folder here; the factory bank is read where an installation put it,
// and when there is none the test lists the same files as a user category instead.

#include "HostWindowSupport.h"

#include "editor/EditorLayout.h"
#include "params/Parameters.h"
#include "presets/PresetFile.h"
#include "presets/PresetLibrary.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace host_testing;

namespace
{
/** The data roots the plug-in sees under a temporary home: its ~/.config and the machine-wide
    folder. */
ProductFolders::Roots pluginRoots()
{
    return { juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory),
             juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory) };
}

juce::File userPresetsFolder()
{
    return pluginRoots().userData.getChildFile ("Application Support/Ostrovane/Gritwell/User Presets");
}

/** The plug-in's thirteen parameters as the host sees them (the wrapper adds a bypass). */
std::vector<float> hostValues (juce::AudioPluginInstance& instance)
{
    std::vector<float> values;

    for (auto* p : instance.getParameters())
        if (p->getName (100) != "Bypass")
            values.push_back (p->getValue());

    return values;
}

/** The thirteen values a preset file stores. */
std::vector<float> storedValues (const juce::File& presetFile)
{
    juce::MemoryBlock bytes;
    presetFile.loadFileAsData (bytes);
    EXPECT_TRUE (unwrapPresetDataInPlace (bytes));

    juce::MemoryInputStream in (bytes, false);
    std::vector<float> values;

    for (int i = 0; i < kNumParameters; ++i)
        values.push_back (in.readFloat());

    return values;
}

/** A preset file of these values, as the plug-in writes one. */
juce::MemoryBlock presetFileOf (const std::vector<float>& values)
{
    juce::MemoryOutputStream out;
    for (auto v : values)
        out.writeFloat (v);
    out.writeInt (1);

    auto block = out.getMemoryBlock();
    wrapPresetData (block, PresetLibrary::formatWord);
    return block;
}

/** Waits for what a click leads to; a loaded machine may take seconds to serve it. */
bool waitFor (const std::function<bool()>& condition)
{
    return pumpUntil (condition, 15000);
}

/** Lists the factory bank's categories (their folder names in the source tree) as the plug-in
    sees them under the temporary home: the installed bank where there is one, else the same
    files copied as user categories. */
void provideBankCategories (std::initializer_list<const char*> folders)
{
    PresetLibrary installed (ProductFolders ("Gritwell", {}, pluginRoots()));

    if (! installed.getCategories().getFirst().isUser)
        return;

    std::cout << "no factory bank installed under " << installed.getFactoryRoot().getFullPathName()
              << ": listing the bank's files as user categories instead" << std::endl;

    for (auto* folder : folders)
        juce::File (GRITWELL_FACTORY_BANK_DIR).getChildFile (folder).copyDirectoryTo (userPresetsFolder().getChildFile (folder));
}

/** The listed preset of a category and preset name; null when there is none. */
const PresetEntry* findPreset (const PresetLibrary& catalogue, const juce::String& categoryName, const juce::String& presetName)
{
    for (const auto& category : catalogue.getCategories())
        if (category.name == categoryName)
            for (const auto& preset : category.presets)
                if (preset.name == presetName)
                    return &preset;

    return nullptr;
}

/** The names of the preset files directly in "User Presets". */
juce::StringArray userPresetFileNames()
{
    juce::StringArray names;

    for (const auto& file : userPresetsFolder().findChildFiles (juce::File::findFiles, false, "*.gritwellpreset"))
        names.add (file.getFileName());

    names.sort (true);
    return names;
}

int indexOfCategoryFolder (const PresetLibrary& catalogue, const juce::String& folder)
{
    for (const auto& category : catalogue.getCategories())
        if (category.folder == folder)
            return category.index;

    return -1;
}

// Where the browser's parts lie in the window: from its top-left corner, where the window
// places it.
constexpr int browserX = (int) EditorLayout::presetBrowser.x, browserY = (int) EditorLayout::presetBrowser.y;

juce::Point<int> presetNameButton()        { return EditorLayout::presetNamePlate.toInt().getCentre(); }
juce::Point<int> categoryRow (int row)     { return { browserX + 59, browserY + 83 + 24 * row }; }
juce::Point<int> presetRow (int row)       { return { browserX + 211, browserY + 83 + 24 * row }; }
juce::Point<int> deleteButtonOfRow (int r) { return { browserX + 329, browserY + 83 + 24 * r }; }
juce::Point<int> saveAsButton()            { return { browserX + 120, browserY + 32 }; }
juce::Point<int> nameField()               { return { browserX + 185, browserY + 157 }; }
juce::Point<int> confirmDelete()           { return { browserX + 276, browserY + 193 }; }
} // namespace

/** The real pointer and keyboard on an X display, and a temporary home for the plug-in's
    presets; a test is skipped where there is no display to click on. */
class VST3HostBrowser : public RealInputTest
{
protected:
    ScopedTemporaryHome home;
};

TEST_F (VST3HostBrowser, PickSaveAsAndDeleteWithRealClicks)
{
    // The category to pick from: the first factory category, or a user category of the same files.
    provideBankCategories ({ "01_General" });

    const PresetLibrary catalogue (ProductFolders ("Gritwell", {}, pluginRoots()));
    const auto& category = catalogue.getCategories().getFirst();
    ASSERT_GE (category.presets.size(), 2) << category.folder;
    const auto& picked = category.presets.getReference (1);
    const auto pickedValues = storedValues (juce::File (picked.path));
    const auto savedFile = userPresetsFolder().getChildFile ("e2e tape.gritwellpreset");

    {
        auto instance = loadBuiltPlugin();
        ASSERT_NE (instance, nullptr) << "no plug-in in " << vst3BundleUnderTest();
        HostWindow window (*instance);
        ASSERT_TRUE (window.isReady());
        ASSERT_NE (hostValues (*instance), pickedValues) << "the pick must change something";

        input.click (window.onScreen (presetNameButton().x, presetNameButton().y));
        saveForInspection (captureScreenArea (window.getScreenBounds()), "gritwell-browser-in-host.png");

        input.click (window.onScreen (categoryRow (0).x, categoryRow (0).y));
        input.click (window.onScreen (presetRow (1).x, presetRow (1).y));

        EXPECT_TRUE (waitFor ([&] { return hostValues (*instance) == pickedValues; }))
            << "the host's parameters become the values of " << picked.name;

        // Save as a new name: select the proposed name, type another, Return.
        input.click (window.onScreen (saveAsButton().x, saveAsButton().y));
        input.click (window.onScreen (nameField().x, nameField().y));
        input.pressKey ("a", true);
        input.type ("e2e tape");
        input.pressKey ("Return");

        ASSERT_TRUE (waitFor ([&] { return savedFile.existsAsFile(); })) << savedFile.getFullPathName();
        juce::MemoryBlock onDisk;
        savedFile.loadFileAsData (onDisk);
        EXPECT_EQ (onDisk, presetFileOf (hostValues (*instance)));
        EXPECT_EQ (onDisk.getSize(), 72u);
    }

    // What Save as wrote straight into "User Presets" can be deleted there, in the next
    // instance.
    const PresetLibrary withSaved (ProductFolders ("Gritwell", {}, pluginRoots()));
    const auto userCategory = indexOfCategoryFolder (withSaved, "User Presets");
    ASSERT_GE (userCategory, 0);

    {
        auto instance = loadBuiltPlugin();
        ASSERT_NE (instance, nullptr);
        HostWindow window (*instance);
        ASSERT_TRUE (window.isReady());

        input.click (window.onScreen (presetNameButton().x, presetNameButton().y));
        input.click (window.onScreen (categoryRow (userCategory).x, categoryRow (userCategory).y));
        input.click (window.onScreen (deleteButtonOfRow (0).x, deleteButtonOfRow (0).y));
        EXPECT_TRUE (savedFile.existsAsFile()) << "nothing is deleted before the confirmation";
        saveForInspection (captureScreenArea (window.getScreenBounds()), "gritwell-delete-confirmation.png");

        input.click (window.onScreen (confirmDelete().x, confirmDelete().y));
        EXPECT_TRUE (waitFor ([&] { return ! savedFile.exists(); })) << "deleted through the confirmation";
    }
}

TEST_F (VST3HostBrowser, SaveAsTakesExactlyTheNameTypedAfterAClick)
{
    provideBankCategories ({ "02_Drums" });

    const PresetLibrary catalogue (ProductFolders ("Gritwell", {}, pluginRoots()));
    const auto* dusty = findPreset (catalogue, "Drums", "Dusty Loop");
    ASSERT_NE (dusty, nullptr);
    const auto dustyValues = storedValues (juce::File (dusty->path));

    auto instance = loadBuiltPlugin();
    ASSERT_NE (instance, nullptr) << "no plug-in in " << vst3BundleUnderTest();
    HostWindow window (*instance);
    ASSERT_TRUE (window.isReady());

    input.click (window.onScreen (presetNameButton().x, presetNameButton().y));
    input.click (window.onScreen (categoryRow (dusty->categoryIndex).x, categoryRow (dusty->categoryIndex).y));
    input.click (window.onScreen (presetRow (dusty->presetIndex).x, presetRow (dusty->presetIndex).y));
    ASSERT_TRUE (waitFor ([&] { return hostValues (*instance) == dustyValues; }));

    // The form opened with the mouse takes the keys at once, the suggested name selected, so
    // the typed name replaces it (a Space types a space; it does not press "Save as" again).
    input.click (window.onScreen (saveAsButton().x, saveAsButton().y));
    saveForInspection (captureScreenArea (window.getScreenBounds()), "gritwell-save-as-opened.png");
    input.type ("My Crunch");
    input.pressKey ("Return");

    EXPECT_TRUE (waitFor ([&] { return userPresetFileNames().contains ("My Crunch.gritwellpreset"); }))
        << userPresetFileNames().joinIntoString (", ");
    EXPECT_EQ (userPresetFileNames().joinIntoString (", "), "My Crunch.gritwellpreset");
}

namespace
{
/** Where the preset column's rows lie in the window: x range and the top of the first row,
    nine rows deep. */
constexpr int presetColumnLeft = browserX + 171, presetColumnRight = browserX + 347;
constexpr int presetColumnTop = browserY + 71, presetColumnBottom = browserY + 290;

/** The window y of the centre of the marked (current) row in the preset column, or -1 when
    no marked row is on screen. */
int markedRowOnScreen (HostWindow& window)
{
    const auto shot = captureScreenArea (window.getScreenBounds());
    int first = -1, last = -1;

    for (int y = presetColumnTop; y < presetColumnBottom; ++y)
    {
        if (shot.getPixelAt (presetColumnLeft + 2, y) == juce::Colour (0xff555555))
        {
            first = first < 0 ? y : first;
            last = y;
        }
    }

    return first < 0 ? -1 : (first + last) / 2;
}

/** The window y of the middle of the preset column's scroll-bar thumb (the light part at the
    column's right edge), or -1 when none is on screen. */
int scrollThumbOnScreen (HostWindow& window)
{
    const auto shot = captureScreenArea (window.getScreenBounds());
    int first = -1, last = -1;

    for (int y = presetColumnTop; y < presetColumnBottom; ++y)
        for (int x = presetColumnRight - 12; x < presetColumnRight; ++x)
            if (shot.getPixelAt (x, y).getBrightness() > 0.6f)
            {
                first = first < 0 ? y : first;
                last = y;
            }

    return first < 0 ? -1 : (first + last) / 2;
}

/** A category "Long" of 300 user presets, "Preset 000" to "Preset 299"; each stores its number
    as its Input Gain (n + 1) / 1000, all its other values 0.5. */
void makeLongCategory()
{
    const auto folder = userPresetsFolder().getChildFile ("01_Long");
    folder.createDirectory();

    for (int n = 0; n < 300; ++n)
    {
        std::vector<float> values (kNumParameters, 0.5f);
        values[kInputGain] = (float) (n + 1) / 1000.0f;
        const auto name = juce::String (n).paddedLeft ('0', 3);
        const auto bytes = presetFileOf (values);
        folder.getChildFile (name + "_Preset " + name + ".gritwellpreset").replaceWithData (bytes.getData(), bytes.getSize());
    }
}

/** The number of the "Long" preset the host's values are, or -1. */
int loadedLongPreset (juce::AudioPluginInstance& instance)
{
    const auto n = (int) std::lround (hostValues (instance)[kInputGain] * 1000.0f) - 1;
    return juce::isPositiveAndBelow (n, 300) ? n : -1;
}
} // namespace

TEST_F (VST3HostBrowser, ALongListStaysWhereItWasScrolledAndShowsTheCurrentPreset)
{
    makeLongCategory();
    const PresetLibrary catalogue (ProductFolders ("Gritwell", {}, pluginRoots()));
    const auto longCategory = indexOfCategoryFolder (catalogue, "User Presets/01_Long");
    ASSERT_GE (longCategory, 0);

    auto instance = loadBuiltPlugin();
    ASSERT_NE (instance, nullptr) << "no plug-in in " << vst3BundleUnderTest();
    juce::MemoryBlock stateOfPicked;
    int picked = -1;

    {
        HostWindow window (*instance);
        ASSERT_TRUE (window.isReady());

        input.click (window.onScreen (presetNameButton().x, presetNameButton().y));
        input.click (window.onScreen (categoryRow (longCategory).x, categoryRow (longCategory).y));

        // Far down the list with the wheel, then a click on the fourth row on screen.
        input.turnWheel (window.onScreen (presetRow (4).x, presetRow (4).y), 60);
        const auto clickY = presetRow (3).y;
        input.click (window.onScreen (presetRow (3).x, clickY));
        ASSERT_TRUE (waitFor ([&] { return loadedLongPreset (*instance) > 9; }))
            << "the wheel scrolls past the first screen; loaded " << loadedLongPreset (*instance);
        picked = loadedLongPreset (*instance);
        instance->getStateInformation (stateOfPicked);

        // The list stays put: the marked row is where the click was, and the row below it on
        // screen is the next preset.
        EXPECT_TRUE (waitFor ([&] { return std::abs (markedRowOnScreen (window) - clickY) <= 2; }))
            << "marked row at " << markedRowOnScreen (window) << ", clicked at " << clickY;
        saveForInspection (captureScreenArea (window.getScreenBounds()), "gritwell-long-list-clicked.png");

        input.click (window.onScreen (presetRow (4).x, presetRow (4).y));
        EXPECT_TRUE (waitFor ([&] { return loadedLongPreset (*instance) == picked + 1; }))
            << "loaded " << loadedLongPreset (*instance) << " after " << picked;

        // Back at the top, the host restores the state of the picked preset: the list scrolls
        // to show it.
        input.turnWheel (window.onScreen (presetRow (4).x, presetRow (4).y), -200);
        ASSERT_TRUE (waitFor ([&] { return markedRowOnScreen (window) < 0; })) << "scrolled away from the marked row";
        instance->setStateInformation (stateOfPicked.getData(), (int) stateOfPicked.getSize());
        EXPECT_TRUE (waitFor ([&] { return markedRowOnScreen (window) >= 0; })) << "the restored preset is shown";
    }

    // A new window opened on that state shows the current preset's row in the browser.
    HostWindow window (*instance);
    ASSERT_TRUE (window.isReady());
    input.click (window.onScreen (presetNameButton().x, presetNameButton().y));
    EXPECT_TRUE (waitFor ([&] { return markedRowOnScreen (window) >= 0; })) << "the current preset is shown on opening";
    saveForInspection (captureScreenArea (window.getScreenBounds()), "gritwell-long-list-opened.png");

    // The scroll bar's thumb is wide enough to grab 5 px in from the column's edge: dragged
    // to the top, the first row is on screen.
    const auto thumbY = scrollThumbOnScreen (window);
    ASSERT_GE (thumbY, 0) << "a scroll bar is shown";
    input.drag (window.onScreen (presetColumnRight - 5, thumbY), window.onScreen (presetColumnRight - 5, presetColumnTop - 200));
    input.click (window.onScreen (presetRow (0).x, presetRow (0).y));
    EXPECT_TRUE (waitFor ([&] { return loadedLongPreset (*instance) == 0; })) << "loaded " << loadedLongPreset (*instance);
}
