// The editor of the built VST3, opened by a host in a real window on an X display (run the
// host tests under Xvfb). The screen is captured to a PNG in the working directory for a
// person to look at.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <set>

namespace
{
using testing_support::pumpMessages;

/** The few libX11 calls this test makes, loaded at run time as the framework loads it, so
    the test needs no link flags of its own. */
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
        internAtom = reinterpret_cast<decltype (internAtom)> (dlsym (handle, "XInternAtom"));
    }

    ~X11Library()
    {
        if (handle != nullptr)
            dlclose (handle);
    }

    bool isComplete() const
    {
        return openDisplay != nullptr && closeDisplay != nullptr && defaultRoot != nullptr
               && getImage != nullptr && internAtom != nullptr;
    }

    void* handle = nullptr;
    Display* (*openDisplay) (const char*) = nullptr;
    int (*closeDisplay) (Display*) = nullptr;
    Window (*defaultRoot) (Display*) = nullptr;
    XImage* (*getImage) (Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int) = nullptr;
    Atom (*internAtom) (Display*, const char*, Bool) = nullptr;
};

/** A bare X server without a window manager has never seen the window-manager atoms, and
    the framework only looks them up if they exist: a window would then be set up with atom 0
    and die of BadAtom. Creating them once, before the framework opens its own connection,
    gives both the host's and the plug-in's framework real atoms (the server keeps them while
    it runs with -noreset). */
const bool windowManagerAtomsInterned = []
{
    if (std::getenv ("DISPLAY") == nullptr)
        return false;

    X11Library x11;
    if (! x11.isComplete())
        return false;

    auto* display = x11.openDisplay (nullptr);
    if (display == nullptr)
        return false;

    for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                              "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                              "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE_NORMAL" })
        x11.internAtom (display, name, False);

    x11.closeDisplay (display);
    return true;
}();

/** Reads an area of the X screen into an image. */
juce::Image captureScreenArea (juce::Rectangle<int> area)
{
    X11Library x11;
    if (! x11.isComplete())
        return {};

    auto* display = x11.openDisplay (nullptr);
    if (display == nullptr)
        return {};

    juce::Image result;

    if (auto* shot = x11.getImage (display, x11.defaultRoot (display), area.getX(), area.getY(),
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

    x11.closeDisplay (display);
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
} // namespace

TEST (VST3HostEditor, OpensInAHostWindowAt700By300AndCloses)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display: run under xvfb-run";

    ASSERT_TRUE (windowManagerAtomsInterned);

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, GRITWELL_VST3_PATH);
    ASSERT_FALSE (found.isEmpty()) << "no plug-in found in " << GRITWELL_VST3_PATH;

    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], 48000.0, 512, error);
    ASSERT_NE (instance, nullptr) << error;
    ASSERT_TRUE (instance->hasEditor());

    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        juce::DocumentWindow window ("Gritwell", juce::Colours::black, 0, true);
        window.setUsingNativeTitleBar (false);
        window.setTitleBarHeight (0);
        window.setContentNonOwned (editor.get(), true);
        window.setTopLeftPosition (40, 40);
        window.setVisible (true);
        window.toFront (false);

        pumpMessages (500);

        ASSERT_TRUE (window.isOnDesktop());
        EXPECT_EQ (editor->getWidth(), 700);
        EXPECT_EQ (editor->getHeight(), 300);
        EXPECT_EQ (instance->getActiveEditor(), editor.get());

        // The plug-in draws its window itself: once it has, the captured area is the artwork,
        // not an empty host window of one colour. A loaded machine may take a while.
        juce::Image shot;
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            shot = captureScreenArea (editor->getScreenBounds());
            if (shot.isValid() && countColours (shot) > 500)
                break;

            pumpMessages (250);
        }

        ASSERT_TRUE (shot.isValid());

        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("gritwell-editor-in-host.png");
        file.deleteFile();
        {
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (shot, out);
        }
        std::cout << "window captured to " << file.getFullPathName() << std::endl;

        EXPECT_GT (countColours (shot), 500);

        window.clearContentComponent();
        window.setVisible (false);
        editor.reset();
    }

    EXPECT_EQ (instance->getActiveEditor(), nullptr);
    pumpMessages (200);
}
