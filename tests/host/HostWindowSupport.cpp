#include "HostWindowSupport.h"

#include "viewcommon/FocusMark.h"

// Before the X11 headers, whose None macro the test framework's headers cannot take.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <set>

namespace host_testing
{
namespace
{
/** The few libX11 (and test-extension) calls these tests make, loaded at run time as the
    framework loads its own, so the tests need no link flags. */
struct X11Library
{
    X11Library()
    {
        // Never unloaded: libX11 keeps its caches (locale, resource database) for the life of
        // the process in its own globals, which a leak check can only see while it is loaded.
        if ((handle = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) == nullptr)
            return;

        openDisplay = reinterpret_cast<decltype (openDisplay)> (dlsym (handle, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype (closeDisplay)> (dlsym (handle, "XCloseDisplay"));
        defaultRoot = reinterpret_cast<decltype (defaultRoot)> (dlsym (handle, "XDefaultRootWindow"));
        getImage = reinterpret_cast<decltype (getImage)> (dlsym (handle, "XGetImage"));
        stringToKeysym = reinterpret_cast<decltype (stringToKeysym)> (dlsym (handle, "XStringToKeysym"));
        keysymToKeycode = reinterpret_cast<decltype (keysymToKeycode)> (dlsym (handle, "XKeysymToKeycode"));
        flush = reinterpret_cast<decltype (flush)> (dlsym (handle, "XFlush"));
        queryTree = reinterpret_cast<decltype (queryTree)> (dlsym (handle, "XQueryTree"));
        getWindowAttributes = reinterpret_cast<decltype (getWindowAttributes)> (dlsym (handle, "XGetWindowAttributes"));
        freeData = reinterpret_cast<decltype (freeData)> (dlsym (handle, "XFree"));
        getWindowProperty = reinterpret_cast<decltype (getWindowProperty)> (dlsym (handle, "XGetWindowProperty"));
        selectInput = reinterpret_cast<decltype (selectInput)> (dlsym (handle, "XSelectInput"));
        pending = reinterpret_cast<decltype (pending)> (dlsym (handle, "XPending"));
        nextEvent = reinterpret_cast<decltype (nextEvent)> (dlsym (handle, "XNextEvent"));
        lookupKeysym = reinterpret_cast<decltype (lookupKeysym)> (dlsym (handle, "XLookupKeysym"));
        keysymToString = reinterpret_cast<decltype (keysymToString)> (dlsym (handle, "XKeysymToString"));
        sync = reinterpret_cast<decltype (sync)> (dlsym (handle, "XSync"));
        queryPointer = reinterpret_cast<decltype (queryPointer)> (dlsym (handle, "XQueryPointer"));
        setErrorHandler = reinterpret_cast<decltype (setErrorHandler)> (dlsym (handle, "XSetErrorHandler"));
    }

    ~X11Library()
    {
        if (handle != nullptr)
            dlclose (handle);
    }

    bool isComplete() const
    {
        return openDisplay != nullptr && closeDisplay != nullptr && defaultRoot != nullptr && getImage != nullptr
               && stringToKeysym != nullptr && keysymToKeycode != nullptr && flush != nullptr
               && queryTree != nullptr && getWindowAttributes != nullptr && freeData != nullptr
               && getWindowProperty != nullptr && selectInput != nullptr && pending != nullptr && nextEvent != nullptr
               && lookupKeysym != nullptr && keysymToString != nullptr && sync != nullptr && queryPointer != nullptr
               && setErrorHandler != nullptr;
    }

    void* handle = nullptr;
    Display* (*openDisplay) (const char*) = nullptr;
    int (*closeDisplay) (Display*) = nullptr;
    Window (*defaultRoot) (Display*) = nullptr;
    XImage* (*getImage) (Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int) = nullptr;
    KeySym (*stringToKeysym) (const char*) = nullptr;
    KeyCode (*keysymToKeycode) (Display*, KeySym) = nullptr;
    int (*flush) (Display*) = nullptr;
    Status (*queryTree) (Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    Status (*getWindowAttributes) (Display*, Window, XWindowAttributes*) = nullptr;
    int (*freeData) (void*) = nullptr;
    int (*getWindowProperty) (Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                              unsigned long*, unsigned char**) = nullptr;
    int (*selectInput) (Display*, Window, long) = nullptr;
    int (*pending) (Display*) = nullptr;
    int (*nextEvent) (Display*, XEvent*) = nullptr;
    KeySym (*lookupKeysym) (XKeyEvent*, int) = nullptr;
    char* (*keysymToString) (KeySym) = nullptr;
    int (*sync) (Display*, Bool) = nullptr;
    Bool (*queryPointer) (Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned int*) = nullptr;
    XErrorHandler (*setErrorHandler) (XErrorHandler) = nullptr;
};

/** While it lives, an X error (a window another program closed between listing and reading it)
    is no failure: the reading just finds nothing. Without it Xlib ends the process. */
class ScopedIgnoredXErrors
{
public:
    ScopedIgnoredXErrors (X11Library& x, Display* d)
        : x11 (x), display (d), previous (x11.setErrorHandler ([] (Display*, XErrorEvent*) { return 0; }))
    {
    }

    ~ScopedIgnoredXErrors()
    {
        // The errors of the calls made meanwhile arrive before the handler goes back.
        x11.sync (display, False);
        x11.setErrorHandler (previous);
    }

private:
    X11Library& x11;
    Display* display;
    XErrorHandler previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedIgnoredXErrors)
};

/** Down the tree from a window, always into the largest child: host window, embedding
    window, plug-in. 0 when the tree cannot be read. */
Window innermostWindow (X11Library& x11, Display* display, Window window)
{
    for (;;)
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int numChildren = 0;

        if (x11.queryTree (display, window, &root, &parent, &children, &numChildren) == 0)
            return 0;

        Window largest = 0;
        int largestArea = -1;

        for (unsigned int i = 0; i < numChildren; ++i)
        {
            XWindowAttributes attributes {};

            if (x11.getWindowAttributes (display, children[i], &attributes) != 0
                && attributes.width * attributes.height > largestArea)
            {
                largest = children[i];
                largestArea = attributes.width * attributes.height;
            }
        }

        if (children != nullptr)
            x11.freeData (children);

        if (largest == 0)
            return window;

        window = largest;
    }
}

/** One connection of our own to the X server, closed when it goes. */
struct DisplayConnection
{
    DisplayConnection() : display (x11.isComplete() ? x11.openDisplay (nullptr) : nullptr) {}

