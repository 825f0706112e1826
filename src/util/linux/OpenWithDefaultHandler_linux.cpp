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
        return newForPath != nullptr && getUri != nullptr && launchDefaultForUri != nullptr
            && objectUnref != nullptr && free != nullptr && errorFree != nullptr;
    }

    decltype (&g_file_new_for_path) newForPath = nullptr;
    decltype (&g_file_get_uri) getUri = nullptr;
    decltype (&g_app_info_launch_default_for_uri) launchDefaultForUri = nullptr;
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
            resolve (library, "g_app_info_launch_default_for_uri", launchDefaultForUri);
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
} // namespace

// GIO picks the handler by the file's type and starts it with the path as one argument,
// without a shell, so neither the path's characters nor the file's execute bit can make
// anything but the handler run. The launch returns once the handler has been started.
bool openWithDefaultHandler (const juce::File& file)
{
    const auto& gio = Gio::get();

    if (! file.exists() || ! gio.isLoaded())
        return false;

    // The handler is another process: it gets the path by the system's own bytes.
    auto* location = gio.newForPath (SystemPath::toBytes (file).c_str());
    auto* uri = gio.getUri (location);
    GError* error = nullptr;

    const auto launched = gio.launchDefaultForUri (uri, nullptr, &error) != FALSE;

    if (error != nullptr)
        gio.errorFree (error);

    gio.free (uri);
    gio.objectUnref (location);
    return launched;
}

} // namespace TonmereSetup
