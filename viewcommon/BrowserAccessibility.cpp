/*
 * Gives browser and zoom buttons and list rows their keyboard and screen-reader behaviour. Space
 * and Return count as a press, and Up and Down move the focus between sibling rows through
 * FocusMark. The accessibility handler exposes a press action, plus a read-only value and a
 * selection state when their callbacks are given.
 */
#include "viewcommon/BrowserAccessibility.h"

#include "viewcommon/FocusMark.h"

namespace
{
class ReadOnlyText final : public juce::AccessibilityTextValueInterface
{
public:
    explicit ReadOnlyText (std::function<juce::String()> t) : text (std::move (t)) {}

    bool isReadOnly() const override { return true; }
    juce::String getCurrentValueAsString() const override { return text(); }
    void setValueAsString (const juce::String&) override {}

private:
    std::function<juce::String()> text;
};

// An empty callback gives no value interface at all, so the handler reports no value rather than
// an empty one.
juce::AccessibilityHandler::Interfaces valueInterfaceOf (std::function<juce::String()> valueText)
{
    if (valueText == nullptr)
        return {};

    return { std::make_unique<ReadOnlyText> (std::move (valueText)) };
}
} // namespace

bool isPressKey (const juce::KeyPress& key)
{
    return key.isKeyCode (juce::KeyPress::spaceKey) || key.isKeyCode (juce::KeyPress::returnKey);
}

bool focusNeighbourRow (juce::Component& row, const juce::KeyPress& key)
{
    // Up gives -1, Down gives +1, and any other key gives 0, which returns false so the caller can
    // pass the key on.
    const auto offset = key.isKeyCode (juce::KeyPress::upKey) ? -1 : key.isKeyCode (juce::KeyPress::downKey) ? 1 : 0;

    if (offset == 0)
        return false;

    // The neighbour is found by child index. For the first row, Up asks for index -1,
    // getChildComponent returns null, and the focus stays put.
    if (auto* list = row.getParentComponent())
        if (auto* neighbour = list->getChildComponent (list->getIndexOfChildComponent (&row) + offset))
            FocusMark::moveTo (*neighbour);

    // Up and Down count as handled even at the ends or without a parent, so the key is always
    // consumed.
    return true;
}

PressableAccessibilityHandler::PressableAccessibilityHandler (juce::Component& target, juce::AccessibilityRole targetRole,
                                                              std::function<void()> press,
                                                              std::function<juce::String()> valueText,
                                                              std::function<bool()> selected)
    : AccessibilityHandler (target, targetRole,
                            juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, std::move (press)),
                            valueInterfaceOf (std::move (valueText))),
      isSelected (std::move (selected))
{
}

juce::AccessibleState PressableAccessibilityHandler::getCurrentState() const
{
    auto state = AccessibilityHandler::getCurrentState();

    if (isSelected == nullptr)
        return state;

    // Only handlers built with a selection callback are selectable, and the selected flag is
    // re-read from that callback on every state query.
    state = state.withSelectable();
    return isSelected() ? state.withSelected() : state;
}
