#pragma once

#include "editor/EComponent.h"
#include "editor/GritwellAudioProcessorEditor.h"
#include "plugin/GritwellAudioProcessor.h"
#include "support/ProcessorFixture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace testing_support
{
/** A mouse event at position (component coordinates) as the framework would deliver it. */
juce::MouseEvent mouseAt (juce::Component& target,
                          juce::Point<float> position,
                          juce::ModifierKeys mods = {},
                          int numberOfClicks = 1);

/** Press at from, drag to each point in turn, release at the last: the handlers the
    framework would call, in its order. */
void pressDragRelease (juce::Component& target,
                       juce::Point<float> from,
                       const std::vector<juce::Point<float>>& path,
                       juce::ModifierKeys mods = {});

/** One click (press and release) at a point. */
void click (juce::Component& target, juce::Point<float> at);

/** What a component's own paint draws over transparency, at its size. */
juce::Image paintOf (juce::Component& component);

/** How many pixels of two equal-sized images differ. */
int countDifferingPixels (const juce::Image& a, const juce::Image& b);

/** The strongest alpha of any pixel inside an area of an image. */
int strongestAlpha (const juce::Image& image, juce::Rectangle<int> area);

/** The component with an ID anywhere inside parent (its canvas included), null when none. */
juce::Component* findInside (juce::Component& parent, const juce::String& componentID);

/** The editor's child with a component ID, cast to its class; fails the test when missing. */
template <typename ComponentType>
ComponentType& childOf (juce::Component& parent, const juce::String& componentID)
{
    auto* found = dynamic_cast<ComponentType*> (findInside (parent, componentID));

    if (found == nullptr)
    {
        ADD_FAILURE() << "no child " << componentID;
        throw std::runtime_error ("missing child");
    }

    return *found;
}

/** What a control reported through its callback, as text ("value 4 0.5", "begin 4"), with
    settable default and display values. */
class RecordingCallback final : public OVUICallback
{
public:
    void controlValueChanged (EComponent*, int index, float value) override;
    void controlEntered (EComponent*, int index) override;
    void controlExited (EComponent*, int index) override;
    void controlPressed (EComponent*, int index, juce::Point<float> centre) override;
    void controlReleased (EComponent*, int index) override;
    void controlStepped (EComponent*, int index) override;
    float getDefaultValue (int) override { return defaultValue; }
    float getDisplayValue (int) override { return displayValue; }
    juce::String getValueText (int index, float value) override { return "text " + juce::String (index) + " " + juce::String (value); }
    float getValueForText (int, const juce::String& text) override { return text.getFloatValue(); }
    void beginGesture (EComponent*, int index) override;
    void endGesture (EComponent*, int index) override;

    std::vector<juce::String> events;
    float lastValue = -1.0f;
    juce::Point<float> lastCentre;
    float defaultValue = 0.5f;
    float displayValue = 0.0f;
};

/** What the host hears from the parameters: value changes and gesture edges, in order, as
    text ("gesture 4 begin", "value 4", "gesture 4 end"). */
class HostSpy final : public juce::AudioProcessorParameter::Listener
{
public:
    explicit HostSpy (GritwellAudioProcessor&);
    ~HostSpy() override;

    void parameterValueChanged (int index, float) override;
    void parameterGestureChanged (int index, bool starting) override;

    std::vector<juce::String> events;

private:
    GritwellAudioProcessor& processor;
};

/** A processor with its editor, made and torn down per test, no display needed. */
class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture();
    ~EditorFixture() override;

    void openEditor();
    void tick (int count = 1);

    GritwellAudioProcessorEditor& ed() { return *editor; }

    template <typename ComponentType>
    ComponentType& child (const juce::String& componentID)
    {
        return childOf<ComponentType> (*editor, componentID);
    }

    juce::AudioProcessorParameter& parameter (int index) { return *processor.getParameters()[index]; }

    /** Host automation: sets a value the way a host does, without notifying back. */
    void automate (int index, float value) { parameter (index).setValue (value); }

    /** A state load as a host recall does it, with the change message delivered. */
    void loadHostState (std::initializer_list<std::pair<int, float>> values);

    juce::ScopedJuceInitialiser_GUI framework;
    GritwellAudioProcessor processor { testing_support::isolatedRoots() };
    std::unique_ptr<GritwellAudioProcessorEditor> editor;
};
} // namespace testing_support
