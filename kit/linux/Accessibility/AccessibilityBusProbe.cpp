#include "AccessibilityBusProbe.h"

#include "BusConnection.h"

#include <juce_events/juce_events.h>

#include <thread>

namespace Tarvel
{
namespace
{
// Everything asked of the buses, connecting and authenticating included, ends by this long
// after the question is started.
constexpr juce::uint32 answerTimeoutMs = 4000;

bool isAccessibilityEnabled (BusConnection& session)
{
    const auto enabled = session.call ("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
                                       { "org.a11y.Status", "IsEnabled" });
    return enabled.isBool() && (bool) enabled;
}

juce::String accessibilityBusAddress (BusConnection& session)
{
    // A session may name its accessibility bus in the environment, as the bridge honours.
    if (auto* address = std::getenv ("AT_SPI_BUS_ADDRESS"); address != nullptr && *address != 0)
        return address;

    const auto address = session.call ("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    return address.isString() ? address.toString() : juce::String();
}

/** The enabled accessibility bus's address, once it has answered too; empty otherwise. */
juce::String findEnabledAccessibilityBus (const juce::String& sessionBus)
{
    const auto deadline = juce::Time::getMillisecondCounter() + answerTimeoutMs;
    BusConnection session (sessionBus, deadline);

    if (! session.isOpen() || ! isAccessibilityEnabled (session))
        return {};

    const auto address = accessibilityBusAddress (session);
    return address.isNotEmpty() && BusConnection (address, deadline).isOpen() ? address : juce::String();
}
} // namespace

void AccessibilityBusProbe::start (Callback whenEnabled)
{
    const auto* sessionBus = std::getenv ("DBUS_SESSION_BUS_ADDRESS");

    if (sessionBus == nullptr || *sessionBus == 0)
        return;

    // Detached: a bus that never answers holds only this thread, never the launcher's exit.
    std::thread ([address = juce::String (sessionBus), whenEnabled = std::move (whenEnabled)]
    {
        const auto found = findEnabledAccessibilityBus (address);

        if (found.isNotEmpty())
            juce::MessageManager::callAsync ([whenEnabled, found] { whenEnabled (found); });
    }).detach();
}

} // namespace Tarvel
