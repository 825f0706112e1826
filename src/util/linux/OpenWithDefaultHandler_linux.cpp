#include "OpenWithDefaultHandler.h"

#include <gio/gio.h>

namespace TonmereSetup
{

// GIO picks the handler by the file's type and starts it with the path as one argument,
// without a shell, so neither the path's characters nor the file's execute bit can make
// anything but the handler run. The launch returns once the handler has been started.
bool openWithDefaultHandler (const juce::File& file)
{
    if (! file.exists())
        return false;

    g_autoptr (GFile) location = g_file_new_for_path (file.getFullPathName().toRawUTF8());
    g_autofree gchar* uri = g_file_get_uri (location);
    g_autoptr (GError) error = nullptr;

    return g_app_info_launch_default_for_uri (uri, nullptr, &error) != FALSE;
}

} // namespace TonmereSetup
