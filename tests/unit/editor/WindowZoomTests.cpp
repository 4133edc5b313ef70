// The window zoom: the stored level applied when an editor opens, the drop-down list, the
// settings file written at once when a level is picked, the artwork that follows the zoom, and
// one whole layout in whatever room a host gives the window.

#include "editor/EditorLayout.h"
#include "support/EditorTestSupport.h"
#include "support/PresetTestSupport.h"
#include "viewcommon/EditorDisplayScale.h"

#include <map>

using namespace testing_support;

namespace
{
/** A processor on its own temporary data roots (the zoom is written to its settings file, which
    no other test may see) and its editor. */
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

    /** The window's size and its canvas's zoom as one text ("1050 x 450 at 1.5"). */
    juce::String windowAt() const
    {
        return juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight()) + " at "
               + juce::String (editor->getShownZoom());
    }

    /** The canvas's place in the window: where its 700 x 300 units land. */
    juce::Rectangle<int> canvasArea() const
    {
        auto& canvas = editor->getCanvas();
        return editor->getLocalArea (&canvas, canvas.getLocalBounds());
    }

    /** The last row picked with a click. */
    void pick (int rowIndex) { click (row (openList(), rowIndex), { 40.0f, 10.0f }); }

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
        float zoom;
        const char* markedLabel;
    };

    // Ignored values open at 100 %.
    const Row rows[] {
        { "150", 1.5f, "150%" },
        { "75", 0.75f, "75%" },
        { "200", 2.0f, "200%" },
        { "20", 0.2f, "100%" },  // lowest accepted value, not a row of the list
        { "110", 1.1f, "100%" }, // written by hand: applied as it is
        { "100", 1.0f, "100%" },
        { "19", 1.0f, "100%" },
        { "301", 1.0f, "100%" },
        { "abc", 1.0f, "100%" },
        { nullptr, 1.0f, "100%" },
    };

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.stored != nullptr ? r.stored : "no file");
        editor.reset();
        processor.reset();
        settingsFile().deleteFile();

        if (r.stored != nullptr)
            storeZoom (r.stored);

        openEditor();

        // The window asks for the canvas times the zoom; the canvas keeps its 700 x 300 units.
        EXPECT_FLOAT_EQ (editor->getRequestedZoom(), r.zoom);
        EXPECT_FLOAT_EQ (editor->getShownZoom(), r.zoom);
        EXPECT_EQ (editor->getWidth(), juce::roundToInt ((float) EditorLayout::width * r.zoom));
        EXPECT_EQ (editor->getHeight(), juce::roundToInt ((float) EditorLayout::height * r.zoom));
        EXPECT_EQ (editor->getCanvas().getLocalBounds(), juce::Rectangle<int> (EditorLayout::width, EditorLayout::height));
        EXPECT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f); // nothing process-wide

        auto& list = openList();
        ASSERT_GE (markedRow (list), 0);
        ASSERT_LT (markedRow (list), OVWindowZoom::numLevels);
        EXPECT_EQ (list.getItem (markedRow (list)).label, r.markedLabel);
    }
}

TEST_F (WindowZoom, PickingALevelStoresItAtOnceAppliesItAndClosesTheList)
{
    openEditor();
    ASSERT_EQ (windowAt(), "700 x 300 at 1");

    auto& list = openList();

    // Open: the plate over the whole canvas, the list on top of it, under the button.
    const auto& children = editor->getCanvas().getChildren();
    ASSERT_GE (children.size(), 2);
    EXPECT_EQ (children.getLast(), &list);
    EXPECT_EQ (children[children.size() - 2]->getComponentID(), "zoomPlate");
    EXPECT_EQ (children[children.size() - 2]->getBounds(), editor->getCanvas().getLocalBounds());
    EXPECT_EQ (list.getBounds(), EditorLayout::zoomList.toInt());

    const auto rowHeight = (int) EditorLayout::zoomRowHeight;

    for (int i = 0; i < OVWindowZoom::numLevels; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (list.getItem (i).getBounds(), juce::Rectangle<int> (0, rowHeight * i, list.getWidth(), rowHeight));
        EXPECT_EQ (list.getItem (i).label, juce::String (OVWindowZoom::percentages[(size_t) i]) + "%");
    }

    EXPECT_FALSE (settingsFile().exists());
    click (row (list, 5), { 40.0f, 10.0f });

    EXPECT_EQ (zoomOnDisk(), "200"); // no 3000 ms wait
    EXPECT_EQ (windowAt(), "1400 x 600 at 2");
    EXPECT_EQ (canvasArea(), editor->getLocalBounds());
    EXPECT_FALSE (list.isOpen());
    EXPECT_EQ (findInside (*editor, "zoomPlate"), nullptr);
    EXPECT_EQ (list.getItem (5).label, "200%");
    EXPECT_TRUE (list.getItem (5).current);
    EXPECT_FALSE (list.getItem (1).current);

    // The next editor, of another instance, opens at the remembered level.
    editor.reset();
    processor.reset();
    openEditor();
    EXPECT_EQ (windowAt(), "1400 x 600 at 2");
}