    ~DisplayConnection()
    {
        if (display != nullptr)
            x11.closeDisplay (display);
    }

    X11Library x11;
    Display* display;
};
} // namespace

juce::String vst3BundleUnderTest()
{
    const auto* chosen = std::getenv ("GRITWELL_TEST_VST3_BUNDLE");
    return chosen != nullptr && *chosen != 0 ? juce::String (chosen) : juce::String (GRITWELL_VST3_PATH);
}

std::unique_ptr<juce::PluginDescription> describeBuiltPlugin()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, vst3BundleUnderTest());
    return found.isEmpty() ? nullptr : std::make_unique<juce::PluginDescription> (*found[0]);
}

std::unique_ptr<juce::AudioPluginInstance> createBuiltPlugin (juce::String& error, double sampleRate, int blockSize)
{
    const auto description = describeBuiltPlugin();

    if (description == nullptr)
    {
        error = "no plug-in found in " + vst3BundleUnderTest();
        return nullptr;
    }

    return juce::VST3PluginFormat().createInstanceFromDescription (*description, sampleRate, blockSize, error);
}

std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate, int blockSize)
{
    juce::String error;
    auto instance = createBuiltPlugin (error, sampleRate, blockSize);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

juce::Image captureScreenArea (juce::Rectangle<int> area)
{
    DisplayConnection connection;
    if (connection.display == nullptr)
        return {};

    auto& x11 = connection.x11;
    const auto root = x11.defaultRoot (connection.display);

    // The server refuses to read outside the screen: a window larger than it is cut.
    XWindowAttributes screen {};
    if (x11.getWindowAttributes (connection.display, root, &screen) == 0)
        return {};

    area = area.getIntersection ({ screen.width, screen.height });
    if (area.isEmpty())
        return {};

    juce::Image result;

    if (auto* shot = x11.getImage (connection.display, root, area.getX(), area.getY(),
                                   (unsigned int) area.getWidth(), (unsigned int) area.getHeight(),
                                   AllPlanes, ZPixmap))
    {
        result = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = shot->f.get_pixel (shot, x, y);
                result.setPixelAt (x, y, juce::Colour ((juce::uint8) ((pixel & shot->red_mask) >> 16),
                                                       (juce::uint8) ((pixel & shot->green_mask) >> 8),
                                                       (juce::uint8) (pixel & shot->blue_mask)));
            }

        shot->f.destroy_image (shot);
    }

    return result;
}

