/*
 * Looks up which desktop application would install a package, through the same chooser that
 * opening the package uses.
 */
#include "PackageApplication.h"

#include "InstallerApplicationChoice.h"
#include "SystemPath.h"

namespace TonmereSetup
{

PackageApplication PackageApplication::forPackage (const juce::File& package)
{
    // Without the desktop's library no application can be found for any type.
    const auto* loaded = Gio::load();

    // Only an empty path is turned away here: a package that does not exist yet still gets its
    // type from its name.
    if (loaded == nullptr || package == juce::File())
        return {};

    const auto& gio = *loaded;
    const Gio::Reference<GFile> location { gio.newForPath (SystemPath::toBytes (package).c_str()) };
    const Gio::Reference<GAppInfo> application { chooseInstallerApplication (gio, location.get(), nullptr) };

    if (application.get() == nullptr)
        return {};

    return { juce::CharPointer_UTF8 (gio.appInfoId (application.get())),
             juce::CharPointer_UTF8 (gio.appInfoName (application.get())) };
}

} // namespace TonmereSetup
