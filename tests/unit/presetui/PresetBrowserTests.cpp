// The preset browser in the plug-in window, over a small temporary preset bank (see
// BrowserFixture for its presets).

#include "support/BrowserTestSupport.h"

#include "viewcommon/BrowserFonts.h"
#include "viewcommon/EditorDisplayScale.h"

#include <cmath>
#include <functional>

using namespace testing_support;
using namespace preset_testing;

namespace
{
using BrowserTest = BrowserFixture;

// Shorthand for the pixel checks below; x and y are in the painted image's own pixels, so
// component bounds must be mapped into them first.
juce::Colour pixel (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y); }

/** The mean colour of an image's opaque pixels (a button's key, its text a small part). */
juce::Colour meanOpaqueColour (const juce::Image& image)
{
    // The sums are doubles, so the mean stays fractional until the final cast to uint8 truncates
    // it; n counts only the pixels that are added.
    double r = 0.0, g = 0.0, b = 0.0;
    int n = 0;

    // Fully transparent pixels are skipped, so the mean covers only what the button image actually
    // draws: its key, with the text as a small part.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getAlpha() > 0)
            {
                // Over the dialogue's own grey, as it is seen.
                const auto seen = juce::Colour (0xff333333).overlaidWith (c);
                // Each channel is taken after compositing over the grey, so a half-transparent red
                // edge counts as the darker red the user sees, not as pure red.
                r += seen.getRed(); g += seen.getGreen(); b += seen.getBlue();
                ++n;
            }

    // An image with no opaque pixel at all returns a default Colour instead of dividing by zero;
    // otherwise the cast truncates, so a mean of 51.9 becomes 51.
    return n == 0 ? juce::Colour() : juce::Colour ((juce::uint8) (r / n), (juce::uint8) (g / n), (juce::uint8) (b / n));
}

/** The contrast ratio of two colours by their relative luminance (1 to 21). */
double contrastRatio (juce::Colour a, juce::Colour b)
{
    // Relative luminance is a weighted sum of the three linearised channels, from 0 for black to 1
    // for white; green weighs most and blue least.
    const auto luminance = [] (juce::Colour c)
    {
        const auto linear = [] (juce::uint8 v)
        {
            const auto s = v / 255.0;
            // Values at or below 0.03928 (the first 10 of 255 steps) are scaled linearly and the
            // rest follow the 2.4 power curve, so 0 maps to 0.0 and 255 maps to 1.0.
            return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
    };

    const auto la = luminance (a), lb = luminance (b);
    // The lighter colour always goes on top, so argument order does not matter; white against
    // black gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}
} // namespace

//==============================================================================
TEST_F (BrowserTest, LayoutAt370By310)
{
    // Each rectangle is relative to its parent: the view sits at x 165 in the editor, and the
    // panel's buttons are measured from the panel's own origin.
    auto& v = view();
    EXPECT_EQ (v.revealButton.getBounds(), juce::Rectangle<int> (220, 10, 250, 30));
    EXPECT_EQ (v.getBounds(), juce::Rectangle<int> (165, -5, 370, 310));

    // Expected bounds of every fixed part. The save-as form and the confirmation share one area,
    // and Save and Overwrite share one place because only one of them is shown at a time.
    const std::pair<juce::Component*, juce::Rectangle<int>> placements[] {
        { &v.panel,                    { 23, 20, 325, 24 } },
        { &v.panel.saveButton,         { 0, 0, 53, 24 } },
        { &v.panel.saveAsButton,       { 61, 0, 72, 24 } },
        { &v.panel.loadButton,         { 189, 0, 60, 24 } },
        { &v.panel.exportButton,       { 257, 0, 68, 24 } },
        { &v.categoryScroller,         { 19, 71, 143, 219 } },
        { &v.presetScroller,           { 171, 71, 176, 219 } },
        { &v.categoryList,             { 0, 0, 131, 214 } },     // 4 rows: the visible height - 5
        { &v.presetList,               { 0, 0, 164, 214 } },
        { &v.saveAs,                   { 13, 13, 344, 284 } },
        { &v.saveAs.nameInput,         { 72, 132, 200, 24 } },   // (72, 132.4) rounded
        { &v.saveAs.saveButton,        { 216, 161, 56, 24 } },
        { &v.saveAs.overwriteButton,   { 216, 161, 56, 24 } },
        { &v.saveAs.cancelButton,      { 160, 161, 48, 24 } },
        { &v.dialogue,                 { 13, 13, 344, 284 } },
        { &v.dialogue.confirmButton,   { 239, 168, 48, 24 } },
        { &v.dialogue.cancelButton,    { 181, 168, 48, 24 } },
        { &v.dialogue.titleLabel,      { 52, 92, 240, 20 } },
        { &v.dialogue.messageLabel,    { 52, 127, 240, 15 } },
    };

    // Every mismatch is reported with the component's name and its expected rectangle, so one run
    // lists all misplaced parts instead of stopping at the first.
    for (const auto& [component, expected] : placements)
        EXPECT_EQ (component->getBounds(), expected) << component->getName() << " at " << expected.toString();

    // Rows are 24 px high and as wide as the list; a delete button takes the last 20 px and
    // draws its 18 x 18 image centred.
    view().selectCategory (2);
    // The lists are rebuilt by the selectCategory call above; category 2 is used because it holds
    // two deletable presets, so row 1 exists and has a delete button.
    const auto& rows = v.presetList.getItems();
    ASSERT_EQ (rows.size(), 2);
    EXPECT_EQ (rows[1]->getBounds(), juce::Rectangle<int> (0, 24, 164, 24));
    // The button starts at x 144, which is the row width 164 minus the button's 20 px.
    EXPECT_EQ (rows[1]->deleteButton.getBounds(), juce::Rectangle<int> (144, 0, 20, 24));
    // An 18 px image centred in a 20 x 24 button starts at ((20 - 18) / 2, (24 - 18) / 2) = (1,
    // 3).
    EXPECT_EQ (rows[1]->deleteButton.getImageArea(), juce::Rectangle<float> (1.0f, 3.0f, 18.0f, 18.0f));

    // The header bar spans x 12 to 358.
    const auto painted = paintOf (v);
    // Columns 12 and 357 are the first and last columns in the bar's colour, so the bar is 346 px
    // wide; the two checks just outside it prove that it ends there.
    EXPECT_EQ (pixel (painted, 12, 30), juce::Colour (0xff141414));
    EXPECT_EQ (pixel (painted, 357, 30), juce::Colour (0xff141414));
    EXPECT_NE (pixel (painted, 11, 30), juce::Colour (0xff141414));
    EXPECT_NE (pixel (painted, 358, 30), juce::Colour (0xff141414));
}

// The list is sized by its scroller, never by its own contents alone: the visible height is a
// floor, and the rows raise it.
TEST (BrowserLists, AListIsAtLeastTheVisibleHeightAndGrowsWithItsRows)
{
    juce::ScopedJuceInitialiser_GUI framework;
    // The list gets no delegate here, because this test only checks its layout.
    PMList list (nullptr, 1);
    PMScrollableList scroller;
    scroller.setList (&list);
    // The list comes out 12 px narrower than this 176 px scroller (164 px) in both cases below.
    scroller.setBounds (0, 0, 176, 219);

    // Three 24 px rows (72 px) fall below the 214 px floor, so the height stays 214; twenty rows
    // need 20 x 24 = 480, which is above it.
    for (const auto& [rows, height] : { std::pair<int, int> { 3, 214 }, { 20, 480 } })
    {
        list.clearItems();
        for (int i = 0; i < rows; ++i)
            list.addItem ("row " + juce::String (i), i, false, false);

        // resized is called directly so that the list is measured again after its items change;
        // without it the second case would still see the first case's bounds.
        scroller.resized();
        EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (0, 0, 164, height)) << rows << " rows";
    }
}

