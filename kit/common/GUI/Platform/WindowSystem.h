#pragma once

#include <optional>
#include <string>

namespace Tarvel
{

/** The one door to the framework's window-system internals: on Linux its X11 objects (the
    window system and its settings daemon reader), its dynamically loaded Xlib and its event
    loop, which the framework keeps out of its public headers. Only the door's
    platform half includes their headers (a build check holds everything else to that); the
    rest of the launcher and the kit ask through these functions. Without a display (before
    the framework has opened one, or with none at all) each answers as the framework would,
    and changes nothing. Message thread, unless a function says otherwise. */
class WindowSystem
{
public:
    //==============================================================================
    // The desktop's settings

    /** An integer the settings daemon (XSETTINGS) states under the name; none when it states
        none, or a value of another type, or when there is no display yet. */
    static std::optional<int> integerSetting (const char* name);

    /** The name under which the settings daemon states the window scaling factor. */
    static std::string windowScalingFactorSettingName();

    /** The X resources of the framework's display (RESOURCE_MANAGER, as xrdb loads them);
        empty when there are none or there is no display yet. */
    static std::string resources();

    /** Whether the desktop composes windows, so that translucent ones (the framework's
        shadows) blend with what lies beneath them. */
    static bool composesWindows();

    /** The desktop's double-click interval in milliseconds (the settings daemon's
        Net/DoubleClickTime), or the framework's default when it states none. */
    static int doubleClickIntervalMs();

    //==============================================================================
    // Input

    /** Hands events already read from the display (taken in while the window painted) to the
        framework's reader at once, rather than when more data arrives. */
    static void dispatchQueuedEvents();

    /** Asks the display to send a held key's repeats as presses only (XKB's detectable
        auto-repeat): false when there is no display to ask yet. */
    static bool reportHeldKeysAsRepeats();

    //==============================================================================
    // The display connection, before the framework starts and beside it

    /** Loads the framework's Xlib, as the framework will. */
    static void loadDisplayLibrary();

    /** Whether a display at the address opens (it is closed again) through the framework's
        Xlib, once loaded. Any thread; it may wait for the network. */
    static bool canOpenDisplay (const char* address);

    /** From now on a lost display connection calls handler, which must not return. */
    static void whenDisplayLost (void (*handler)());

private:
    WindowSystem() = delete;
};

} // namespace Tarvel