int countColours (const juce::Image& image)
{
    std::set<juce::uint32> colours;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            colours.insert (image.getPixelAt (x, y).getARGB());

    return (int) colours.size();
}

void saveForInspection (const juce::Image& image, const juce::String& fileName)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (fileName);
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
    std::cout << "window captured to " << file.getFullPathName() << std::endl;
}

//==============================================================================
struct FakeInput::Library
{
    Library()
    {
        if (! x11.isComplete() || (testHandle = dlopen ("libXtst.so.6", RTLD_NOW | RTLD_LOCAL)) == nullptr)
            return;

        fakeKey = reinterpret_cast<decltype (fakeKey)> (dlsym (testHandle, "XTestFakeKeyEvent"));
        fakeButton = reinterpret_cast<decltype (fakeButton)> (dlsym (testHandle, "XTestFakeButtonEvent"));
        fakeMotion = reinterpret_cast<decltype (fakeMotion)> (dlsym (testHandle, "XTestFakeMotionEvent"));
        display = x11.openDisplay (nullptr);
    }

    ~Library()
    {
        if (display != nullptr)
            x11.closeDisplay (display);

        if (testHandle != nullptr)
            dlclose (testHandle);
    }

    bool isComplete() const
    {
        return display != nullptr && fakeKey != nullptr && fakeButton != nullptr && fakeMotion != nullptr;
    }

    void moveTo (juce::Point<int> at)
    {
        fakeMotion (display, -1, at.x, at.y, CurrentTime);

        // The pointer stops at the screen's edge, as a hand's would.
        XWindowAttributes screen {};
        x11.getWindowAttributes (display, x11.defaultRoot (display), &screen);
        const auto reached = at.withX (juce::jlimit (0, screen.width - 1, at.x)).withY (juce::jlimit (0, screen.height - 1, at.y));

        pumpUntil ([&] { return pointerPosition() == reached; });
        settle();
    }

    void button (unsigned int number, bool down)
    {
        fakeButton (display, number, down ? True : False, CurrentTime);
        settle();
    }

    void key (KeySym symbol, bool down)
    {
        fakeKey (display, x11.keysymToKeycode (display, symbol), down ? True : False, CurrentTime);
        settle();
    }

    /** Where the X server has the pointer; (-1, -1) when it cannot say. */
    juce::Point<int> pointerPosition()
    {
        Window root = 0, child = 0;
        int x = -1, y = -1, windowX = 0, windowY = 0;
        unsigned int mask = 0;

        if (x11.queryPointer (display, x11.defaultRoot (display), &root, &child, &x, &y, &windowX, &windowY, &mask) == False)
            return { -1, -1 };

        return { x, y };
    }

    /** Returns once the windows of this process have handled the input sent so far, and the X
        server what they asked in turn (taking the keyboard focus on a click, say), as a hand
        leaves a window time to follow before its next move. A window of another process (the
        standalone program) takes its events in the order they were made all the same. */
    void settle()
    {
        // Each round trip ends one pass of the server over its clients: after the first the
        // events are made, after the second they have been written out to the windows'
        // connections, where the message loop sees them.
        x11.sync (display, False);
        x11.sync (display, False);
        pumpUntilIdle();
        x11.sync (display, False);
        x11.sync (display, False);
    }

