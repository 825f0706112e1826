#include "OpenWithDefaultHandler.h"
#include "SystemPath.h"

#include "RuntimeLibrary.h"

#include <gio/gio.h>

namespace TonmereSetup
{
namespace
{
/** GIO, loaded on the first request and kept for the run. Linked in, GIO and the libraries
    it brings would cost every start of the launcher time and memory for a call that many
    runs never make. */
class Gio
{
public:
    /** The loaded functions; null when GIO or any function is missing. */
    static const Gio* load()
    {
        static const Gio gio;
        return gio.m_library.isComplete() ? &gio : nullptr;
    }

    decltype (&g_file_new_for_path) newForPath = nullptr;
    decltype (&g_file_get_uri) getUri = nullptr;
    decltype (&g_app_info_get_default_for_uri_scheme) defaultForUriScheme = nullptr;
    decltype (&g_file_query_default_handler) queryDefaultHandler = nullptr;
    decltype (&g_app_info_launch_uris) launchUris = nullptr;
    decltype (&g_bus_get_sync) busGetSync = nullptr;
    decltype (&g_cancellable_new) cancellableNew = nullptr;
    decltype (&g_cancellable_cancel) cancel = nullptr;
    decltype (&g_object_unref) objectUnref = nullptr;
    decltype (&g_free) free = nullptr;
    decltype (&g_error_free) errorFree = nullptr;

private:
    Gio()
    {
        m_library.resolve ("g_file_new_for_path", newForPath);
        m_library.resolve ("g_file_get_uri", getUri);
        m_library.resolve ("g_app_info_get_default_for_uri_scheme", defaultForUriScheme);
        m_library.resolve ("g_file_query_default_handler", queryDefaultHandler);
        m_library.resolve ("g_app_info_launch_uris", launchUris);
        m_library.resolve ("g_bus_get_sync", busGetSync);
        m_library.resolve ("g_cancellable_new", cancellableNew);
        m_library.resolve ("g_cancellable_cancel", cancel);
        m_library.resolve ("g_object_unref", objectUnref);
        m_library.resolve ("g_free", free);
        m_library.resolve ("g_error_free", errorFree);
    }

    RuntimeLibrary m_library { "libgio-2.0.so.0" };
};

/** Drops a GObject reference when it goes (GObjects only; nothing for null). */
struct ObjectReference
{
    ~ObjectReference()
    {
        // An object exists only where GIO was loaded.
        if (object != nullptr)
            Gio::load()->objectUnref (object);
    }

    gpointer object;
};

OpenResult launch (const Gio& gio, GAppInfo* handler, char* uri)
{
    GList uris { uri, nullptr, nullptr };
    GError* error = nullptr;
    const auto launched = gio.launchUris (handler, &uris, nullptr, &error) != FALSE;

    if (error != nullptr)
        gio.errorFree (error);

    return launched ? OpenResult::opened : OpenResult::startFailed;
}
} // namespace

// The steps of g_app_info_launch_default_for_uri for a local file, taken one by one so that
// every wait before the handler starts can be interrupted: GIO announces each launch on the
// session bus, and connecting to a bus that accepts but never answers blocks for good. Once
// the connection is made here, GIO's launch finds it made. The handler is started with the
// path as one argument, without a shell, so neither the path's characters nor the file's
// execute bit can make anything but the handler run.
OpenResult openWithDefaultHandler (const juce::File& file, OpenGate* gate)
{
    if (! file.exists())
        return OpenResult::startFailed;

    // Without the desktop's library no application can be found for any type.
    const auto* loaded = Gio::load();

    if (loaded == nullptr)
        return OpenResult::noHandler;

    const auto& gio = *loaded;
    const ObjectReference cancellable { gio.cancellableNew() };

    if (gate != nullptr)
        gate->setInterruption ([&gio, cancellable = static_cast<GCancellable*> (cancellable.object)] { gio.cancel (cancellable); });

    // A session without a bus is no error: GIO then launches without announcing it.
    const ObjectReference bus { gio.busGetSync (G_BUS_TYPE_SESSION, static_cast<GCancellable*> (cancellable.object), nullptr) };
    // The handler is another process: it gets the path by the system's own bytes.
    const ObjectReference location { gio.newForPath (SystemPath::toBytes (file).c_str()) };
    auto* uri = gio.getUri (static_cast<GFile*> (location.object));

    auto* handler = gio.defaultForUriScheme ("file");

    if (handler == nullptr)
        handler = gio.queryDefaultHandler (static_cast<GFile*> (location.object), static_cast<GCancellable*> (cancellable.object), nullptr);

    const ObjectReference handlerReference { handler };
    auto result = OpenResult::startFailed;

    // Once the attempt has been given up nothing is started, whatever the look-up found.
    if (gate == nullptr || gate->claimStart())
        result = handler == nullptr ? OpenResult::noHandler : launch (gio, handler, uri);

    if (gate != nullptr)
        gate->setInterruption ({});

    gio.free (uri);
    return result;
}

} // namespace TonmereSetup
