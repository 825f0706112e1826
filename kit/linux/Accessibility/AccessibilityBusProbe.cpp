#include "AccessibilityBusProbe.h"
#include "Gio.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <sys/stat.h>

namespace Tarvel
{
namespace
{
// Each question asked of the buses, connecting and authenticating included, ends by this long
// after it is asked.
constexpr juce::uint32 answerTimeoutMs = 4000;

// What the accessibility bus daemon broadcasts when org.a11y.Status changes.
constexpr auto statusChangeRule = "type='signal',sender='org.a11y.Bus',path='/org/a11y/bus',"
                                  "interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
                                  "arg0='org.a11y.Status'";

juce::uint32 deadlineFromNow()
{
    return juce::Time::getMillisecondCounter() + answerTimeoutMs;
}

int millisecondsUntil (juce::uint32 deadline)
{
    const auto now = juce::Time::getMillisecondCounter();
    return deadline > now ? (int) (deadline - now) : 0;
}

// G_VARIANT_TYPE checks its string with a call into GLib, which is not linked; these strings
// are valid types.
const GVariantType* variantType (const char* typeString)
{
    return reinterpret_cast<const GVariantType*> (typeString);
}

/** Cancels a wait still going at its deadline. GDBus bounds method calls by their timeout
    but not a connection's set-up, where a peer that accepts and never answers holds it for
    good. */
class CancelWhenLate
{
public:
    CancelWhenLate (const Gio& gio, GCancellable* cancellable, int timeoutMs)
        : m_watch ([this, &gio, cancellable, timeoutMs]
                   {
                       if (! m_finished.wait (timeoutMs))
                           gio.cancel (cancellable);
                   })
    {
    }

    ~CancelWhenLate()
    {
        m_finished.signal();
        m_watch.join();
    }

private:
    juce::WaitableEvent m_finished;
    std::thread m_watch;

