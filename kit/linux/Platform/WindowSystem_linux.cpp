// The framework's own X11 objects, its Xlib and its event loop: the one file that includes
// their headers or uses XWindowSystem and X11Symbols (cmake/CheckPortableIncludes.cmake).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "Platform/WindowSystem.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <dlfcn.h>

namespace Tarvel
{

namespace
{
::Display* frameworkDisplay()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}

void (*displayLost)() = nullptr;

int callDisplayLost (::Display*)
{
    displayLost();
    return 0;
}
} // namespace

//==============================================================================
std::optional<int> WindowSystem::integerSetting (const char* name)
{
    if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
        if (auto* settings = windowSystem->getXSettings())
            if (const auto setting = settings->getSetting (name); setting.type == juce::XWindowSystemUtilities::XSetting::Type::integer)
                return setting.integerValue;

    return std::nullopt;
}

std::string WindowSystem::windowScalingFactorSettingName()
{
    return juce::XWindowSystem::getWindowScalingFactorSettingName().toStdString();
}

std::string WindowSystem::resources()
{
    auto* display = frameworkDisplay();

    if (display == nullptr)
        return {};

    // Xlib's own function: the framework does not bind it, and the launcher links Xlib for it.
    const auto* text = XResourceManagerString (display);
    return text != nullptr ? std::string (text) : std::string();
}

bool WindowSystem::composesWindows()
{
    // On X11 the framework makes its own choice of shadows, which the launcher keeps.
    return true;
}

int WindowSystem::doubleClickIntervalMs()
{
    // GNOME's, Xfce's and KDE's settings daemons publish it under this name.
    if (const auto interval = integerSetting ("Net/DoubleClickTime"); interval && *interval > 0)
        return *interval;

    return juce::MouseEvent::getDoubleClickTimeout();
}

//==============================================================================
void WindowSystem::dispatchQueuedEvents()
{
    // Events already in Xlib's queue go to the framework's reader, which takes all there are.
    auto* display = frameworkDisplay();

    if (display == nullptr)
        return;

    auto* xlib = juce::X11Symbols::getInstance();
    int queued = 0;
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        queued = xlib->xEventsQueued (display, QueuedAlready);
    }

    if (queued > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (xlib->xConnectionNumber (display));
}

bool WindowSystem::reportHeldKeysAsRepeats()
{
    // The framework has libX11 loaded already; it does not bind this function itself.
    auto* display = frameworkDisplay();
    auto* library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);

    if (display == nullptr || library == nullptr)
    {
        if (library != nullptr)
            dlclose (library);

        return false;
    }

    using SetDetectableAutoRepeat = Bool (*) (::Display*, Bool, Bool*);

    if (auto* setDetectable = reinterpret_cast<SetDetectableAutoRepeat> (dlsym (library, "XkbSetDetectableAutoRepeat")))
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        Bool supported = False;
        setDetectable (display, True, &supported);
    }

    dlclose (library);
    return true;
}

//==============================================================================
void WindowSystem::loadDisplayLibrary()
{
    juce::X11Symbols::getInstance()->loadAllSymbols();
}

bool WindowSystem::canOpenDisplay (const char* address)
{
    auto& xlib = *juce::X11Symbols::getInstance();

    if (auto* display = xlib.xOpenDisplay (address))
    {
        xlib.xCloseDisplay (display);
        return true;
    }

    return false;
}

void WindowSystem::whenDisplayLost (void (*handler)())
{
    displayLost = handler;
    juce::X11Symbols::getInstance()->xSetIOErrorHandler (callDisplayLost);
}

} // namespace Tarvel
