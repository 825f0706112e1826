#include "AccessibilityBusProbe.h"

#include "RuntimeLibrary.h"

#include <juce_events/juce_events.h>

#include <dbus/dbus.h>

#include <memory>
#include <thread>

namespace Tarvel
{
namespace
{
// Each call to a bus, connecting and authenticating included, gives up after this long.
constexpr int callTimeoutMs = 2000;

/** The D-Bus client library, loaded only when there is a session bus to ask. */
class DBus
{
public:
    static const DBus* load()
    {
        static const DBus dbus;
        return dbus.m_library.isComplete() ? &dbus : nullptr;
    }

    decltype (&dbus_error_init) errorInit = nullptr;
    decltype (&dbus_error_free) errorFree = nullptr;
    decltype (&dbus_connection_open_private) openPrivate = nullptr;
    decltype (&dbus_connection_close) close = nullptr;
    decltype (&dbus_connection_unref) connectionUnref = nullptr;
    decltype (&dbus_message_new_method_call) newMethodCall = nullptr;
    decltype (&dbus_message_append_args) appendArgs = nullptr;
    decltype (&dbus_connection_send_with_reply_and_block) sendWithReplyAndBlock = nullptr;
    decltype (&dbus_message_unref) messageUnref = nullptr;
    decltype (&dbus_message_iter_init) iterInit = nullptr;
    decltype (&dbus_message_iter_get_arg_type) iterGetArgType = nullptr;
    decltype (&dbus_message_iter_recurse) iterRecurse = nullptr;
    decltype (&dbus_message_iter_get_basic) iterGetBasic = nullptr;

private:
    DBus()
    {
        m_library.resolve ("dbus_error_init", errorInit);
        m_library.resolve ("dbus_error_free", errorFree);
        m_library.resolve ("dbus_connection_open_private", openPrivate);
        m_library.resolve ("dbus_connection_close", close);
        m_library.resolve ("dbus_connection_unref", connectionUnref);
        m_library.resolve ("dbus_message_new_method_call", newMethodCall);
        m_library.resolve ("dbus_message_append_args", appendArgs);
        m_library.resolve ("dbus_connection_send_with_reply_and_block", sendWithReplyAndBlock);
        m_library.resolve ("dbus_message_unref", messageUnref);
        m_library.resolve ("dbus_message_iter_init", iterInit);
        m_library.resolve ("dbus_message_iter_get_arg_type", iterGetArgType);
        m_library.resolve ("dbus_message_iter_recurse", iterRecurse);
        m_library.resolve ("dbus_message_iter_get_basic", iterGetBasic);
    }

    // The bridge, if it is loaded later, uses the same library.
    RuntimeLibrary m_library { "libdbus-1.so.3" };
};

//==============================================================================
/** A private connection to one bus, registered with a bounded Hello (the library's own
    registration waits without a bound). */
class Connection
{
public:
    Connection (const DBus& dbus, const juce::String& address)
        : m_dbus (dbus)
    {
        DBusError error;
        m_dbus.errorInit (&error);
        m_connection = m_dbus.openPrivate (address.toRawUTF8(), &error);
        m_dbus.errorFree (&error);

        if (m_connection != nullptr && call ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello") == nullptr)
            disconnect();
    }

    ~Connection()
    {
        disconnect();
    }

    bool isOpen() const noexcept { return m_connection != nullptr; }

    struct MessageDeleter
    {
        const DBus* dbus;
        void operator() (DBusMessage* message) const { dbus->messageUnref (message); }
    };

    using Message = std::unique_ptr<DBusMessage, MessageDeleter>;

    /** The reply to a method call with up to two string arguments, or null on any error or
        when no reply came in time. */
    Message call (const char* destination, const char* path, const char* interface, const char* method,
                  const char* first = nullptr, const char* second = nullptr) const
    {
        Message request (m_dbus.newMethodCall (destination, path, interface, method), MessageDeleter { &m_dbus });

        if (request == nullptr)
            return Message (nullptr, MessageDeleter { &m_dbus });

        if (first != nullptr)
            m_dbus.appendArgs (request.get(), DBUS_TYPE_STRING, &first, DBUS_TYPE_STRING, &second, DBUS_TYPE_INVALID);

        DBusError error;
        m_dbus.errorInit (&error);
        Message reply (m_dbus.sendWithReplyAndBlock (m_connection, request.get(), callTimeoutMs, &error),
                       MessageDeleter { &m_dbus });
        m_dbus.errorFree (&error);
        return reply;
    }

    /** The reply's first argument when it has the given basic type, looking inside a variant. */
    bool readFirst (DBusMessage* reply, int type, void* value) const
    {
        DBusMessageIter iterator, inner;

        if (reply == nullptr || ! m_dbus.iterInit (reply, &iterator))
            return false;

        if (m_dbus.iterGetArgType (&iterator) == DBUS_TYPE_VARIANT)
        {
            m_dbus.iterRecurse (&iterator, &inner);
            iterator = inner;
        }

        if (m_dbus.iterGetArgType (&iterator) != type)
            return false;

        m_dbus.iterGetBasic (&iterator, value);
        return true;
    }

private:
    void disconnect()
    {
        if (m_connection == nullptr)
            return;

        m_dbus.close (m_connection);
        m_dbus.connectionUnref (m_connection);
        m_connection = nullptr;
    }

    const DBus& m_dbus;
    DBusConnection* m_connection = nullptr;
};

bool isAccessibilityEnabled (const Connection& session)
{
    const auto reply = session.call ("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
                                     "org.a11y.Status", "IsEnabled");
    dbus_bool_t enabled = FALSE;
    return session.readFirst (reply.get(), DBUS_TYPE_BOOLEAN, &enabled) && enabled;
}

juce::String accessibilityBusAddress (const Connection& session)
{
    // A session may name its accessibility bus in the environment, as the bridge honours.
    if (auto* address = std::getenv ("AT_SPI_BUS_ADDRESS"); address != nullptr && *address != 0)
        return address;

    const auto reply = session.call ("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    const char* address = nullptr;
    return session.readFirst (reply.get(), DBUS_TYPE_STRING, &address) ? juce::String::fromUTF8 (address) : juce::String();
}

/** The enabled accessibility bus's address, once it has answered too; empty otherwise. */
juce::String findEnabledAccessibilityBus (const juce::String& sessionBus)
{
    const auto* dbus = DBus::load();

    if (dbus == nullptr)
        return {};

    const Connection session (*dbus, sessionBus);

    if (! session.isOpen() || ! isAccessibilityEnabled (session))
        return {};

    const auto address = accessibilityBusAddress (session);
    return address.isNotEmpty() && Connection (*dbus, address).isOpen() ? address : juce::String();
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