    JUCE_DECLARE_NON_COPYABLE (CancelWhenLate)
};

/** The reply's arguments (of the given type), or null on an error, a reply of another type or
    none before the deadline. */
GVariant* call (const Gio& gio, GDBusConnection* connection, juce::uint32 deadline, const char* destination,
                const char* path, const char* interface, const char* member, GVariant* arguments, const char* replyType)
{
    return gio.callSync (connection, destination, path, interface, member, arguments, variantType (replyType),
                         G_DBUS_CALL_FLAGS_NONE, juce::jmax (1, millisecondsUntil (deadline)), nullptr, nullptr);
}

/** The string of a reply of type (s); empty for null, which it takes. */
juce::String takeString (const Gio& gio, GVariant* reply)
{
    if (reply == nullptr)
        return {};

    const char* text = nullptr;
    gio.variantGet (reply, "(&s)", &text);
    const auto result = juce::String::fromUTF8 (text);
    gio.variantUnref (reply);
    return result;
}

/** A connection to the message bus at the address, authenticated and named by the bus; null
    when the bus cannot be reached or does not answer before the deadline. */
GDBusConnection* connectToBus (const Gio& gio, const juce::String& address, juce::uint32 deadline)
{
    const Gio::Reference<GCancellable> cancellable { gio.cancellableNew() };
    Gio::Reference<GDBusConnection> connection;
    {
        const CancelWhenLate watch (gio, cancellable.get(), millisecondsUntil (deadline));
        // Not flagged as a message bus connection: GDBus would then say Hello itself, waiting
        // 25 seconds and not cancellable. Said here, it keeps the deadline.
        connection.reset (gio.connectionForAddress (address.toRawUTF8(), G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT,
                                                    nullptr, cancellable.get(), nullptr));
    }

    if (connection.get() == nullptr)
        return nullptr;

    const auto name = takeString (gio, call (gio, connection.get(), deadline, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                             "org.freedesktop.DBus", "Hello", nullptr, "(s)"));
    return name.isNotEmpty() ? connection.release() : nullptr;
}

/** The session bus's address: the variable DBUS_SESSION_BUS_ADDRESS, else the socket at
    $XDG_RUNTIME_DIR/bus, where systemd user sessions put it and where GIO finds it for the
    package opener. Not GIO's last resort, a bus started for the X display: that bus daemon, and
    the accessibility bus it would start when asked, would outlive the launcher, and a session
    with no bus has no screen reader listening on one. Empty without a bus (GIO is then not
    loaded). */
juce::String sessionBusAddress()
{
    if (const auto* variable = std::getenv ("DBUS_SESSION_BUS_ADDRESS"))
        return juce::String::fromUTF8 (variable);

    const auto* runtime = std::getenv ("XDG_RUNTIME_DIR");
    const auto socket = std::string (runtime != nullptr ? runtime : "") + "/bus";
    struct stat status {};

    if (runtime == nullptr || *runtime == 0 || ::stat (socket.c_str(), &status) != 0 || ! S_ISSOCK (status.st_mode))
        return {};

    const auto* gio = Gio::load();

    if (gio == nullptr)
        return {};

    auto* escaped = gio->addressEscapeValue (socket.c_str());
    const auto result = "unix:path=" + juce::String::fromUTF8 (escaped);
    gio->free (escaped);
    return result;
}

/** Runs in GDBus's worker thread for every message the connection receives: the only signal
    asked for is a change of the accessibility status. */
GDBusMessage* noteStatusChange (GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer changed)
{
    const auto& gio = *Gio::load();

    if (incoming && gio.messageType (message) == G_DBUS_MESSAGE_TYPE_SIGNAL
        && juce::String (gio.messageMember (message)) == "PropertiesChanged")
        (*static_cast<std::shared_ptr<juce::WaitableEvent>*> (changed))->signal();

    return message;
}
} // namespace

struct AccessibilityBusProbe::Session
{
    const Gio* const gio;
    const Gio::Reference<GDBusConnection> connection;
    guint filter = 0;
};

AccessibilityBusProbe::AccessibilityBusProbe (const juce::String& sessionBusAddress)
    : m_bus ([&sessionBusAddress]
             {
                 const auto* gio = Gio::load();
                 return std::unique_ptr<Session> (new Session {
                     gio, Gio::Reference<GDBusConnection> {
                              gio != nullptr ? connectToBus (*gio, sessionBusAddress, deadlineFromNow()) : nullptr } });
             }())
{
    if (m_bus->connection.get() != nullptr)
        listenForChanges (deadlineFromNow());
}

AccessibilityBusProbe::~AccessibilityBusProbe()
{
    if (m_bus->filter != 0)
        m_bus->gio->removeFilter (m_bus->connection.get(), m_bus->filter);
}

void AccessibilityBusProbe::listenForChanges (juce::uint32 deadline)
{
    // GDBus subscribes only on connections marked as message bus ones; this one says its own
    // Hello, so it also asks for the signal itself. The filter comes first, so that no change
    // after the match is missed.
    m_bus->filter = m_bus->gio->addFilter (m_bus->connection.get(), noteStatusChange, new std::shared_ptr<juce::WaitableEvent> (m_changed),
                                 [] (gpointer changed) { delete static_cast<std::shared_ptr<juce::WaitableEvent>*> (changed); });

    auto* reply = call (*m_bus->gio, m_bus->connection.get(), deadline, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                        "org.freedesktop.DBus", "AddMatch", m_bus->gio->variantNew ("(s)", statusChangeRule), "()");

    if (reply != nullptr)
        m_bus->gio->variantUnref (reply);
    else
        m_bus->gio->removeFilter (m_bus->connection.get(), std::exchange (m_bus->filter, 0u));
}

bool AccessibilityBusProbe::waitForChange (int timeoutMs) const
{
    return m_bus->filter != 0 && m_changed->wait (timeoutMs);
}

juce::String AccessibilityBusProbe::findEnabledBus() const
{
    const auto deadline = deadlineFromNow();

    if (m_bus->connection.get() == nullptr || ! isEnabled (deadline))
        return {};

    const auto address = accessibilityBusAddress (deadline);

    if (address.isEmpty())
        return {};

    const Gio::Reference<GDBusConnection> accessibilityBus { connectToBus (*m_bus->gio, address, deadline) };
    return accessibilityBus.get() != nullptr ? address : juce::String();
}

bool AccessibilityBusProbe::isEnabled (juce::uint32 deadline) const
{
    auto* reply = call (*m_bus->gio, m_bus->connection.get(), deadline, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                        "Get", m_bus->gio->variantNew ("(ss)", "org.a11y.Status", "IsEnabled"), "(v)");

    if (reply == nullptr)
        return false;

    GVariant* value = nullptr;
    m_bus->gio->variantGet (reply, "(v)", &value);
    const auto enabled = m_bus->gio->variantIsOfType (value, G_VARIANT_TYPE_BOOLEAN) && m_bus->gio->variantGetBoolean (value);
    m_bus->gio->variantUnref (value);
    m_bus->gio->variantUnref (reply);
    return enabled;
}

juce::String AccessibilityBusProbe::accessibilityBusAddress (juce::uint32 deadline) const
{
    // A session may name its accessibility bus in the environment, as the bridge honours.
    if (auto* address = std::getenv ("AT_SPI_BUS_ADDRESS"); address != nullptr && *address != 0)
        return address;

    return takeString (*m_bus->gio, call (*m_bus->gio, m_bus->connection.get(), deadline, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                     "GetAddress", nullptr, "(s)"));
}

void AccessibilityBusProbe::start (Callback whenEnabled)
{
    // Detached: a bus that answers slowly, and the wait for a screen reader that may never come,
    // hold only this thread, never the launcher's exit.
    std::thread ([whenEnabled = std::move (whenEnabled)]
    {
        const auto address = sessionBusAddress();

        if (address.isEmpty())
            return;

        const AccessibilityBusProbe probe (address);
        auto found = probe.findEnabledBus();

        while (found.isEmpty() && probe.waitForChange (-1))
            found = probe.findEnabledBus();

        if (found.isNotEmpty())
            juce::MessageManager::callAsync ([whenEnabled, found] { whenEnabled (found); });
    }).detach();
}

} // namespace Tarvel
