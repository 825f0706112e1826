#pragma once

#include "Gio.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace Tarvel
{

/** Finds out whether the desktop session's accessibility bus is enabled, that is whether a
    screen reader or another assistive tool wants applications to publish their widgets
    (org.a11y.Bus on the session bus, property org.a11y.Status.IsEnabled), and where that
    bus is. It asks through GDBus, over a session bus connection of its own.

    Everything it asks, connecting included, ends within a few seconds of its making whatever
    the buses do, so a bus that accepts and never answers holds it no longer than that. */
class AccessibilityBusProbe
{
public:
    using Callback = std::function<void (const juce::String& accessibilityBusAddress)>;

    /** Connects to the session bus at the address (blocks, within the probe's bound). */
    explicit AccessibilityBusProbe (const juce::String& sessionBusAddress);

    /** The accessibility bus's address once it has answered too, when accessibility is on;
        empty when it is off, when anything fails or when the time is up (blocks, within the
        probe's bound). */
    juce::String findEnabledBus() const;

    /** Asks from a thread of its own and returns at once; whenEnabled is called later on the
        message thread, and only when the accessibility bus is enabled and answers. Without a
        session bus address nothing is started, and GIO is not loaded. */
    static void start (Callback whenEnabled);

private:
    bool isEnabled() const;
    juce::String accessibilityBusAddress() const;

    const Gio* const m_gio;
    const juce::uint32 m_deadline;
    const Gio::Reference<GDBusConnection> m_session;

    // No leak detector: a probe of a slow bus may still be waiting in its thread when the
    // application ends.
    JUCE_DECLARE_NON_COPYABLE (AccessibilityBusProbe)
};

} // namespace Tarvel
