#pragma once

#include <juce_core/juce_core.h>

namespace TonmereSetup
{

/** The application of this desktop that would open a package: the desktop's installer for
    the package's type, never an archive manager or a file manager, which would only show
    what is inside. */
struct PackageApplication
{
    /** The desktop's name for it (its desktop file's ID); empty where none would open it. */
    juce::String id;
    /** As the desktop shows it to the user. */
    juce::String name;

    bool exists() const noexcept { return id.isNotEmpty(); }

    /** Looks it up by the package's type: the type's default application unless the desktop
        files it as an archive tool or a file manager; else the first recommended application
        for the type that it files as a system or package-management tool. An application
        registered without categories counts as chosen on purpose. Reads only the desktop's
        configuration and the file's type; starts nothing. */
    static PackageApplication forPackage (const juce::File& package);
};

} // namespace TonmereSetup
