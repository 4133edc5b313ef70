/*
 * Checks that the editor window puts every canvas child at the rectangle EditorLayout gives it, at
 * three display scales, and that the window has a fixed size. The placements table drives the
 * parameterised test: each scale picks one column of it. Other tests check the stacking order of
 * the canvas children, the order in which controls bind to parameter indices, and that the buttons
 * beside the name plate stay clear of everything around them. Each editor test must call
 * openEditor before it reads any child, and the placement test must set the display-scale override
 * before that call.
 */
#include "editor/EditorLayout.h"
#include "viewcommon/EditorDisplayScale.h"
#include "support/EditorTestSupport.h"

using namespace testing_support;

namespace
{
// One row of the placement table: a component ID and the area it is expected at for each of the
// two density groups.
struct PlacementCase
{
    const char* componentID;
    // atScale1 holds for scales up to and including 1, and aboveScale1 for any scale strictly
    // greater than 1.
    EditorLayout::Area atScale1, aboveScale1;
};

// Every child of the canvas, each at its own place. Only the mix and jitter knobs move (one
// pixel up) on high-density displays.
const PlacementCase placements[] = {
    { "levelMeters",          EditorLayout::levelMeters,          EditorLayout::levelMeters },
    { "inputKnob",            EditorLayout::inputKnob,            EditorLayout::inputKnob },
    { "outputKnob",           EditorLayout::outputKnob,           EditorLayout::outputKnob },
    { "mixKnob",              EditorLayout::mixKnob (false),      EditorLayout::mixKnob (true) },
    { "powerSwitch",          EditorLayout::powerSwitch,          EditorLayout::powerSwitch },
    { "waveDisplay",          EditorLayout::waveDisplay,          EditorLayout::waveDisplay },
    { "bitDepthKnob",         EditorLayout::bitDepthKnob,         EditorLayout::bitDepthKnob },
    { "saturationKnob",       EditorLayout::saturationKnob,       EditorLayout::saturationKnob },
    { "bitcrusherLinkSwitch", EditorLayout::bitcrusherLinkSwitch, EditorLayout::bitcrusherLinkSwitch },
    { "preFilterSwitch",      EditorLayout::preFilterSwitch,      EditorLayout::preFilterSwitch },
    { "postFilterSwitch",     EditorLayout::postFilterSwitch,     EditorLayout::postFilterSwitch },
    { "jitterKnob",           EditorLayout::jitterKnob (false),   EditorLayout::jitterKnob (true) },
    { "resamplerLinkSwitch",  EditorLayout::resamplerLinkSwitch,  EditorLayout::resamplerLinkSwitch },
    { "sampleRateKnob",       EditorLayout::sampleRateKnob,       EditorLayout::sampleRateKnob },
    { "rateDepthLinkSwitch",  EditorLayout::rateDepthLinkSwitch,  EditorLayout::rateDepthLinkSwitch },
    { "presetNameButton",     EditorLayout::presetNamePlate,      EditorLayout::presetNamePlate },
    { "undoButton",           EditorLayout::undoButton,           EditorLayout::undoButton },
    { "redoButton",           EditorLayout::redoButton,           EditorLayout::redoButton },
    { "slotButton",           EditorLayout::slotButton,           EditorLayout::slotButton },
    { "copySlotButton",       EditorLayout::copySlotButton,       EditorLayout::copySlotButton },
    { "zoomButton",           EditorLayout::zoomButton,           EditorLayout::zoomButton },
};

// A plain fixture for the tests that run only at the default display scale.
class EditorWindow : public EditorFixture
{
};

// The test parameter is the display scale that is forced while the editor opens.
class EditorPlacement : public EditorFixture, public ::testing::WithParamInterface<float>
{
};
} // namespace

TEST_P (EditorPlacement, EveryChildSitsWhereTheLayoutPutsIt)
{
    const auto displayScale = GetParam();
    // The override must be in place before openEditor, so that the window is built under this
    // density; it lasts until the end of the test body.
    ScopedDisplayScaleOverride density (displayScale);
    openEditor();

    // The window size comes from the layout constants alone and does not depend on the scale.
    EXPECT_EQ (ed().getWidth(), EditorLayout::width);
    EXPECT_EQ (ed().getHeight(), EditorLayout::height);
    EXPECT_FALSE (ed().isResizable());

    for (const auto& c : placements)
    {
        SCOPED_TRACE (c.componentID);
        // The test is strict: 1.0 uses atScale1, while 1.25 and 2.0 both use aboveScale1.
        const auto& expected = displayScale > 1.0f ? c.aboveScale1 : c.atScale1;
        // The layout area is rounded with toInt and compared with the child's integer bounds, so a
        // half-pixel drift in the layout would show up here.
        EXPECT_EQ (child<juce::Component> (c.componentID).getBounds(), expected.toInt());
    }

    // The browser is not a child until it opens, but it waits at its place.
    EXPECT_EQ (ed().getPresetController().getView().getBounds(), EditorLayout::presetBrowser.toInt());
}