    /** A new press of the left button where the last one was, within the double-click time,
        would make a double click of two single ones: this waits until that time is over. */
    void waitOutDoubleClick (juce::Point<int> at)
    {
        constexpr int tolerance = 8; // the framework's, in pixels, for a mouse
        const auto withinReach = std::abs (at.x - lastPress.x) < tolerance && std::abs (at.y - lastPress.y) < tolerance;
        const auto over = lastPressTime + (juce::uint32) juce::MouseEvent::getDoubleClickTimeout() + 100u;

        if (hasPressed && withinReach)
            pumpUntil ([&] { return juce::Time::getMillisecondCounter() >= over; });
    }

    void pressLeftButton (juce::Point<int> at)
    {
        waitOutDoubleClick (at);
        button (1, true);
        hasPressed = true;
        lastPress = at;
        lastPressTime = juce::Time::getMillisecondCounter();
    }

    X11Library x11;
    void* testHandle = nullptr;
    Display* display = nullptr;
    int (*fakeKey) (Display*, unsigned int, Bool, unsigned long) = nullptr;
    int (*fakeButton) (Display*, unsigned int, Bool, unsigned long) = nullptr;
    int (*fakeMotion) (Display*, int, int, int, unsigned long) = nullptr;

    bool hasPressed = false;
    juce::Point<int> lastPress;
    juce::uint32 lastPressTime = 0;
};

FakeInput::FakeInput() : library (std::make_unique<Library>()) {}
FakeInput::~FakeInput() = default;

bool FakeInput::isAvailable() const
{
    return library->isComplete();
}

void FakeInput::click (juce::Point<int> at)
{
    library->moveTo (at);
    library->pressLeftButton (at);
    library->button (1, false);
}

void FakeInput::drag (juce::Point<int> from, juce::Point<int> to)
{
    library->moveTo (from);
    library->pressLeftButton (from);

    // In steps, as a hand moves, so the window sees a drag and not a jump.
    constexpr int steps = 10;

    for (int i = 1; i <= steps; ++i)
        library->moveTo (from + (to - from) * i / steps);

    library->button (1, false);
}

void FakeInput::turnWheel (juce::Point<int> at, int notches)
{
    library->moveTo (at);

    // X gives each wheel notch as a press and release of button 4 (up) or 5 (down). A quick
    // turn: the notches arrive together, and the window takes them in order.
    const auto button = notches < 0 ? 4u : 5u;

    for (int i = 0; i < std::abs (notches); ++i)
    {
        library->fakeButton (library->display, button, True, CurrentTime);
        library->fakeButton (library->display, button, False, CurrentTime);
    }

    library->settle();
}

void FakeInput::pressKey (const char* keySymbolName, bool withControl, bool withShift)
{
    const auto symbol = library->x11.stringToKeysym (keySymbolName);
    const auto control = library->x11.stringToKeysym ("Control_L");
    const auto shift = library->x11.stringToKeysym ("Shift_L");

    if (withControl)
        library->key (control, true);

    if (withShift)
        library->key (shift, true);

    library->key (symbol, true);
    library->key (symbol, false);

    if (withShift)
        library->key (shift, false);

    if (withControl)
        library->key (control, false);
}

void FakeInput::type (const juce::String& text)
{
    // A capital is its key with Shift held, as a user types it.
    for (auto c : text)
        pressKey (c == ' ' ? "space" : juce::String::charToString (juce::CharacterFunctions::toLowerCase (c)).toRawUTF8(),
                  false, juce::CharacterFunctions::isUpperCase (c));
}

void PluginWindowTest::SetUp()
{
    RealInputTest::SetUp();

    if (! isReady())
        return;

    instance = loadBuiltPlugin();
    ASSERT_NE (instance, nullptr) << "no plug-in in " << vst3BundleUnderTest();

    window = std::make_unique<HostWindow> (*instance);
    ASSERT_TRUE (window->isReady());
}