TEST (BrowserLists, AnEmptyListSaysSoReadablyOnTheColumn)
{
    juce::ScopedJuceInitialiser_GUI framework;
    PMList list (nullptr, 1);
    list.setBounds (0, 0, 164, 214);

    // Drawn on the column's grey, "[EMPTY]" must read as text: its strongest pixel stands out
    // from the column as far as small text needs.
    const juce::Colour column (0xff2b2b2b);
    // The image starts cleared to transparent, so every pixel checked below comes from the grey
    // fill or from the list's own drawing.
    juce::Image image (juce::Image::ARGB, list.getWidth(), list.getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (column);
        // Only the list is painted, over the grey, because the scroller or window that would
        // normally provide the column is not built here.
        list.paintEntireComponent (g, false);
    }

    // The scan starts at 1, the ratio of a pixel to itself, and keeps the largest ratio found; one
    // sharp glyph pixel is enough to pass.
    auto strongest = 1.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            strongest = juce::jmax (strongest, contrastRatio (image.getPixelAt (x, y), column));

    // 4.5 is the contrast ratio this test requires of small text.
    EXPECT_GE (strongest, 4.5);
}

TEST_F (BrowserTest, EveryPartDrawsWithFacesParsedOnceAndFreedWithTheLastBrowser)
{
    // Faces are compared by pointer, so the EXPECT_EQ calls below pass only when one loaded
    // typeface object is shared, not two parsed copies of the same font.
    const auto semiBold = view().categoryList.font.getTypefacePtr();
    const auto regular = view().dialogue.font.getTypefacePtr();
    // The later checks compare and dereference these pointers, so the test stops here if either is
    // null.
    ASSERT_TRUE (semiBold != nullptr && regular != nullptr);
    // A category row must exist, because its font is checked below.
    ASSERT_FALSE (view().categoryList.getItems().isEmpty());

    // One face for both lists and their rows, one for the texts, and a caller meanwhile gets
    // the same.
    EXPECT_EQ (view().presetList.font.getTypefacePtr(), semiBold);
    EXPECT_EQ (view().categoryList.getItems().getFirst()->font.getTypefacePtr(), semiBold);
    EXPECT_EQ (BrowserFonts::overpassSemiBold().getTypefacePtr(), semiBold);
    EXPECT_EQ (BrowserFonts::overpassRegular().getTypefacePtr(), regular);
    EXPECT_NE (regular, semiBold);

    // Closed, the browser leaves the faces to no one but this test: nothing keeps them (and
    // their glyphs) to the end of the process.
    closeEditor();
    // After closeEditor, a count of 1 means that only this test's local Ptr holds each face; any
    // font or cache still alive would raise the count.
    EXPECT_EQ (semiBold->getReferenceCount(), 1);
    EXPECT_EQ (regular->getReferenceCount(), 1);
}