// 1.0 covers the atScale1 column; 1.25 and 2.0 cover the aboveScale1 column from a fractional and
// an integer scale.
INSTANTIATE_TEST_SUITE_P (DisplayScales, EditorPlacement, ::testing::Values (1.0f, 1.25f, 2.0f));

TEST_F (EditorWindow, ChildrenStackInCreationOrderWithReadoutAndMetersOnTop)
{
    openEditor();

    // getChildren lists children from back to front, so the last two entries, the read-out and the
    // meters, are painted over everything created before them.
    const juce::StringArray expected { "waveDisplay", "inputKnob", "outputKnob", "mixKnob", "powerSwitch",
                                       "bitDepthKnob", "saturationKnob", "sampleRateKnob", "jitterKnob",
                                       "preFilterSwitch", "postFilterSwitch", "resamplerLinkSwitch",
                                       "bitcrusherLinkSwitch", "rateDepthLinkSwitch", "presetNameButton",
                                       "undoButton", "redoButton", "slotButton", "copySlotButton",
                                       "zoomButton", "valueReadout", "levelMeters" };
    juce::StringArray actual;

    for (auto* c : ed().getCanvas().getChildren())
        actual.add (c->getComponentID());

    EXPECT_EQ (actual, expected);

    // The read-out never takes a click from the knob under it.
    bool self = true, children = true;
    // Both flags start as true, so a false result proves the call wrote them.
    child<juce::Component> ("valueReadout").getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}

TEST_F (EditorWindow, EachControlIsBoundToItsParameterInCreationOrder)
{
    openEditor();

    const char* const controlIDs[] { "inputKnob", "outputKnob", "mixKnob", "powerSwitch", "bitDepthKnob",
                                     "saturationKnob", "sampleRateKnob", "jitterKnob", "preFilterSwitch",
                                     "postFilterSwitch", "resamplerLinkSwitch", "bitcrusherLinkSwitch",
                                     "rateDepthLinkSwitch" };

    // controlIDs needs one entry for each parameter index, because the loop reads it up to
    // kNumParameters. The position of an ID in the list is the parameter index its control must
    // report.
    for (int index = 0; index < kNumParameters; ++index)
    {
        SCOPED_TRACE (controlIDs[index]);
        EXPECT_EQ (child<EComponent> (controlIDs[index]).getParameterIndex(), index);
    }

    // Only the yellow knobs carry their cap on the raised pivot.
    for (const auto* id : { "saturationKnob", "jitterKnob" })
        EXPECT_TRUE (child<OVImageKnob> (id).hasRaisedPivot()) << id;

    // The other five knobs keep their cap on the plain pivot.
    for (const auto* id : { "inputKnob", "outputKnob", "mixKnob", "bitDepthKnob", "sampleRateKnob" })
        EXPECT_FALSE (child<OVImageKnob> (id).hasRaisedPivot()) << id;
}

// A pure geometry check on the layout constants; no editor is opened.
TEST (EditorLayoutPlaces, TheButtonsBesideTheNamePlateOverlapNothing)
{
    using namespace EditorLayout;
    const Area buttons[] { undoButton, redoButton, slotButton, copySlotButton };

    // Everything else at the top of the window, painted or a child, and the window itself.
    const Area others[] { title, presetNamePlate, levelMeters, zoomButton, resamplerAndCrusherPanels, masterPanel,
                          preFilterSwitch, waveDisplay, inputKnob, outputKnob };
    // The whole window as a float rectangle, with its origin at 0, 0.
    const juce::Rectangle<float> canvas { 0.0f, 0.0f, (float) width, (float) height };

    for (const auto& button : buttons)
    {
        SCOPED_TRACE (button.toFloat().toString());
        // Each button must lie entirely inside the window.
        EXPECT_TRUE (canvas.contains (button.toFloat()));

        for (const auto& other : others)
            EXPECT_FALSE (button.toFloat().intersects (other.toFloat())) << other.toFloat().toString();

        for (const auto& another : buttons)
            EXPECT_TRUE (&another == &button || ! button.toFloat().intersects (another.toFloat()));
    }
}
