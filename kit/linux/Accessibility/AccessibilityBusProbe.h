#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace Tarvel
{

/** Finds out whether the desktop session's accessibility bus is enabled, that is whether a
    screen reader or another assistive tool wants applications to publish their widgets
    (org.a11y.Bus on the session bus, property org.a11y.Status.IsEnabled), and where that
    bus is; and hears when that property changes. It asks through GDBus, over a session bus
    connection of its own.

    Each question, connecting included, ends within a few seconds of its asking whatever the
    buses do, so a bus that accepts and never answers holds it no longer than that. */
class AccessibilityBusProbe
{
public:
    using Callback = std::function<void (const juce::String& accessibilityBusAddress)>;

    /** Connects to the session bus at the address and starts listening for changes of the
        enabled state (blocks, within the probe's bound). */
    explicit AccessibilityBusProbe (const juce::String& sessionBusAddress);
    ~AccessibilityBusProbe();

    /** The accessibility bus's address once it has answered too, when accessibility is on;
        empty when it is off, when anything fails or when the time is up (blocks, within the
        probe's bound). */
    juce::String findEnabledBus() const;

    /** Waits until the enabled state may have changed since the last call, up to timeoutMs
        (for good when negative). False when the time is up, and at once when the probe
        cannot listen. */
    bool waitForChange (int timeoutMs) const;

    /** Finds the session bus and asks it from a thread of its own, and returns at once;
        whenEnabled is called later on the message thread, once, when the accessibility bus is
        enabled (now or later) and answers. The session bus is the one a variable names or the
        one in the runtime folder; none is started. */
    static void start (Callback whenEnabled);

private:
    // The session bus connection, in GDBus's types, which stay out of this header.
    struct Session;

    bool isEnabled (juce::uint32 deadline) const;
    juce::String accessibilityBusAddress (juce::uint32 deadline) const;
    void listenForChanges (juce::uint32 deadline);

    const std::unique_ptr<Session> m_bus;
    // Shared with GDBus's worker thread, which signals it from a filter that may still be
    // running when the probe goes.
    const std::shared_ptr<juce::WaitableEvent> m_changed = std::make_shared<juce::WaitableEvent>();

    // No leak detector: a probe of a slow bus may still be waiting in its thread when the
    // application ends.
    JUCE_DECLARE_NON_COPYABLE (AccessibilityBusProbe)
};

} // namespace Tarvel
