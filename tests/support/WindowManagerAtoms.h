#pragma once

namespace testing_support
{
/** A bare X server without a window manager has never seen the window-manager atoms, and the
    framework only looks them up if they exist: a window would then be set up with atom 0 and
    die of BadAtom. This creates them (once, and already before main, so before the framework
    opens its own connection; the server keeps them while it runs with -noreset).
    False without a usable display. */
bool internWindowManagerAtoms();
} // namespace testing_support