TEST_F (BrowserTest, TheDeleteConfirmationShowsDeleteAsTheAlarmingChoice)
{
    // Delete is warm and strongly coloured, like the rows' trash cans; Cancel, the harmless
    // choice, is a neutral grey; neither looks like the form's green Save.
    const auto del = meanOpaqueColour (view().dialogue.confirmButton.normalImage);
    const auto cancel = meanOpaqueColour (view().dialogue.cancelButton.normalImage);
    const auto save = meanOpaqueColour (view().saveAs.saveButton.normalImage);

    // JUCE hue runs from 0 to 1 and wraps, so warm means reds and oranges below 0.12 together with
    // the magenta-reds above 0.9.
    const auto isWarm = [] (juce::Colour c) { return c.getHue() < 0.12f || c.getHue() > 0.9f; };
    EXPECT_TRUE (isWarm (del)) << del.toDisplayString (false);
    // A saturation above 0.3 keeps Delete from passing as a dull brown or grey; the check below
    // keeps Cancel under 0.1, close to neutral.
    EXPECT_GT (del.getSaturation(), 0.3f) << del.toDisplayString (false);
    EXPECT_LT (cancel.getSaturation(), 0.1f) << cancel.toDisplayString (false);
    EXPECT_FALSE (isWarm (save)) << save.toDisplayString (false);
}

TEST_F (BrowserTest, TheListsScrollBarsTakeTheirOwnColoursAndLeaveEveryOtherScrollBarAlone)
{
    // Every other scroll bar in the process draws with the framework's default look-and-feel:
    // mark its scroll-bar colours and build the browser afresh.
    auto& defaults = juce::LookAndFeel::getDefaultLookAndFeel();
    // These three ids are the colours a scroll bar looks up, and they are the ones the browser's
    // lists need to set.
    const int ids[] = { juce::ScrollBar::backgroundColourId, juce::ScrollBar::trackColourId, juce::ScrollBar::thumbColourId };
    std::vector<juce::Colour> saved;

    // The saved values are restored at the end; the default look-and-feel is shared by the whole
    // process, so leaving them magenta would affect every later test.
    for (const auto id : ids)
    {
        saved.push_back (defaults.findColour (id));
        defaults.setColour (id, juce::Colours::magenta);
    }

    // The editor is rebuilt so that the browser's construction happens while the defaults are
    // marked; the existing one was built before they were.
    closeEditor();
    openEditor();

    // If building the browser had set its colours on the shared default look-and-feel, these would
    // no longer be magenta.
    for (const auto id : ids)
        EXPECT_EQ (defaults.findColour (id), juce::Colours::magenta) << "colour " << juce::String::toHexString (id);

    // A list's scroll bar, 10 px wide: a light thumb across it over the first half, a narrow
    // dark rail down the middle of the rest.
    for (auto* scroller : { &view().categoryScroller, &view().presetScroller })
    {
        auto& bar = scroller->getVerticalScrollBar();
        EXPECT_EQ (scroller->getScrollBarThickness(), 10);
        // The thumb covers 50 of 100 units, the first half of this 200 px bar, so y 50 lies on the
        // thumb and y 150 lies on the rail.
        bar.setBounds (0, 0, 10, 200);
        bar.setRangeLimits (0.0, 100.0);
        bar.setCurrentRange (0.0, 50.0);

        const auto painted = paintOf (bar);
        EXPECT_EQ (pixel (painted, 2, 50), juce::Colour (0xffb8b8b8));
        EXPECT_EQ (pixel (painted, 7, 50), juce::Colour (0xffb8b8b8));
        EXPECT_EQ (pixel (painted, 5, 150), juce::Colour (0xff3d3d3d));
        // x 2 at y 150 is beside the narrow rail, and a transparent background leaves that pixel
        // empty.
        EXPECT_EQ (pixel (painted, 2, 150).getAlpha(), 0);
        EXPECT_EQ (bar.findColour (juce::ScrollBar::backgroundColourId), juce::Colour (0x00000000));
    }

    // The checks above are all EXPECTs, which do not end the test, so this restore is reached even
    // when one of them fails.
    for (size_t i = 0; i < saved.size(); ++i)
        defaults.setColour (ids[i], saved[i]);
}

