#include "WindowManagerAtoms.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>

namespace testing_support
{
bool internWindowManagerAtoms()
{
    static const bool interned = []
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return false;

        // Loaded at run time as the framework loads it, so the tests need no link flags; never
        // unloaded, so a leak check still sees the caches libX11 keeps in its own globals.
        auto* library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (library == nullptr)
            return false;

        const auto openDisplay = reinterpret_cast<Display* (*) (const char*)> (dlsym (library, "XOpenDisplay"));
        const auto closeDisplay = reinterpret_cast<int (*) (Display*)> (dlsym (library, "XCloseDisplay"));
        const auto internAtom = reinterpret_cast<Atom (*) (Display*, const char*, Bool)> (dlsym (library, "XInternAtom"));
        auto* display = openDisplay != nullptr && closeDisplay != nullptr && internAtom != nullptr ? openDisplay (nullptr) : nullptr;

        if (display != nullptr)
        {
            for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                      "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                      "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE_NORMAL" })
                internAtom (display, name, False);

            closeDisplay (display);
        }

        dlclose (library);
        return display != nullptr;
    }();

    return interned;
}

namespace
{
[[maybe_unused]] const bool internedBeforeMain = internWindowManagerAtoms();
} // namespace
} // namespace testing_support
