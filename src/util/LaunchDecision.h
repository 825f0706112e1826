#pragma once

#include "InstallerTarget.h"
#include "PackageApplication.h"

namespace TonmereSetup
{

/** What pressing an install button does on the system the launcher serves. */
struct LaunchDecision
{
    enum class Outcome
    {
        /** The package is handed to the application. */
        opens,
        /** The button's not-found box. */
        notFound,
        /** The medium holds only the macOS package, and no application here would install it. */
        noPackageForSystem,
        /** A package for this system is there, but no application here installs its kind. */
        noInstaller
    };

    InstallerTarget target;
    /** Where the system is not macOS: what would open the package. */
    PackageApplication application;
    Outcome outcome = Outcome::notFound;

    /** Whether the macOS package is what would be opened. */
    bool opensMacOSPackage() const noexcept { return outcome == Outcome::opens && ! target.isSystemPackage(); }
};

} // namespace TonmereSetup
