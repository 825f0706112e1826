/*
 * Finds, reads and drives windows on an X display: xdotool runs search for them and send input,
 * while direct Xlib calls read geometry and pixels and minimise. Each Xlib-based function opens a
 * connection of its own that closes on return, so the only state left between calls is the
 * process-wide X error handler that bounds installs. The ids from findWindows or waitForWindow are
 * what the other functions take, and waiting is done by polling in waitUntil.
 */
#include "Screen.h"
#include "LauncherProcess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace TestScreen
{
namespace
{
struct DisplayCloser { void operator() (Display* d) const { XCloseDisplay (d); } };
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// Null makes Xlib read the DISPLAY variable; the result is null when no connection could be made,
// so callers test it.
DisplayPtr openDisplay() { return DisplayPtr (XOpenDisplay (nullptr)); }

int ignoreErrors (Display*, XErrorEvent*) { return 0; }
} // namespace

juce::Array<WindowId> findWindows (const juce::String& title)
{
    juce::String pattern ("^");
    // xdotool takes the name as a regular expression, so special characters are escaped and the
    // anchors force a whole-title match: "a.b" becomes "^a\.b$".
    for (auto c : title)
        pattern << (juce::String (".*+?()[]{}|^$\\").containsChar (c) ? "\\" : "") << juce::String::charToString (c);
    pattern << "$";
    juce::Array<WindowId> result;

    for (const auto& line : juce::StringArray::fromLines (xdotool ({ "search", "--onlyvisible", "--name", pattern })))
        if (line.trim().isNotEmpty())
            result.add ((WindowId) line.trim().getLargeIntValue());

    return result;
}

WindowId waitForWindow (const juce::String& title, int timeoutMs)
{
    WindowId found = 0;
    waitUntil ([&]
    {
        const auto windows = findWindows (title);
        found = windows.isEmpty() ? 0 : windows.getFirst();
        return found != 0;
    }, timeoutMs);
    return found;
}

bool waitUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    for (;;)
    {
        // Tested before the deadline, so the condition runs at least once even with a timeout of
        // 0.
        if (condition())
            return true;

        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        juce::Thread::sleep (50);
    }
}

juce::Rectangle<int> bounds (WindowId window)
{
    auto display = openDisplay();
    // Xlib's default handler ends the process on an error such as a window that has just closed;
    // with this one the call merely returns failure. It stays installed, which also covers the
    // XGetImage in capture.
    XSetErrorHandler (ignoreErrors);
    XWindowAttributes attributes {};

    if (display == nullptr || ! XGetWindowAttributes (display.get(), window, &attributes))
        return {};

    int x = 0, y = 0;
    ::Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the window's own origin is translated to the root.
    XTranslateCoordinates (display.get(), window, DefaultRootWindow (display.get()), 0, 0, &x, &y, &child);
    return { x, y, attributes.width, attributes.height };
}

juce::Image capture (WindowId window)
{
    const auto area = bounds (window);
    auto display = openDisplay();

    if (display == nullptr || area.isEmpty())
        return {};

    auto* pixels = XGetImage (display.get(), window, 0, 0, (unsigned) area.getWidth(), (unsigned) area.getHeight(),
                              AllPlanes, ZPixmap);
    if (pixels == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    {
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

        // Keeps the low 24 bits and forces full alpha, so 0x1A1A1A compares equal to the opaque
        // colour 0xFF1A1A1A.
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                data.setPixelColour (x, y, juce::Colour ((juce::uint32) (0xFF000000 | (XGetPixel (pixels, x, y) & 0xFFFFFF))));
    }

    XDestroyImage (pixels);
    return image;
}

juce::File saveCapture (const juce::Image& image, const juce::String& name)
{
    // There is nothing to save of a window that never showed (and libpng refuses an empty image).
    if (! image.isValid())
        return {};

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("screenshots").getChildFile (name + ".png");
    file.getParentDirectory().createDirectory();
    // FileOutputStream appends to an existing file, so an older capture of that name must go
    // first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}

void pointAt (WindowId window, int x, int y)
{
    xdotool ({ "mousemove", "--window", juce::String ((juce::int64) window), juce::String (x), juce::String (y) });
}

void click (WindowId window, int x, int y)
{
    pointAt (window, x, y);
    juce::Thread::sleep (100);  // "--sync" would hang when the pointer is already there
    xdotool ({ "click", "1" });
}

void pressKeys (const juce::StringArray& keys)
{
    juce::StringArray arguments ("key", "--delay", "60");
    arguments.addArray (keys);
    xdotool (arguments);
}

void iconify (WindowId window)
{
    auto display = openDisplay();

    if (display == nullptr)
        return;

    const auto wmState = XInternAtom (display.get(), "WM_STATE", False);
    // Format 32 properties are passed as an array of long, even where long has 64 bits: the state,
    // then the icon window.
    long state[] = { IconicState, None };
    XUnmapWindow (display.get(), window);
    XChangeProperty (display.get(), window, wmState, wmState, 32, PropModeReplace, reinterpret_cast<unsigned char*> (state), 2);
    XSync (display.get(), False);
}

juce::String titleOf (WindowId window)
{
    return xdotool ({ "getwindowname", juce::String ((juce::int64) window) }).trim();
}
} // namespace TestScreen
