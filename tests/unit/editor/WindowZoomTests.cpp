// The window zoom: the stored level applied when an editor opens, the drop-down list, and the
// settings file written at once when a level is picked.

#include "support/EditorTestSupport.h"
#include "support/PresetTestSupport.h"

using namespace testing_support;

namespace
{
// Any scale the tests set before an editor opens, to see whether the editor touched it.
constexpr float scaleInForce = 1.25f;

/** A processor on its own temporary data roots (the zoom is written to its settings file, which
    no other test may see) and its editor. The global scale goes back to 1.0 afterwards. */
class WindowZoom : public ::testing::Test
{
protected:
    ~WindowZoom() override
    {
        editor.reset();
        processor.reset();
    }

    /** What a user's settings file holds before the plug-in is loaded. */
    void storeZoom (const juce::String& text)
    {
        OVGlobalSettings settings (temp.roots);
        settings.getProperties().setValue ("Zoom", text);
        settings.getProperties().save();
    }

    /** "Zoom" as a fresh properties file reads it from disk; "" when there is no file. */
    juce::String zoomOnDisk() const { return OVGlobalSettings (temp.roots).getProperties().getValue ("Zoom"); }

    juce::File settingsFile() const { return temp.userProductFolder().getChildFile ("Gritwell.settings"); }

    void openEditor()
    {
        if (processor == nullptr)
            processor = std::make_unique<GritwellAudioProcessor> (temp.roots);

        editor = std::make_unique<GritwellAudioProcessorEditor> (*processor);
    }

    OVWindowZoom::ZoomBtn& zoomButton() { return childOf<OVWindowZoom::ZoomBtn> (*editor, "zoomButton"); }

    /** Opens the list with a click on the zoom button and returns it. */
    OVWindowZoom& openList()
    {
        click (zoomButton(), { 9.0f, 9.0f });
        return childOf<OVWindowZoom> (*editor, "windowZoom");
    }

    OVWindowZoom::ListItem& row (OVWindowZoom& list, int index)
    {
        return *dynamic_cast<OVWindowZoom::ListItem*> (list.getChildComponent (index));
    }

    static int markedRow (const OVWindowZoom& list)
    {
        int marked = -1;

        for (int i = 0; i < OVWindowZoom::numLevels; ++i)
            if (list.getItem (i).current)
                marked = marked < 0 ? i : 99; // more than one marked row fails every check

        return marked;
    }

    static float globalScale() { return juce::Desktop::getInstance().getGlobalScaleFactor(); }

    ScopedGlobalScaleRestore restoreScale; // first in, last out
    preset_testing::TempRoots temp;
    std::unique_ptr<GritwellAudioProcessor> processor;
    std::unique_ptr<GritwellAudioProcessorEditor> editor;
};
} // namespace

TEST_F (WindowZoom, ANewEditorAppliesTheStoredLevelAndMarksItsRow)
{
    struct Row
    {
        const char* stored; // nullptr: no settings file at all
        float appliedScale;
        const char* markedLabel;
    };

    // Ignored values, and 100 %, leave whatever scale is in force as it is.
    const Row rows[] {
        { "150", 150.0f * 0.01f, "150%" },
        { "75", 75.0f * 0.01f, "75%" },
        { "200", 200.0f * 0.01f, "200%" },
        { "20", 20.0f * 0.01f, "100%" },  // lowest accepted value, not a row of the list
        { "110", 110.0f * 0.01f, "100%" }, // written by hand: applied as it is
        { "100", scaleInForce, "100%" },
        { "19", scaleInForce, "100%" },
        { "301", scaleInForce, "100%" },
        { "abc", scaleInForce, "100%" },
        { nullptr, scaleInForce, "100%" },
    };

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.stored != nullptr ? r.stored : "no file");
        editor.reset();
        processor.reset();
        settingsFile().deleteFile();

        if (r.stored != nullptr)
            storeZoom (r.stored);

        juce::Desktop::getInstance().setGlobalScaleFactor (scaleInForce);
        openEditor();

        EXPECT_EQ (globalScale(), r.appliedScale);
        EXPECT_EQ (editor->getWidth(), 700); // the zoom never changes the logical size
        EXPECT_EQ (editor->getHeight(), 300);

        auto& list = openList();
        ASSERT_GE (markedRow (list), 0);
        ASSERT_LT (markedRow (list), OVWindowZoom::numLevels);
        EXPECT_EQ (list.getItem (markedRow (list)).label, r.markedLabel);
    }
}

