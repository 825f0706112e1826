#include "OpenWithDefaultHandler.h"

#include "InstallerApplicationChoice.h"
#include "SystemPath.h"

namespace TonmereSetup
{
namespace
{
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

// Like g_app_info_launch_default_for_uri for a local file, but with the desktop's installer for the
// type rather than its plain default, and taken step by step so that the waits before the handler
// starts can be given up where GIO allows it: GIO announces each launch
// on the session bus, and a bus that accepts a connection but never answers would hold the launch
// for good. Here connecting and authenticating take the cancellable; GDBus's Hello call after
// them takes none and gives up only at its default timeout of 25 s. Once the connection is made
// here, GIO's launch finds it made. The handler is started with the path as one argument,
// without a shell, so neither the path's characters nor the file's execute bit can make anything
// but the handler run.
OpenResult openWithDefaultHandler (const juce::File& file, OpenGate* gate)
{
    if (! file.exists())
        return OpenResult::startFailed;

    // Without the desktop's library no application can be found for any type.
    const auto* loaded = Gio::load();

    if (loaded == nullptr)
        return OpenResult::noHandler;

    const auto& gio = *loaded;
    const Gio::Reference<GCancellable> cancellable { gio.cancellableNew() };

    if (gate != nullptr)
        gate->setInterruption ([&gio, pointer = cancellable.get()] { gio.cancel (pointer); });

    // A session without a bus is no error: GIO then launches without announcing it.
    const Gio::Reference<GDBusConnection> bus { gio.busGetSync (G_BUS_TYPE_SESSION, cancellable.get(), nullptr) };
    // The handler is another process: it gets the path by the system's own bytes.
    const Gio::Reference<GFile> location { gio.newForPath (SystemPath::toBytes (file).c_str()) };
    auto* uri = gio.getUri (location.get());

    auto* handler = chooseInstallerApplication (gio, location.get(), cancellable.get());
    const Gio::Reference<GAppInfo> handlerReference { handler };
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
