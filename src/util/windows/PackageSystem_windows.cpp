#include "PackageSystem.h"

namespace TonmereSetup
{

// The Windows launcher is built for x64 alone; Windows on ARM runs it, and the x64 packages
// beside it, through its own emulation.
PackageSystem PackageSystem::thisSystem()
{
    return windows();
}

} // namespace TonmereSetup