TEST_F (WindowZoom, EveryOpenWindowFollowsAPick)
{
    openEditor();
    auto otherProcessor = std::make_unique<GritwellAudioProcessor> (temp.roots);
    auto other = std::make_unique<GritwellAudioProcessorEditor> (*otherProcessor);

    pick (3);
    EXPECT_EQ (windowAt(), "1050 x 450 at 1.5");
    EXPECT_EQ (other->getWidth(), 1050);
    EXPECT_EQ (other->getShownZoom(), 1.5f);
    EXPECT_EQ (childOf<OVWindowZoom::ZoomBtn> (*other, "zoomButton").levelText, "150%");

    // A window closed meanwhile is left out.
    other.reset();
    pick (1);
    EXPECT_EQ (windowAt(), "700 x 300 at 1");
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
    EXPECT_EQ (windowAt(), "700 x 300 at 1");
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

TEST_F (WindowZoom, TheArtworkFollowsTheZoomAtOnce)
{
    // What each control draws with the 1x and with the 2x artwork, on a display of density 1.
    const char* const ids[] { "inputKnob", "jitterKnob", "powerSwitch", "preFilterSwitch", "resamplerLinkSwitch" };
    std::map<juce::String, juce::Image> at1x, at2x;

    {
        ScopedDisplayScaleOverride density (2.0f);
        openEditor();

        for (const auto* id : ids)
            at2x[id] = paintOf (childOf<juce::Component> (*editor, id));

        editor.reset();
    }

    ScopedDisplayScaleOverride density (1.0f);
    openEditor();

    for (const auto* id : ids)
        at1x[id] = paintOf (childOf<juce::Component> (*editor, id));

    const auto drawsLike = [&] (std::map<juce::String, juce::Image>& reference)
    {
        juce::StringArray differing;

        for (const auto* id : ids)
            if (countDifferingPixels (paintOf (childOf<juce::Component> (*editor, id)), reference[id]) != 0)
                differing.add (id);

        return differing.joinIntoString (", ");
    };

    ASSERT_NE (countDifferingPixels (at1x["inputKnob"], at2x["inputKnob"]), 0) << "the two artworks look alike";

    struct Step
    {
        int row;
        bool highDensity;
    };

    // Above one pixel per unit the 2x images; at or below it the 1x ones.
    for (const auto step : { Step { 3, true }, Step { 0, false }, Step { 2, true }, Step { 5, true }, Step { 1, false } })
    {
        SCOPED_TRACE (OVWindowZoom::percentages[(size_t) step.row]);
        pick (step.row);
        EXPECT_EQ (drawsLike (step.highDensity ? at2x : at1x), "");
    }
}

TEST_F (WindowZoom, AHostThatRefusesTheSizeGetsOneWholeLayoutAtTheZoomThatFits)
{
    // The host's window holding the plug-in's: it keeps its size unless it allows the new one.
    struct HostWindow final : public juce::Component
    {
        void childBoundsChanged (juce::Component* child) override
        {
            if (allows)
                setSize (child->getWidth(), child->getHeight());
        }

        bool allows = false;
    };

    // Where every control sits on the canvas at 100 %, with the 1x and the 2x artwork: the
    // layout the canvas must keep.
    std::map<juce::String, juce::Rectangle<int>> layout[2];

    for (const auto highDensity : { false, true })
    {
        ScopedDisplayScaleOverride density (highDensity ? 2.0f : 1.0f);
        openEditor();

        for (auto* c : editor->getCanvas().getChildren())
            layout[highDensity][c->getComponentID()] = c->getBounds();
    }

    openEditor();

    const auto layoutKept = [&]
    {
        juce::StringArray moved;
        const auto& expected = layout[editor->getShownZoom() > 1.0f];

        for (auto* c : editor->getCanvas().getChildren())
            if (expected.at (c->getComponentID()) != c->getBounds())
                moved.add (c->getComponentID());

        return moved.joinIntoString (", ");
    };

    HostWindow host;
    host.setSize (700, 300);
    host.addAndMakeVisible (*editor);

    const auto canvasInHost = [&] { return host.getLocalArea (&editor->getCanvas(), editor->getCanvas().getLocalBounds()); };

    // Refused: the window asked for 1050 x 450, the host keeps 700 x 300; the canvas shows whole
    // in it at 100 %, with the 150 % remembered.
    pick (3);
    EXPECT_EQ (editor->getRequestedZoom(), 1.5f);
    EXPECT_EQ (editor->getShownZoom(), 1.0f);
    EXPECT_EQ (canvasInHost(), juce::Rectangle<int> (700, 300));
    EXPECT_EQ (layoutKept(), "");
    EXPECT_EQ (zoomOnDisk(), "150");

    // 75 % fits in any case.
    pick (0);
    EXPECT_EQ (editor->getShownZoom(), 0.75f);
    EXPECT_EQ (canvasInHost(), juce::Rectangle<int> (525, 225));

    // A host that sets the window's size itself (as an LV2 host does): the zoom that fits it.
    pick (5);
    editor->setBounds (0, 0, 700, 250);
    EXPECT_EQ (editor->getShownZoom(), 250.0f / 300.0f);
    EXPECT_EQ (layoutKept(), "");
    EXPECT_TRUE (juce::Rectangle<int> (700, 250).contains (canvasInHost()));

    // Granted late: the host grows to the size asked, and the stored zoom shows.
    host.allows = true;
    pick (3);
    EXPECT_EQ (host.getLocalBounds(), juce::Rectangle<int> (1050, 450));
    EXPECT_EQ (editor->getShownZoom(), 1.5f);
    EXPECT_EQ (canvasInHost(), juce::Rectangle<int> (1050, 450));
    EXPECT_EQ (layoutKept(), "");

    // A host that shrinks its window afterwards, and grows it again.
    host.allows = false;
    host.setSize (800, 400);
    EXPECT_EQ (editor->getShownZoom(), 800.0f / 700.0f);
    host.setSize (1050, 450);
    EXPECT_EQ (editor->getShownZoom(), 1.5f);

    host.removeChildComponent (editor.get());
}