bool isNearColour (juce::Colour pixel, juce::Colour colour, int tolerance)
{
    return std::abs (pixel.getRed() - colour.getRed()) < tolerance && std::abs (pixel.getGreen() - colour.getGreen()) < tolerance
           && std::abs (pixel.getBlue() - colour.getBlue()) < tolerance;
}

int pixelsNearColour (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (isNearColour (image.getPixelAt (x, y), colour))
                ++count;

    return count;
}

bool namePlateShowsMark (juce::Rectangle<int> plateOnScreen, bool expected, const juce::String& fileName)
{
    juce::Image shot;
    const auto found = pumpUntil ([&]
                                  {
                                      shot = captureScreenArea (plateOnScreen);
                                      return (pixelsNearColour (shot, shot.getBounds(), FocusMark::colour) >= 12) == expected;
                                  });
    saveForInspection (shot, fileName);
    return found;
}

juce::AudioProcessorParameter* hostParameterNamed (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* p : instance.getParameters())
        if (p->getName (100) == name)
            return p;

    return nullptr;
}

bool clickOnScreen (juce::Point<int> screenPosition)
{
    FakeInput input;

    if (! input.isAvailable())
        return false;

    input.click (screenPosition);
    return true;
}

juce::Rectangle<int> innermostWindowSize (void* nativeWindow)
{
    DisplayConnection connection;
    if (connection.display == nullptr || nativeWindow == nullptr)
        return {};

    auto& x11 = connection.x11;
    const ScopedIgnoredXErrors ignored (x11, connection.display);
    const auto window = innermostWindow (x11, connection.display, (Window) reinterpret_cast<juce::pointer_sized_uint> (nativeWindow));

    XWindowAttributes attributes {};
    if (window == 0 || x11.getWindowAttributes (connection.display, window, &attributes) == 0)
        return {};

    return { attributes.width, attributes.height };
}

//==============================================================================
struct HostKeyRecorder::Listener
{
    DisplayConnection connection;
};

HostKeyRecorder::HostKeyRecorder (void* hostNativeWindow) : listener (std::make_unique<Listener>())
{
    auto* display = listener->connection.display;

    if (display == nullptr || hostNativeWindow == nullptr)
        return;

    auto& x11 = listener->connection.x11;
    const ScopedIgnoredXErrors ignored (x11, display);
    const auto plugin = innermostWindow (x11, display, (Window) reinterpret_cast<juce::pointer_sized_uint> (hostNativeWindow));
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int numChildren = 0;

    if (plugin == 0 || x11.queryTree (display, plugin, &root, &parent, &children, &numChildren) == 0)
        return;

    if (children != nullptr)
        x11.freeData (children);

    // As a host's toolkit listens on its windows; any number of clients may listen for keys.
    x11.selectInput (display, parent, KeyPressMask);
    x11.flush (display);
    listening = true;
}

HostKeyRecorder::~HostKeyRecorder() = default;

juce::StringArray HostKeyRecorder::takeKeys()
{
    juce::StringArray keys;
    auto* display = listener->connection.display;

    if (! listening)
        return keys;

    auto& x11 = listener->connection.x11;

    while (x11.pending (display) > 0)
    {
        XEvent event {};
        x11.nextEvent (display, &event);

        if (event.type == KeyPress)
            if (const auto* name = x11.keysymToString (x11.lookupKeysym (&event.xkey, 0)))
                keys.add (name);
    }

    return keys;
}

