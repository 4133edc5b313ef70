#include "editor/HostKeyForwarder.h"

#if JUCE_LINUX || JUCE_BSD
// The X calls live at the end of this file, after every use of the framework's names: Xlib's
// macros (KeyPress, None, Status) would rewrite them.
namespace x11keys
{
void* openDisplay();
void closeDisplay (void* display);
bool sendToParent (void* display, juce::pointer_sized_uint window, unsigned long keySymbol, bool shift, bool control, bool alt);
} // namespace x11keys

struct HostKeyForwarder::Connection
{
    Connection() : display (x11keys::openDisplay()) {}
    ~Connection() { x11keys::closeDisplay (display); }

    void* display;
};

unsigned long HostKeyForwarder::keySymbolFor (const juce::KeyPress& key) noexcept
{
    // The framework's key codes on X: special keys are the low byte of their key symbol, with
    // this flag for the function and cursor keys; printable ones are their character.
    constexpr int extendedKey = 0x10000000;
    const auto code = key.getKeyCode();

    if ((code & extendedKey) != 0 || (code > 0 && code < 0x20) || code == 0x7f)
        return 0xff00ul | (unsigned long) (code & 0xff);

    if (code >= 0x20 && code <= 0xff)
        return (unsigned long) code;

    return code > 0xff ? 0x01000000ul | (unsigned long) code : 0ul;
}

bool HostKeyForwarder::forward (juce::Component& component, const juce::KeyPress& key)
{
    auto* peer = component.getPeer();
    const auto symbol = keySymbolFor (key);

    if (peer == nullptr || symbol == 0)
        return false;

    if (connection == nullptr)
        connection = std::make_unique<Connection>();

    const auto mods = key.getModifiers();
    return x11keys::sendToParent (connection->display, reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle()),
                                  symbol, mods.isShiftDown(), mods.isCtrlDown(), mods.isAltDown());
}
#else
struct HostKeyForwarder::Connection
{
};

unsigned long HostKeyForwarder::keySymbolFor (const juce::KeyPress&) noexcept { return 0; }
bool HostKeyForwarder::forward (juce::Component&, const juce::KeyPress&) { return false; }
#endif

HostKeyForwarder::HostKeyForwarder() = default;
HostKeyForwarder::~HostKeyForwarder() = default;

#if JUCE_LINUX || JUCE_BSD
 #include <X11/Xlib.h>

void* x11keys::openDisplay()
{
    // Our own connection to the X server: the framework's is private to it.
    return XOpenDisplay (nullptr);
}

void x11keys::closeDisplay (void* display)
{
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
}

bool x11keys::sendToParent (void* opaqueDisplay, juce::pointer_sized_uint window, unsigned long keySymbol,
                            bool shift, bool control, bool alt)
{
    auto* display = static_cast<Display*> (opaqueDisplay);

    if (display == nullptr)
        return false;

    // The host's window is the one the plug-in's window was placed in; a window of our own on
    // the desktop (the standalone) has only the screen above it.
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int numChildren = 0;

    if (XQueryTree (display, (Window) window, &root, &parent, &children, &numChildren) == 0)
        return false;

    if (children != nullptr)
        XFree (children);

    const auto keyCode = XKeysymToKeycode (display, (KeySym) keySymbol);

    if (parent == 0 || parent == root || keyCode == 0)
        return false;

    XKeyEvent event {};
    event.display = display;
    event.window = parent;
    event.root = root;
    event.time = CurrentTime;
    event.same_screen = True;
    event.keycode = keyCode;
    event.state = (shift ? ShiftMask : 0u) | (control ? ControlMask : 0u) | (alt ? Mod1Mask : 0u);

    // Propagated as a real key would be: to the nearest window from the host's up that listens.
    event.type = KeyPress;
    XSendEvent (display, parent, True, KeyPressMask, reinterpret_cast<XEvent*> (&event));
    event.type = KeyRelease;
    XSendEvent (display, parent, True, KeyReleaseMask, reinterpret_cast<XEvent*> (&event));
    XFlush (display);
    return true;
}
#endif
