/*
 * Runs at-spi-bus-launcher as a child process and counts it as up once the session bus reports an
 * owner for org.a11y.Bus. Both that question and the later switching go through dbus-send against
 * the session bus.
 */
#include "AccessibilityBus.h"

#include <string>
#include <vector>

namespace
{
bool sessionBusHasOwnerFor (const char* name)
{
    const auto query = runCommand ({ "dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                     "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                     juce::String ("string:") + name });
    // A query that fails prints no such reply, so it counts as no owner yet and the caller simply
    // asks again.
    return query.output.contains ("boolean true");
}

bool waitForOwner (const char* name)
{
    // 100 tries with 50 ms after each give about 5 s, plus the time the queries take.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        if (sessionBusHasOwnerFor (name))
            return true;

        juce::Thread::sleep (50);
    }

    return false;
}
} // namespace

AccessibilityBus::AccessibilityBus (bool enabled)
    : m_process (std::vector<std::string> { ORLO_AT_SPI_BUS_LAUNCHER, "--launch-immediately", enabled ? "--a11y=1" : "--a11y=0" },
                 "/", sessionEnvironment())
{
    // A launcher that has already ended skips the wait.
    m_running = m_process.isRunning() && waitForOwner ("org.a11y.Bus");
}

juce::StringPairArray AccessibilityBus::sessionEnvironment()
{
    juce::StringPairArray variables;

    if (auto* address = std::getenv ("DBUS_SESSION_BUS_ADDRESS"))
        variables.set ("DBUS_SESSION_BUS_ADDRESS", address);

    return variables;
}

juce::File AccessibilityBus::socketOf (const juce::String& address)
{
    // For example, unix:path=/tmp/bus,guid=1 gives /tmp/bus; without a comma the whole rest is the
    // path.
    return address.fromFirstOccurrenceOf ("unix:path=", false, false).upToFirstOccurrenceOf (",", false, false);
}

bool AccessibilityBus::setEnabled (bool enabled)
{
    return runCommand ({ "dbus-send", "--session", "--type=method_call", "--dest=org.a11y.Bus", "/org/a11y/bus",
                         "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                         juce::String ("variant:boolean:") + (enabled ? "true" : "false") }).exitCode == 0;
}
