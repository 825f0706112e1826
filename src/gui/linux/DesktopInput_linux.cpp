// The framework's own connection to the display and its Xlib.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "DesktopInput.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <dlfcn.h>

namespace
{
::Display* frameworkDisplay()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}

/** Events already in Xlib's queue go to the framework's reader, which takes all there are. */
void dispatchQueuedEvents()
{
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

/** XKB's detectable auto-repeat: the server sends the repeats of a held key as presses only.
    The framework has libX11 loaded already; it does not bind this function itself. */
void reportHeldKeysAsRepeats()
{
    auto* display = frameworkDisplay();
    auto* library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);

    if (display == nullptr || library == nullptr)
        return;

    using SetDetectableAutoRepeat = Bool (*) (::Display*, Bool, Bool*);

    if (auto* setDetectable = reinterpret_cast<SetDetectableAutoRepeat> (dlsym (library, "XkbSetDetectableAutoRepeat")))
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        Bool supported = False;
        setDetectable (display, True, &supported);
    }

    dlclose (library);
}
} // namespace

DesktopInput::DesktopInput (juce::Component& window)
    : m_frames (&window, dispatchQueuedEvents)
{
    reportHeldKeysAsRepeats();
}