juce::Rectangle<int> findTopLevelWindow (const juce::String& name)
{
    DisplayConnection connection;
    if (connection.display == nullptr)
        return {};

    auto& x11 = connection.x11;
    const ScopedIgnoredXErrors ignored (x11, connection.display);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int numChildren = 0;

    if (x11.queryTree (connection.display, x11.defaultRoot (connection.display), &root, &parent, &children, &numChildren) == 0)
        return {};

    juce::Rectangle<int> found;

    // Without a window manager the top-level windows are the root's children, placed in screen
    // coordinates.
    for (unsigned int i = 0; i < numChildren && found.isEmpty(); ++i)
    {
        // The title as the framework writes it (WM_NAME, in UTF-8, which XFetchName refuses).
        Atom type = 0;
        int format = 0;
        unsigned long length = 0, remaining = 0;
        unsigned char* title = nullptr;
        XWindowAttributes attributes {};

        if (x11.getWindowProperty (connection.display, children[i], XA_WM_NAME, 0, 256, False, AnyPropertyType,
                                   &type, &format, &length, &remaining, &title) == Success && title != nullptr)
        {
            if (format == 8 && name == juce::String::fromUTF8 ((const char*) title, (int) length)
                && x11.getWindowAttributes (connection.display, children[i], &attributes) != 0
                && attributes.map_state == IsViewable)
                found = { attributes.x, attributes.y, attributes.width, attributes.height };

            x11.freeData (title);
        }
    }

    if (children != nullptr)
        x11.freeData (children);

    return found;
}

bool waitUntilHostWindowsClosed()
{
    return pumpUntil ([] { return findTopLevelWindow ("Gritwell").isEmpty(); }) && pumpUntilIdle();
}

//==============================================================================
ScopedTemporaryHome::ScopedTemporaryHome()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getChildFile ("GritwellHostHome-" + juce::Uuid().toString())),
      previousHome (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
{
    folder.createDirectory();
    setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
}

ScopedTemporaryHome::~ScopedTemporaryHome()
{
    if (previousHome.isNotEmpty())
        setenv ("HOME", previousHome.toRawUTF8(), 1);
    else
        unsetenv ("HOME");

    folder.deleteRecursively();
}

//==============================================================================
HostedEditor::HostedEditor (juce::AudioPluginInstance& instance, juce::Point<int> topLeft)
    : editor (instance.createEditorIfNeeded())
{
    if (editor == nullptr)
        return;

    window.setUsingNativeTitleBar (false);
    window.setTitleBarHeight (0);
    window.setContentNonOwned (editor.get(), true);
    window.setTopLeftPosition (topLeft);
    window.setVisible (true);
    window.toFront (false);
}

HostedEditor::~HostedEditor()
{
    window.clearContentComponent();
    window.setVisible (false);
    editor.reset();
}

juce::Rectangle<int> HostedEditor::getPluginWindowSize() const
{
    auto* peer = window.getPeer();
    return peer != nullptr ? innermostWindowSize (peer->getNativeHandle()) : juce::Rectangle<int>();
}

//==============================================================================
HostWindow::HostWindow (juce::AudioPluginInstance& instance)
{
    editor.reset (instance.createEditorIfNeeded());

    if (editor == nullptr)
        return;

    window = std::make_unique<juce::DocumentWindow> ("Gritwell", juce::Colours::black, 0, true);
    window->setUsingNativeTitleBar (false);
    window->setTitleBarHeight (0);
    window->setContentNonOwned (editor.get(), true);
    window->setTopLeftPosition (40, 40);
    window->setVisible (true);
    window->toFront (false);

    // The plug-in draws its window itself: once it has, the captured area is the artwork,
    // not an empty host window of one colour. A loaded machine may take a while.
    ready = pumpUntil ([this]
                       {
                           const auto shot = captureScreenArea (editor->getScreenBounds());
                           return shot.isValid() && countColours (shot) > 500;
                       });
}

HostWindow::~HostWindow()
{
    if (window != nullptr)
    {
        window->clearContentComponent();
        window->setVisible (false);
    }

    editor.reset();
    window.reset();
    waitUntilHostWindowsClosed();
}
void RealInputTest::SetUp()
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display: run under xvfb-run";

    ASSERT_TRUE (internWindowManagerAtoms());

    if (! input.isAvailable())
        GTEST_SKIP() << "needs the X test extension (libxtst6) to click and type";
}

} // namespace host_testing
