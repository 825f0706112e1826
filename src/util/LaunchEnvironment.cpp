#include "LaunchEnvironment.h"

#include "DesktopPackageOpener.h"

#include "PackageLayout.h"

namespace TonmereSetup
{

juce::File LaunchEnvironment::baseDirectoryFor (const juce::File& executable)
{
    // The installers lie beside the application: its package, or the bare executable.
    return PackageLayout::applicationFor (executable).getParentDirectory();
}

LaunchEnvironment::OpenPackage LaunchEnvironment::openOnDesktop()
{
    return [opener = std::make_shared<DesktopPackageOpener>()] (const juce::File& package, std::function<void (OpenResult)> whenDone)
    {
        opener->open (package, std::move (whenDone));
    };
}

} // namespace TonmereSetup