TEST_F (BrowserTest, AClickOnTheFrameShadowClosesAndOneInsideTheEdgeLineDoesNot)
{
    // Hit-testing through getComponentAt finds nothing in a hidden component, so the editor is
    // made visible first.
    ed().setVisible (true);
    // The browser has to be open for its shadow and its view to be the components hit below.
    view().revealClicked();

    // The view's left edge lies at x 165 in the window.
    auto* at5 = ed().getComponentAt (165 + 5, 150);
    auto* at12 = ed().getComponentAt (165 + 12, 150);
    // 5 px inside the view's left edge is still the background, because the view does not take
    // clicks there; 12 px in is the view itself.
    ASSERT_EQ (at5, &view().background);
    ASSERT_EQ (at12, &view());

    // A click inside the view, just within its edge, must not count as a click on the plate.
    click (*at12, { 1.0f, 1.0f });
    EXPECT_EQ (browserState(), "open");
    // The plate closes the browser only on a click that lands on it.
    click (*at5, { 170.0f, 150.0f });
    EXPECT_EQ (browserState(), "closed");
}

//==============================================================================
TEST_F (BrowserTest, StatesOfTheBrowser)
{
    using Step = std::function<void (BrowserTest&)>;
    // (125, 15) is the centre of the 250 x 30 reveal button.
    const Step reveal = [] (BrowserTest& t) { click (t.view().revealButton, { 125.0f, 15.0f }); };
    // The plate is pressed through mouseDown directly; it closes on the press, and no release is
    // sent.
    const Step plate = [] (BrowserTest& t) { t.view().background.mouseDown (mouseAt (t.view().background, { 5.0f, 5.0f })); };
    const Step saveAs = [] (BrowserTest& t) { t.clickButton (t.view().panel.saveAsButton); };
    const Step formCancel = [] (BrowserTest& t) { t.clickButton (t.view().saveAs.cancelButton); };
    const Step formEscape = [] (BrowserTest& t) { t.typeIntoName (juce::KeyPress (juce::KeyPress::escapeKey)); };
    const Step formSave = [] (BrowserTest& t) { t.clickButton (t.view().saveAs.saveButton); };
    // Select category 2 in list 0, then press the trash can of its row 1, Dust.
    const Step trash = [] (BrowserTest& t) { t.clickRow (0, 2); t.clickDeleteButton (1); };
    const Step dialogueCancel = [] (BrowserTest& t) { t.clickButton (t.view().dialogue.cancelButton); };
    const Step dialogueDelete = [] (BrowserTest& t) { t.clickButton (t.view().dialogue.confirmButton); };
    const Step loadCancelled = [] (BrowserTest& t) { t.clickButton (t.view().panel.loadButton); };
    const Step exportCancelled = [] (BrowserTest& t) { t.clickButton (t.view().panel.exportButton); };
    // A category row, then the first preset row in that category; neither may close the browser.
    const Step rowClicks = [] (BrowserTest& t) { t.clickRow (0, 1); t.clickRow (1, 0); };

    // A case names a sequence of steps and the browser state expected after the last step.
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        const char* state;
    };

    const Case cases[] {
        { "closed at first",                               {},                                          "closed" },
        { "the preset-name button opens",                  { reveal },                                  "open" },
        { "a second click changes nothing",                { reveal, reveal },                          "open" },
        { "the plate closes",                              { reveal, plate },                           "closed" },
        { "Save as shows the form",                        { reveal, saveAs },                          "save-as" },
        { "Cancel leaves the form",                        { reveal, saveAs, formCancel },              "open" },
        { "Escape leaves the form",                        { reveal, saveAs, formEscape },              "open" },
        { "Save leaves the form",                          { reveal, saveAs, formSave },                "open" },
        { "the plate closes the form too",                 { reveal, saveAs, plate },                   "closed" },
        { "reopened after that, no form is left",          { reveal, saveAs, plate, reveal },           "open" },
        { "a trash can asks",                              { reveal, trash },                           "confirmation" },
        { "Cancel leaves the confirmation",                { reveal, trash, dialogueCancel },           "open" },
        { "the plate closes the confirmation too",         { reveal, trash, plate },                    "closed" },
        { "Delete leaves the confirmation",                { reveal, trash, dialogueDelete },           "open" },
        { "Load, Export and list clicks stay open",        { reveal, loadCancelled, exportCancelled, rowClicks }, "open" },
    };

    // Each case runs on the same fixture, so files deleted by earlier cases stay deleted.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Closing the browser first gives every case the same starting state, closed, whatever the
        // previous case left open.
        view().backgroundClicked();

        for (const auto& step : c.steps)
            step (*this);

        EXPECT_EQ (browserState(), juce::String (c.state));
    }

    // Only the one Delete deleted anything, and only the preset it asked about.
    EXPECT_TRUE (bankFile ("Tape").existsAsFile());
    EXPECT_FALSE (bankFile ("Dust").existsAsFile());
}

