#include "OpenWithDefaultHandler.h"
#include "SystemPath.h"

#include <gio/gio.h>

#include <dlfcn.h>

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
    static const Gio& get()
    {
        static const Gio gio;
        return gio;
    }

    bool isLoaded() const
    {
        return newForPath != nullptr && getUri != nullptr && defaultForUriScheme != nullptr
            && queryDefaultHandler != nullptr && launchUris != nullptr && busGetSync != nullptr
            && cancellableNew != nullptr && cancel != nullptr && objectUnref != nullptr
            && free != nullptr && errorFree != nullptr;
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
        // Never closed: GLib's type system cannot be unloaded.
        if (auto* library = dlopen ("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL))
        {
            resolve (library, "g_file_new_for_path", newForPath);
            resolve (library, "g_file_get_uri", getUri);
            resolve (library, "g_app_info_get_default_for_uri_scheme", defaultForUriScheme);
            resolve (library, "g_file_query_default_handler", queryDefaultHandler);
            resolve (library, "g_app_info_launch_uris", launchUris);
            resolve (library, "g_bus_get_sync", busGetSync);
            resolve (library, "g_cancellable_new", cancellableNew);
            resolve (library, "g_cancellable_cancel", cancel);
            resolve (library, "g_object_unref", objectUnref);
            resolve (library, "g_free", free);
            resolve (library, "g_error_free", errorFree);
        }
    }

    template <typename Function>
    static void resolve (void* library, const char* name, Function& function)
    {
        function = reinterpret_cast<Function> (dlsym (library, name));
    }
};

/** Drops a GObject reference when it goes (GObjects only; nothing for null). */
struct ObjectReference
{
    ~ObjectReference()
    {
        if (object != nullptr)
            Gio::get().objectUnref (object);
    }

    gpointer object;
};
} // namespace

// The steps of g_app_info_launch_default_for_uri for a local file, taken one by one so that
// every wait before the handler starts can be interrupted: GIO announces each launch on the
// session bus, and connecting to a bus that accepts but never answers blocks for good. Once
// the connection is made here, GIO's launch finds it made. The handler is started with the
// path as one argument, without a shell, so neither the path's characters nor the file's
// execute bit can make anything but the handler run.
bool openWithDefaultHandler (const juce::File& file, OpenGate* gate)
{
    const auto& gio = Gio::get();

    if (! file.exists() || ! gio.isLoaded())
        return false;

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
    auto launched = false;

    if (handler != nullptr && (gate == nullptr || gate->claimStart()))
    {
        GList uris { uri, nullptr, nullptr };
        GError* error = nullptr;
        launched = gio.launchUris (handler, &uris, nullptr, &error) != FALSE;

        if (error != nullptr)
            gio.errorFree (error);
    }

    if (gate != nullptr)
        gate->setInterruption ({});

    gio.free (uri);
    return launched;
}

} // namespace TonmereSetup
