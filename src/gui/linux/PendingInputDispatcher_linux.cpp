// The framework's own connection to the display and its Xlib.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "PendingInputDispatcher.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace
{
/** Events already in Xlib's queue go to the framework's reader, which takes all there are. */
void dispatchQueuedEvents()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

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
} // namespace

PendingInputDispatcher::PendingInputDispatcher (juce::Component& window)
    : m_frames (&window, dispatchQueuedEvents)
{
}