//==============================================================================
TEST_F (BrowserTest, SaveStoresAUserPresetAndIsGreyForAFactoryOne)
{
    view().revealClicked();
    ASSERT_EQ (current().name, "Default");
    // The count is recursive, so a file written into any subfolder would raise it.
    const auto filesBefore = temp.userPresets().findChildFiles (juce::File::findFiles, true).size();

    // The factory preset Default is current, so Save is disabled, and a click on it writes
    // nothing.
    EXPECT_FALSE (view().panel.saveButton.enabled);
    clickButton (view().panel.saveButton);
    EXPECT_EQ (temp.userPresets().findChildFiles (juce::File::findFiles, true).size(), filesBefore);

    // Category 3 is "User Presets", and Keep is its row 0.
    clickRow (0, 3);
    clickRow (1, 0); // Keep
    ASSERT_EQ (current().name, "Keep");
    EXPECT_TRUE (view().panel.saveButton.enabled);

    // The gain is changed so that the saved bytes differ from what Keep held before the click.
    processor->getParameters()[kInputGain]->setValueNotifyingHost (0.9f);
    clickButton (view().panel.saveButton);
    EXPECT_EQ (readAll (bankFile ("Keep")), presentStateFileBytes());
    // The file count is unchanged, so the save replaced Keep in place and created no extra file.
    EXPECT_EQ (temp.userPresets().findChildFiles (juce::File::findFiles, true).size(), filesBefore);
}

