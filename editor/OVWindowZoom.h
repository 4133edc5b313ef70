#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class OVGlobalSettings;

/** The window zoom: a small button under the title opens a drop-down list of six levels
    (75 % to 200 %). Picking one stores it in the per-user settings at once and hands it to
    every open window of the plug-in in the process (onScaleChanged), so they all follow; every
    new editor reads the stored level when it opens. The window itself does the scaling.

    This component is the list. It also owns the button and a transparent plate over the
    whole window that closes the list on a click outside it; the button, the plate and the
    list are all shown as children of the editor.

    From the keyboard: Space or Return on the button opens the list on the current row; Up and
    Down move between the rows, Tab goes round them only, Space or Return picks one as a click
    does, and Escape closes without a change; the keyboard then goes back to the button.
    Message thread only. */
class OVWindowZoom final : public juce::Component
{
public:
    static constexpr int numLevels = 6;
    static constexpr std::array<int, numLevels> percentages { 75, 100, 125, 150, 175, 200 };

    /** The row marked when the stored zoom is not one of the six levels. */
    static constexpr int hundredPercentRow = 1;

    /** Transparent, over the whole window while the list is open: a click on it closes. */
    class Plate final : public juce::Component
    {
    public:
        Plate() = default;

        void paint (juce::Graphics&) override;
        void mouseDown (const juce::MouseEvent&) override;

        std::function<void()> onClick;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plate)
    };

    /** One level of the list; selects on release inside, so dragging off cancels. A screen
        reader hears it as a list item named by its label, selected while it is the current
        level. */
    class ListItem final : public juce::Component
    {
    public:
        ListItem();

        void paint (juce::Graphics&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        bool keyPressed (const juce::KeyPress&) override;
        void focusGained (FocusChangeType) override;
        void focusLost (FocusChangeType) override;
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

        /** What a click does: selects this level unless it is the current one. */
        void pick();

        std::function<void (int)> onSelect;
        bool pressed = false;
        bool current = false;
        juce::String label;
        int index = 0;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListItem)
    };

    /** The 18 x 18 button on the editor that opens the list; a screen reader hears a button
        named "Zoom" whose value is the level in force. */
    class ZoomBtn final : public juce::Component
    {
    public:
        ZoomBtn();

        void paint (juce::Graphics&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        bool keyPressed (const juce::KeyPress&) override;
        void focusGained (FocusChangeType) override;
        void focusLost (FocusChangeType) override;
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

        std::function<void()> onClick;
        bool pressed = false;

        /** The level in force as a screen reader reads it ("150%"). */
        juce::String levelText { "100%" };

    private:
        juce::Image pressedIcon, normalIcon;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoomBtn)
    };

    OVWindowZoom();
    ~OVWindowZoom() override;

    /** Wires the button, plate and rows, takes the stored zoom as the current scale, marks its
        row and puts the button on the parent. */
    void init (juce::Component* parent, OVGlobalSettings* settings);

    /** Called with the new scale when a level is picked here or in another open window. */
    std::function<void (float)> onScaleChanged;

    /** The stored zoom as a scale factor; a missing, unreadable or out-of-range value leaves
        the current scale. */
    float readZoomSetting() const;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Escape, from a row with the keyboard: closes without a change. */
    bool keyPressed (const juce::KeyPress&) override;

    ZoomBtn& getZoomButton() noexcept { return zoomButton; }
    const ListItem& getItem (int i) const { return items[(size_t) i]; }
    float getCurrentScale() const noexcept { return currentScale; }
    bool isOpen() const noexcept { return getParentComponent() != nullptr; }

private:
    void open();
    void close();
    void select (int row);
    void markRow (int row);
    void applyScale (float scale);

    /** Every zoom of an open window in this process: a pick reaches them all. */
    static juce::Array<OVWindowZoom*>& openZooms();

    std::array<juce::String, numLevels> labels { "75%", "100%", "125%", "150%", "175%", "200%" };
    Plate plate;
    std::array<ListItem, numLevels> items;
    float currentScale = 1.0f;
    juce::Component* parent = nullptr;
    OVGlobalSettings* settings = nullptr;
    ZoomBtn zoomButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OVWindowZoom)
};
