/*
 * Drives editor tests without a display: builds mouse events and calls a component's handlers
 * directly, paints a component into an image and compares images, and records what controls tell
 * their callback and what parameters tell listeners. EditorFixture owns a processor on the shared
 * isolated roots and an editor made on demand; tick runs the editor's timer by hand, and
 * loadHostState passes a second processor's state in the way a host recall does.
 */
#include "EditorTestSupport.h"
#include "ProcessorFixture.h"

namespace testing_support
{
juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods, int numberOfClicks)
{
    const auto now = juce::Time::getCurrentTime();
    // Target is both event and originating component, and the press position equals position, so
    // handlers see a press that began where this event is.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             mods,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &target,
             &target,
             now,
             position,
             now,
             numberOfClicks,
             false };
}

void pressDragRelease (juce::Component& target, juce::Point<float> from, const std::vector<juce::Point<float>>& path, juce::ModifierKeys mods)
{
    // The left button is held through the press and every drag; the release carries the plain
    // mods, as the button is then up.
    const auto pressed = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
    target.mouseDown (mouseAt (target, from, pressed));

    for (const auto& p : path)
        target.mouseDrag (mouseAt (target, p, pressed));

    // An empty path releases where it pressed, which is what click relies on.
    target.mouseUp (mouseAt (target, path.empty() ? from : path.back(), mods));
}

void click (juce::Component& target, juce::Point<float> at)
{
    pressDragRelease (target, at, {});
}

juce::Image paintOf (juce::Component& component)
{
    // Cleared to transparent, and only paint is called, so children are not in the image.
    juce::Image canvas (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (canvas);
    component.paint (g);
    return canvas;
}

int countDifferingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;

    // Walks only a's dimensions, so any part of b beyond them is not compared.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}

int strongestAlpha (const juce::Image& image, juce::Rectangle<int> area)
{
    int strongest = 0;

    // An empty area leaves 0; one fully opaque pixel inside gives 255.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            strongest = juce::jmax (strongest, (int) image.getPixelAt (x, y).getAlpha());

    return strongest;
}

//==============================================================================
void RecordingCallback::controlValueChanged (EComponent*, int index, float value)
{
    // lastValue keeps only the latest value, while events keeps every report in order.
    lastValue = value;
    events.push_back ("value " + juce::String (index) + " " + juce::String (value));
}

void RecordingCallback::controlEntered (EComponent*, int index) { events.push_back ("enter " + juce::String (index)); }
void RecordingCallback::controlExited (EComponent*, int index) { events.push_back ("exit " + juce::String (index)); }

void RecordingCallback::controlPressed (EComponent*, int index, juce::Point<float> centre)
{
    lastCentre = centre;
    events.push_back ("press " + juce::String (index));
}

void RecordingCallback::controlReleased (EComponent*, int index) { events.push_back ("release " + juce::String (index)); }
void RecordingCallback::controlStepped (EComponent*, int index) { events.push_back ("step " + juce::String (index)); }
void RecordingCallback::beginGesture (EComponent*, int index) { events.push_back ("begin " + juce::String (index)); }
void RecordingCallback::endGesture (EComponent*, int index) { events.push_back ("end " + juce::String (index)); }

//==============================================================================
HostSpy::HostSpy (GritwellAudioProcessor& p) : processor (p)
{
    // Listens on every parameter, so the spy must be destroyed before the processor it refers to.
    for (auto* parameter : processor.getParameters())
        parameter->addListener (this);
}

HostSpy::~HostSpy()
{
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (this);
}

void HostSpy::parameterValueChanged (int index, float)
{
    // Only the index is recorded, not the new value.
    events.push_back ("value " + juce::String (index));
}

void HostSpy::parameterGestureChanged (int index, bool starting)
{
    events.push_back ("gesture " + juce::String (index) + (starting ? " begin" : " end"));
}

//==============================================================================
EditorFixture::EditorFixture() = default;

EditorFixture::~EditorFixture()
{
    // Reset in the destructor body, so the editor goes before any member, including the processor
    // it was built on.
    editor.reset();
}

void EditorFixture::openEditor()
{
    editor = std::make_unique<GritwellAudioProcessorEditor> (processor);
}

void EditorFixture::tick (int count)
{
    // Calls the timer callback directly, so count ticks run now without a running timer or message
    // loop.
    for (int i = 0; i < count; ++i)
        editor->timerCallback();
}

void EditorFixture::loadHostState (std::initializer_list<std::pair<int, float>> values)
{
    // A separate processor produces the state through getStateInformation, as a host would have
    // stored it.
    GritwellAudioProcessor source { testing_support::isolatedRoots() };
    setValues (source, makeValues (values));

    juce::MemoryBlock state;
    source.getStateInformation (state);
    // Messages are dispatched here because nothing else in this fixture runs a message loop.
    processor.setStateInformation (state.getData(), (int) state.getSize());
    processor.dispatchPendingMessages();
}
juce::Component* findInside (juce::Component& parent, const juce::String& componentID)
{
    // A direct child wins; otherwise children are searched depth-first in order and the first
    // match returns.
    if (auto* direct = parent.findChildWithID (componentID))
        return direct;

    for (auto* child : parent.getChildren())
        if (auto* found = findInside (*child, componentID))
            return found;

    return nullptr;
}
} // namespace testing_support