TEST_F (BrowserTest, SaveAsSwapsSaveAndOverwriteAsTheNameChanges)
{
    auto& form = view().saveAs;
    view().revealClicked();
    clickRow (0, 3);
    clickRow (1, 0); // Keep, in "User Presets"
    processor->getParameters()[kInputGain]->setValueNotifyingHost (0.9f);
    clickButton (view().panel.saveAsButton);

    // Summarises the form as "name: buttons", for example "Kee: Save", so that each step below is
    // checked in a single comparison.
    const auto buttons = [&form]
    {
        return form.nameInput.getText() + ": " + (form.overwriteButton.isVisible() ? "Overwrite" : "")
               + (form.saveButton.isVisible() ? (form.saveButton.enabled ? "Save" : "grey Save") : "");
    };

    // The form targets the current preset's category, which is 3 here.
    EXPECT_EQ (form.targetCategory, 3);
    EXPECT_EQ (buttons(), "Keep: Overwrite");
    // With only Overwrite shown, Return does nothing; an overwrite needs a click on the button.
    typeIntoName (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (browserState(), "save-as") << "Return never overwrites";

    // The suggested name is selected, so typing replaces it; End keeps it to edit.
    EXPECT_EQ (form.nameInput.getHighlightedText(), "Keep");
    // End moves the caret to the end and drops the selection, so the Backspace that follows
    // removes only the last "p".
    typeIntoName (juce::KeyPress (juce::KeyPress::endKey));
    typeIntoName (juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_EQ (buttons(), "Kee: Save");
    // Two more backspaces leave "K", and Save greys out: one character is not enough for a name.
    typeIntoName (juce::KeyPress (juce::KeyPress::backspaceKey), 2);
    EXPECT_EQ (buttons(), "K: grey Save");
    typeIntoName (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (browserState(), "save-as") << "one character cannot be saved";
    clickButton (form.saveButton);
    EXPECT_EQ (browserState(), "save-as");

    // The key code and the text character are both 'x', so the editor inserts the letter.
    typeIntoName (juce::KeyPress ('x', {}, 'x'));
    EXPECT_EQ (buttons(), "Kx: Save");
    typeIntoName (juce::KeyPress (juce::KeyPress::returnKey));

    EXPECT_EQ (browserState(), "open");
    EXPECT_EQ (readAll (temp.userPresets().getChildFile ("Kx.gritwellpreset")), presentStateFileBytes());
    EXPECT_EQ (current().name, "Kx");
    EXPECT_TRUE (current().valid);
    EXPECT_EQ (view().getSelectedCategory(), 3);
    // The "*" marks the current preset, and "[x]" marks a row with a delete button.
    EXPECT_EQ (presetRows(), juce::StringArray ({ "Keep[x]", "Kx*[x]" }));
    // The state captured for the form is released once the save is done.
    EXPECT_EQ (form.presetData, nullptr);
}

TEST_F (BrowserTest, EscapeDropsThePendingStateAndTheNextSaveAsTakesAFreshOne)
{
    view().revealClicked();
    clickButton (view().panel.saveAsButton);
    // The state to be saved is captured when the form opens, not when Save is clicked.
    EXPECT_NE (view().saveAs.presetData, nullptr);
    typeIntoName (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (view().saveAs.presetData, nullptr);

    // The gain changes after Escape; because the next form captures a fresh state, the saved file
    // matches the present state.
    processor->getParameters()[kInputGain]->setValueNotifyingHost (0.9f);
    clickButton (view().panel.saveAsButton);
    clickButton (view().saveAs.saveButton); // "Default" is new in "User Presets"
    EXPECT_EQ (readAll (temp.userPresets().getChildFile ("Default.gritwellpreset")), presentStateFileBytes());
}

//==============================================================================
TEST_F (BrowserTest, NextAndPreviousCrossCategories)
{
    view().revealClicked();
    clickRow (1, 1); // Warm, the last of "General"
    ASSERT_EQ (current().name, "Warm");

    // Each step checks that the move is allowed, makes it, and then checks the current preset, the
    // category shown, the reveal button's name and the applied gain.
    const auto step = [this] (bool forward, const char* name, int category, float gain)
    {
        SCOPED_TRACE (name);
        EXPECT_TRUE (forward ? view().canGoNext() : view().canGoPrevious());
        forward ? view().nextClicked() : view().previousClicked();
        EXPECT_EQ (current().name, name);
        EXPECT_EQ (view().getSelectedCategory(), category);
        EXPECT_EQ (view().revealButton.preset.name, name);
        EXPECT_FLOAT_EQ (inputGain(), gain);
    };

    // From Warm, the last preset of category 0, Next crosses into category 1 (Punch), then into
    // category 2 (Tape).
    step (true, "Punch", 1, 0.3f);
    step (true, "Tape", 2, 0.4f);
    step (false, "Punch", 1, 0.3f);
    step (false, "Warm", 0, 0.2f);
    step (false, "Default", 0, 0.1f);
    // Default is the first preset of the first category, so nothing comes before it.
    EXPECT_FALSE (view().canGoPrevious());

    clickRow (0, 3);
    clickRow (1, 0); // Keep: the last preset of the last category
    EXPECT_FALSE (view().canGoNext());
}

TEST_F (BrowserTest, ARowClickLoadsOnceAndAFailedLoadChangesNothing)
{
    view().revealClicked();
    // Row 1 of category 0 is Warm, and loading it sets the gain to 0.2.
    clickRow (1, 1);
    EXPECT_FLOAT_EQ (inputGain(), 0.2f);
    EXPECT_EQ (presetRows(), juce::StringArray ({ "Default", "Warm*" }));

    // The marked row does not load again.
    processor->getParameters()[kInputGain]->setValueNotifyingHost (0.9f);
    // A click on the already marked row does not load it again, so the hand-set 0.9 survives.
    clickRow (1, 1);
    EXPECT_FLOAT_EQ (inputGain(), 0.9f);

    // A listed file replaced by a corrupt one: nothing applied, the current preset stays.
    writeBytes (bankFile ("Default"), bytesOf ({ 1, 2, 3, 4, 5 }));
    // The listed Default now holds five bytes, so its load fails and nothing is applied.
    clickRow (1, 0);
    EXPECT_FLOAT_EQ (inputGain(), 0.9f);
    EXPECT_EQ (current().name, "Warm");
    EXPECT_EQ (view().revealButton.preset.name, "Warm");
}

//==============================================================================
TEST_F (BrowserTest, EveryUserPresetCanBeDeletedNoFactoryPresetCan)
{
    const std::pair<int, juce::StringArray> categories[] {
        { 0, { "Default*", "Warm" } },
        { 1, { "Punch" } },
        { 2, { "Tape[x]", "Dust[x]" } },
        { 3, { "Keep[x]" } },
    };

    // The row strings show which presets have delete buttons: user presets in categories 2 and 3
    // have one, factory presets in categories 0 and 1 do not.
    for (const auto& [category, rows] : categories)
    {
        view().selectCategory (category);
        EXPECT_EQ (presetRows(), rows) << "category " << category;
    }

    // Asked directly, the controller refuses a factory preset too.
    controller().deletePreset (0, 1);
    // Warm is a factory preset, so the controller keeps its file even when asked directly.
    EXPECT_TRUE (bankFile ("Warm").existsAsFile());

    // A preset saved straight into "User Presets" goes through the same confirmation.
    view().revealClicked();
    clickRow (0, 3);
    // Keep is row 0 of category 3, and its name becomes the confirmation's message.
    clickDeleteButton (0);
    EXPECT_EQ (view().dialogue.messageLabel.getText(), "Keep");
    clickButton (view().dialogue.confirmButton);
    EXPECT_FALSE (bankFile ("Keep").existsAsFile());
    EXPECT_EQ (presetRows(), juce::StringArray());
}

TEST_F (BrowserTest, DeletingTheCurrentPresetClearsItDeletingAnotherKeepsIt)
{
    view().revealClicked();
    clickRow (0, 2);
    clickRow (1, 0); // Tape becomes current

    // Row 1 is Dust; Tape, the current preset, stays in row 0.
    clickDeleteButton (1); // Dust
    EXPECT_EQ (view().dialogue.titleLabel.getText(), "Delete preset?");
    EXPECT_EQ (view().dialogue.messageLabel.getText(), "Dust");
    clickButton (view().dialogue.confirmButton);

    EXPECT_FALSE (bankFile ("Dust").existsAsFile());
    // Deleting another preset leaves the current one, valid and named as before.
    EXPECT_TRUE (current().valid);
    EXPECT_EQ (current().name, "Tape");

    // Reloaded alone, a sub-folder keeps the whole file names.
    EXPECT_EQ (presetRows(), juce::StringArray ({ "01_Tape*[x]" }));

    // Deleting the current preset leaves its name but marks it not valid, because no file holds it
    // any more.
    clickDeleteButton (0);
    clickButton (view().dialogue.confirmButton);
    EXPECT_FALSE (bankFile ("Tape").existsAsFile());
    EXPECT_FALSE (current().valid);
    EXPECT_EQ (current().name, "Tape");
    EXPECT_EQ (presetRows(), juce::StringArray());
}

// The confirmation names one file. If the lists were rebuilt while it was open, its indexes may
// name another preset now: that one must survive.
TEST_F (BrowserTest, TheConfirmationDeletesOnlyTheFileItNamed)
{
    view().revealClicked();
    clickRow (0, 2);
    clickDeleteButton (1);
    ASSERT_EQ (view().dialogue.messageLabel.getText(), "Dust");

    // Meanwhile a preset appears ahead of it and the folders are scanned again: index 1 is Tape now.
    const auto added = writePreset (temp.userPresets().getChildFile ("01_Mine"), "00_Aaa.gritwellpreset");
    // The "p" message rescans the folders, so category 2 gains Aaa at index 0 and Dust moves to
    // index 2.
    controller().presetMessageReceived ("p");
    ASSERT_EQ (library().getCategories()[2].presets[1].name, "Tape");

    // The dialogue's indexes now point at Tape, but since its file is not the one it named,
    // nothing is deleted.
    clickButton (view().dialogue.confirmButton);

    EXPECT_TRUE (added.existsAsFile());
    EXPECT_TRUE (bankFile ("Tape").existsAsFile());
    EXPECT_TRUE (bankFile ("Dust").existsAsFile());
    EXPECT_EQ (browserState(), "open");
    EXPECT_EQ (presetRows(), juce::StringArray ({ "Aaa[x]", "Tape[x]", "Dust[x]" })) << "the category is shown again";

    // Asked again on the rebuilt list, Delete deletes Dust and nothing else.
    clickDeleteButton (2);
    clickButton (view().dialogue.confirmButton);
    EXPECT_FALSE (bankFile ("Dust").existsAsFile());
    EXPECT_TRUE (bankFile ("Tape").existsAsFile());
    EXPECT_TRUE (added.existsAsFile());
}

//==============================================================================
TEST_F (BrowserTest, TheBrowserFollowsAHostRecallAndAPresetLoad)
{
    view().revealClicked();
    ASSERT_EQ (view().getSelectedCategory(), 0);

    juce::MemoryBlock recalled;
    {
        // A second processor over the same bank produces the host state; it is destroyed at the
        // end of this block, before the recall.
        GritwellAudioProcessor other (temp.roots);
        ASSERT_TRUE (other.getPresetLibrary().selectPresetByName ("Drums", "Punch"));
        // The link parameter set to 1 lets the check below see the linked knob disabled after the
        // recall.
        other.getParameters()[kRateDepthLink]->setValueNotifyingHost (1.0f);
        other.getStateInformation (recalled);
    }

    processor->setStateInformation (recalled.getData(), (int) recalled.getSize());
    // Changes reach the view only when pending messages are dispatched, so each check follows a
    // dispatch.
    processor->dispatchPendingMessages();

    EXPECT_EQ (view().getSelectedCategory(), 1);
    EXPECT_EQ (presetRows(), juce::StringArray ({ "Punch*" }));
    EXPECT_EQ (view().revealButton.preset.name, "Punch");
    EXPECT_TRUE (childOf<OVImageKnob> (ed(), "sampleRateKnob").isDisabled()) << "the linked knobs follow as before";

    // A preset applied by the controller alone (no click in the browser).
    ASSERT_TRUE (controller().loadPreset (0, 1));
    // The controller loads the preset and the library marks it selected; together they stand in
    // for a load made without the browser.
    library().selectPreset (0, 1);
    processor->dispatchPendingMessages();

    EXPECT_EQ (view().getSelectedCategory(), 0);
    EXPECT_EQ (presetRows(), juce::StringArray ({ "Default", "Warm*" }));
    EXPECT_EQ (view().revealButton.preset.name, "Warm");
}

TEST_F (BrowserTest, AReopenedEditorShowsTheCurrentNameDimmedWhenItIsNotAListedPreset)
{
    const auto strongestAlphaOfName = [this]
    {
        auto& button = view().revealButton;
        // The strongest alpha over the whole button tells a fully drawn name (0xff) from a dimmed
        // one.
        return strongestAlpha (paintOf (button), button.getLocalBounds());
    };

    closeEditor();
    openEditor();
    EXPECT_EQ (view().revealButton.preset.name, "Default");
    EXPECT_EQ (strongestAlphaOfName(), 0xff);

    // The file name's dots are dropped from the preset name, so "Found.On.Disk" is shown as
    // "FoundOnDisk".
    chooser.answer = writePreset (temp.base.getChildFile ("elsewhere"), "Found.On.Disk.gritwellpreset", { 0.7f });
    view().revealClicked();
    controller().importPreset();

    closeEditor();
    openEditor();
    EXPECT_EQ (view().revealButton.preset.name, "FoundOnDisk");
    EXPECT_FALSE (view().revealButton.preset.valid);
    // An imported preset is not a listed one, so the reopened editor draws its name dimmed.
    EXPECT_EQ (strongestAlphaOfName(), 0x7d);
    EXPECT_EQ (view().getSelectedCategory(), 0) << "the category of the last listed preset";
    EXPECT_EQ (presetRows(), juce::StringArray ({ "Default", "Warm" })) << "no row is marked";
}

//==============================================================================
TEST (BrowserButtons, AButtonFiresOnlyOnAReleaseInsideWhileEnabled)
{
    juce::ScopedJuceInitialiser_GUI framework;

    struct Counter final : PMSimpleButton::Delegate
    {
        void simpleButtonClicked (PMSimpleButton*) override { ++clicks; }
        int clicks = 0;
    } counter;

    PMSimpleButton button;
    button.delegate = &counter;
    button.setBounds (0, 0, 48, 24);

    // The press starts inside the 48 px wide button but is released at x 60, outside it, so no
    // click fires and the pressed state is cleared.
    pressDragRelease (button, { 10.0f, 10.0f }, { { 60.0f, 10.0f } });
    EXPECT_EQ (counter.clicks, 0) << "released outside";
    EXPECT_FALSE (button.down);

    click (button, { 10.0f, 10.0f });
    EXPECT_EQ (counter.clicks, 1);

    // A disabled button ignores a complete click inside it.
    button.enabled = false;
    click (button, { 10.0f, 10.0f });
    EXPECT_EQ (counter.clicks, 1) << "disabled";

    // Disabled with no disabled image: nothing is drawn at all.
    juce::Image normal (juce::Image::ARGB, 4, 4, true);
    normal.clear (normal.getBounds(), juce::Colours::white);
    // The disabled image is left empty, so the disabled button has nothing to draw.
    button.setImages (normal, normal, {}, { 48.0f, 24.0f });
    // A strongest alpha of 0 means no pixel at all was drawn.
    EXPECT_EQ (strongestAlpha (paintOf (button), button.getLocalBounds()), 0);
}

TEST (BrowserButtons, ARowPressThatScrolledTheListSelectsNothing)
{
    juce::ScopedJuceInitialiser_GUI framework;

    struct Recorder final : PMList::Delegate
    {
        void listItemClicked (int, int key) override { clicked.add (key); }
        void listItemButtonClicked (int, int) override {}
        juce::Array<int> clicked;
    } recorder;

    // A plain parent stands in for the viewport, so the list can be moved by hand below.
    juce::Component viewport;
    PMList list (&recorder, 1);
    viewport.addAndMakeVisible (list);
    list.setBounds (0, 0, 100, 200);
    list.addItem ("a", 0, false, false);
    list.addItem ("b", 1, false, false);
    list.resized();
    // Row 1 lies at y 24 to 48 of the list.
    auto& row = *list.getItems()[1];

    // A press during which the list moved by 2 px counts as a scroll and selects nothing; a 1 px
    // move still counts as a click.
    for (const auto& [shift, selects] : { std::pair<int, bool> { 2, false }, { 1, true } })
    {
        // The press and the release use the same local point, so only the list's shift between
        // them differs from one case to the other.
        row.mouseDown (mouseAt (row, { 10.0f, 10.0f }));
        list.setTopLeftPosition (0, -shift);
        row.mouseUp (mouseAt (row, { 10.0f, 10.0f }));
        // The list is moved back, so each case starts from the same position.
        list.setTopLeftPosition (0, 0);
        EXPECT_EQ (recorder.clicked.contains (1), selects) << "shifted by " << shift;
    }

    // Only the 1 px case selected row 1, and no other row is marked.
    EXPECT_TRUE (row.selected);
    EXPECT_FALSE (list.getItems()[0]->selected);
}

TEST_F (BrowserTest, AHighDensityWindowDrawsTheBrowserFromItsHighDensityArtwork)
{
    closeEditor();
    // The scale override is in force while the editor is built, and it ends at the close of the
    // test.
    ScopedDisplayScaleOverride density (2.0f);
    openEditor();

    // Twice the drawn size: the 2x artwork, not the 1x artwork stretched.
    EXPECT_EQ (view().panel.saveAsButton.normalImage.getWidth(), 144);
    EXPECT_EQ (view().panel.saveButton.disabledImage.getWidth(), 106);
    EXPECT_EQ (view().saveAs.cancelButton.normalImage.getWidth(), 96);
}
