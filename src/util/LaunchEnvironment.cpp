#include "LaunchEnvironment.h"

#include "PackageBundle.h"

namespace TonmereSetup
{

juce::File LaunchEnvironment::baseDirectoryFor (const juce::File& executable)
{
    // The installers lie beside the application: its package, or the bare executable.
    return PackageBundle::applicationFor (executable).getParentDirectory();
}

} // namespace TonmereSetup
