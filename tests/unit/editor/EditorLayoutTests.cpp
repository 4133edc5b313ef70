#include "viewcommon/EditorDisplayScale.h"
#include "support/EditorTestSupport.h"

using namespace testing_support;

namespace
{
struct PlacementCase
{
    const char* componentID;
    juce::Rectangle<int> atScale1, aboveScale1;
};

// Every child of the 700 x 300 window. Only the mix and jitter knobs move (one pixel up)
// on high-density displays.
const PlacementCase placements[] = {
    { "levelMeters",          { 504,  11, 184,  22 }, { 504,  11, 184,  22 } },
    { "inputKnob",            { 479,  93,  93,  93 }, { 479,  93,  93,  93 } },
    { "outputKnob",           { 584,  93,  93,  93 }, { 584,  93,  93,  93 } },
    { "mixKnob",              { 479, 192,  93,  93 }, { 479, 191,  93,  93 } },
    { "powerSwitch",          { 608, 207,  44,  44 }, { 608, 207,  44,  44 } },
    { "waveDisplay",          { 242,  55, 198, 120 }, { 242,  55, 198, 120 } },
    { "bitDepthKnob",         { 243, 188,  93,  93 }, { 243, 188,  93,  93 } },
    { "saturationKnob",       { 348, 191,  93,  93 }, { 348, 191,  93,  93 } },
    { "bitcrusherLinkSwitch", { 336, 216,  25,  15 }, { 336, 216,  25,  15 } },
    { "preFilterSwitch",      {  51,  56, 140,  54 }, {  51,  56, 140,  54 } },
    { "postFilterSwitch",     {  51, 126, 140,  54 }, {  51, 126, 140,  54 } },
    { "jitterKnob",           {  22, 191,  93,  93 }, {  22, 190,  93,  93 } },
    { "resamplerLinkSwitch",  { 101, 216,  25,  15 }, { 101, 216,  25,  15 } },
    { "sampleRateKnob",       { 127, 188,  93,  93 }, { 127, 188,  93,  93 } },
    { "rateDepthLinkSwitch",  { 218, 216,  25,  15 }, { 218, 216,  25,  15 } },
    { "zoomButton",           {  18,  51,  18,  18 }, {  18,  51,  18,  18 } },
};

class EditorWindow : public EditorFixture
{
};

class EditorLayout : public EditorFixture, public ::testing::WithParamInterface<float>
{
};
} // namespace

TEST_P (EditorLayout, EveryChildSitsWhereTheWindowTablePutsIt)
{
    const auto displayScale = GetParam();
    ScopedDisplayScaleOverride density (displayScale);
    openEditor();

    EXPECT_EQ (ed().getWidth(), 700);
    EXPECT_EQ (ed().getHeight(), 300);
    EXPECT_FALSE (ed().isResizable());

    for (const auto& c : placements)
    {
        SCOPED_TRACE (c.componentID);
        const auto& expected = displayScale > 1.0f ? c.aboveScale1 : c.atScale1;
        EXPECT_EQ (child<juce::Component> (c.componentID).getBounds(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P (DisplayScales, EditorLayout, ::testing::Values (1.0f, 1.25f, 2.0f));

TEST_F (EditorWindow, ChildrenStackInCreationOrderWithReadoutAndMetersOnTop)
{
    openEditor();

    const juce::StringArray expected { "waveDisplay", "inputKnob", "outputKnob", "mixKnob", "powerSwitch",
                                       "bitDepthKnob", "saturationKnob", "sampleRateKnob", "jitterKnob",
                                       "preFilterSwitch", "postFilterSwitch", "resamplerLinkSwitch",
                                       "bitcrusherLinkSwitch", "rateDepthLinkSwitch", "presetNameButton",
                                       "zoomButton", "valueReadout", "levelMeters" };
    juce::StringArray actual;

    for (auto* c : ed().getCanvas().getChildren())
        actual.add (c->getComponentID());

    EXPECT_EQ (actual, expected);

    // The read-out never takes a click from the knob under it.
    bool self = true, children = true;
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

    for (int index = 0; index < kNumParameters; ++index)
    {
        SCOPED_TRACE (controlIDs[index]);
        EXPECT_EQ (child<EComponent> (controlIDs[index]).getParameterIndex(), index);
    }

    // Only the yellow knobs carry their cap on the raised pivot.
    for (const auto* id : { "saturationKnob", "jitterKnob" })
        EXPECT_TRUE (child<OVImageKnob> (id).hasRaisedPivot()) << id;

    for (const auto* id : { "inputKnob", "outputKnob", "mixKnob", "bitDepthKnob", "sampleRateKnob" })
        EXPECT_FALSE (child<OVImageKnob> (id).hasRaisedPivot()) << id;
}
