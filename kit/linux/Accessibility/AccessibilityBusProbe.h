#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace Tarvel
{

/** Finds out whether the desktop session's accessibility bus is enabled, that is whether a
    screen reader or another assistive tool wants applications to publish their widgets
    (org.a11y.Bus on the session bus, property org.a11y.Status.IsEnabled), and where that
    bus is.

    The session bus is asked from a thread of its own, and the question ends within a few
    seconds whatever the bus does, so a bus that accepts and never answers delays nothing.
    Without a session bus address nothing is started at all. */
class AccessibilityBusProbe
{
public:
    using Callback = std::function<void (const juce::String& accessibilityBusAddress)>;

    /** Returns at once; whenEnabled is called later on the message thread, and only when the
        accessibility bus is enabled and answers. */
    static void start (Callback whenEnabled);

private:
    AccessibilityBusProbe() = delete;
};

} // namespace Tarvel