TEST_F (WindowZoom, PickingALevelStoresItAtOnceAppliesItAndClosesTheList)
{
    openEditor();
    ASSERT_EQ (globalScale(), 1.0f);

    auto& list = openList();

    // Open: the plate over the whole window, the list on top of it, under the button.
    const auto& children = editor->getChildren();
    ASSERT_GE (children.size(), 2);
    EXPECT_EQ (children.getLast(), &list);
    EXPECT_EQ (children[children.size() - 2]->getComponentID(), "zoomPlate");
    EXPECT_EQ (children[children.size() - 2]->getBounds(), editor->getLocalBounds());
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (18, 68, 80, 120));

    for (int i = 0; i < OVWindowZoom::numLevels; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (list.getItem (i).getBounds(), juce::Rectangle<int> (0, 20 * i, 80, 20));
        EXPECT_EQ (list.getItem (i).label, juce::String (OVWindowZoom::percentages[(size_t) i]) + "%");
    }

    EXPECT_FALSE (settingsFile().exists());
    click (row (list, 5), { 40.0f, 10.0f });

    EXPECT_EQ (zoomOnDisk(), "200"); // no 3000 ms wait
    EXPECT_EQ (globalScale(), 2.0f);
    EXPECT_FALSE (list.isOpen());
    EXPECT_EQ (editor->findChildWithID ("zoomPlate"), nullptr);
    EXPECT_EQ (list.getItem (5).label, "200%");
    EXPECT_TRUE (list.getItem (5).current);
    EXPECT_FALSE (list.getItem (1).current);

    // The next editor, of another instance, opens at the remembered level.
    editor.reset();
    processor.reset();
    juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
    openEditor();
    EXPECT_EQ (globalScale(), 2.0f);
}

TEST_F (WindowZoom, OnlyAReleaseInsideANewRowSelectsAndAClickOutsideTheListCloses)
{
    openEditor();
    auto& list = openList();
    auto& row150 = row (list, 3);
    const auto black = juce::Colour (0xff000000);
    const auto shaded = juce::Colour (0xff555555);

    // Pressed, the row is shaded; released outside, the shading goes and nothing is picked.
    row150.mouseDown (mouseAt (row150, { 40.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (paintOf (row150).getPixelAt (1, 1), shaded);
    row150.mouseUp (mouseAt (row150, { 40.0f, 25.0f }));
    EXPECT_FALSE (row150.pressed);
    EXPECT_EQ (paintOf (row150).getPixelAt (1, 1), black);
    EXPECT_FALSE (row150.current);
    EXPECT_TRUE (list.isOpen());

    // The row already in force does nothing, and the list stays open.
    auto& row100 = row (list, 1);
    click (row100, { 40.0f, 10.0f });
    EXPECT_TRUE (list.isOpen());
    EXPECT_TRUE (row100.current);
    EXPECT_EQ (paintOf (row100).getPixelAt (1, 1), shaded);

    // A click anywhere else in the window lands on the plate and closes without a change.
    click (childOf<juce::Component> (*editor, "zoomPlate"), { 600.0f, 250.0f });
    EXPECT_FALSE (list.isOpen());
    EXPECT_EQ (globalScale(), 1.0f);
    EXPECT_FALSE (settingsFile().exists());

    // The button shows its pressed icon while held and opens only on a release inside.
    auto& button = zoomButton();
    const auto normal = paintOf (button);
    button.mouseDown (mouseAt (button, { 9.0f, 9.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_GT (countDifferingPixels (paintOf (button), normal), 0);
    button.mouseUp (mouseAt (button, { 9.0f, 30.0f }));
    EXPECT_EQ (countDifferingPixels (paintOf (button), normal), 0);
    EXPECT_FALSE (list.isOpen());
}

TEST_F (WindowZoom, AWindowZoomedWhileOpenDrawsItsKnobsAsBefore)
{
    // On this platform the framework folds the zoom into the display's scale factor; the knobs
    // must keep drawing the artwork they loaded at its own density.
    openEditor();
    auto& knob = childOf<OVImageKnob> (*editor, "inputKnob");
    const auto before = paintOf (knob);

    auto& list = openList();
    click (row (list, 3), { 40.0f, 10.0f });
    ASSERT_EQ (globalScale(), 1.5f);

    EXPECT_EQ (countDifferingPixels (paintOf (knob), before), 0);
}
