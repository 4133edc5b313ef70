#include "HostWindowSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstdlib>
#include <set>

namespace juce
{
// The framework's own step of its Linux message loop; pumping it lets the host's run loop
// serve the plug-in's window while the test waits.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace host_testing
{
namespace
{
/** The few libX11 and XTest calls these tests make, loaded at run time as the framework loads
    libX11, so the tests need no link flags of their own. */
struct X11Library
{
    X11Library()
    {
        if ((handle = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL)) == nullptr)
            return;

        openDisplay = reinterpret_cast<decltype (openDisplay)> (dlsym (handle, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype (closeDisplay)> (dlsym (handle, "XCloseDisplay"));
        defaultRoot = reinterpret_cast<decltype (defaultRoot)> (dlsym (handle, "XDefaultRootWindow"));
        getImage = reinterpret_cast<decltype (getImage)> (dlsym (handle, "XGetImage"));
        internAtom = reinterpret_cast<decltype (internAtom)> (dlsym (handle, "XInternAtom"));
        queryTree = reinterpret_cast<decltype (queryTree)> (dlsym (handle, "XQueryTree"));
        getWindowAttributes = reinterpret_cast<decltype (getWindowAttributes)> (dlsym (handle, "XGetWindowAttributes"));
        freeData = reinterpret_cast<decltype (freeData)> (dlsym (handle, "XFree"));
        sync = reinterpret_cast<decltype (sync)> (dlsym (handle, "XSync"));

        if ((testHandle = dlopen ("libXtst.so.6", RTLD_NOW | RTLD_LOCAL)) != nullptr)
        {
            fakeMotion = reinterpret_cast<decltype (fakeMotion)> (dlsym (testHandle, "XTestFakeMotionEvent"));
            fakeButton = reinterpret_cast<decltype (fakeButton)> (dlsym (testHandle, "XTestFakeButtonEvent"));
        }
    }

    ~X11Library()
    {
        if (testHandle != nullptr)
            dlclose (testHandle);

        if (handle != nullptr)
            dlclose (handle);
    }

    bool isComplete() const
    {
        return openDisplay != nullptr && closeDisplay != nullptr && defaultRoot != nullptr && getImage != nullptr
               && internAtom != nullptr && queryTree != nullptr && getWindowAttributes != nullptr
               && freeData != nullptr && sync != nullptr;
    }

    bool canFakeInput() const { return isComplete() && fakeMotion != nullptr && fakeButton != nullptr; }

    void* handle = nullptr;
    void* testHandle = nullptr;
    Display* (*openDisplay) (const char*) = nullptr;
    int (*closeDisplay) (Display*) = nullptr;
    Window (*defaultRoot) (Display*) = nullptr;
    XImage* (*getImage) (Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int) = nullptr;
    Atom (*internAtom) (Display*, const char*, Bool) = nullptr;
    Status (*queryTree) (Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    Status (*getWindowAttributes) (Display*, Window, XWindowAttributes*) = nullptr;
    int (*freeData) (void*) = nullptr;
    int (*sync) (Display*, Bool) = nullptr;
    int (*fakeMotion) (Display*, int, int, int, unsigned long) = nullptr;
    int (*fakeButton) (Display*, unsigned int, Bool, unsigned long) = nullptr;
};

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

/** A bare X server without a window manager has never seen the window-manager atoms, and
    the framework only looks them up if they exist: a window would then be set up with atom 0
    and die of BadAtom. Creating them once, before the framework opens its own connection,
    gives both the host's and the plug-in's framework real atoms (the server keeps them while
    it runs with -noreset). */
const bool windowManagerAtomsInterned = []
{
    if (std::getenv ("DISPLAY") == nullptr)
        return false;

    DisplayConnection connection;
    if (connection.display == nullptr)
        return false;

    for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                              "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                              "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE_NORMAL" })
        connection.x11.internAtom (connection.display, name, False);

    return true;
}();

std::unique_ptr<juce::AudioPluginInstance> createBuiltPlugin (juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, GRITWELL_VST3_PATH);

    if (found.isEmpty())
    {
        error = "no plug-in found in " GRITWELL_VST3_PATH;
        return nullptr;
    }

    return format.createInstanceFromDescription (*found[0], 48000.0, 512, error);
}

void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (5);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        pumpMessages (50);
    }

    return true;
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

bool clickOnScreen (juce::Point<int> screenPosition)
{
    DisplayConnection connection;
    if (connection.display == nullptr || ! connection.x11.canFakeInput())
        return false;

    // Each step is served before the next, as a hand on a mouse would leave time for.
    auto& x11 = connection.x11;
    const auto step = [&] (auto&& event)
    {
        event();
        x11.sync (connection.display, False);
        pumpMessages (100);
    };

    step ([&] { x11.fakeMotion (connection.display, -1, screenPosition.x, screenPosition.y, CurrentTime); });
    step ([&] { x11.fakeButton (connection.display, Button1, True, CurrentTime); });
    step ([&] { x11.fakeButton (connection.display, Button1, False, CurrentTime); });
    return true;
}

juce::Rectangle<int> innermostWindowSize (void* nativeWindow)
{
    DisplayConnection connection;
    if (connection.display == nullptr || nativeWindow == nullptr)
        return {};

    auto& x11 = connection.x11;
    auto window = (Window) reinterpret_cast<juce::pointer_sized_uint> (nativeWindow);

    // Down the tree, always into the largest child: host window, embedding window, plug-in.
    for (;;)
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int numChildren = 0;

        if (x11.queryTree (connection.display, window, &root, &parent, &children, &numChildren) == 0)
            return {};

        Window largest = 0;
        int largestArea = -1;

        for (unsigned int i = 0; i < numChildren; ++i)
        {
            XWindowAttributes attributes {};

            if (x11.getWindowAttributes (connection.display, children[i], &attributes) != 0
                && attributes.width * attributes.height > largestArea)
            {
                largest = children[i];
                largestArea = attributes.width * attributes.height;
            }
        }

        if (children != nullptr)
            x11.freeData (children);

        if (largest == 0)
            break;

        window = largest;
    }

    XWindowAttributes attributes {};
    if (x11.getWindowAttributes (connection.display, window, &attributes) == 0)
        return {};

    return { attributes.width, attributes.height };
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
} // namespace host_testing
