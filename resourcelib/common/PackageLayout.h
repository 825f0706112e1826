#pragma once

#include <juce_core/juce_core.h>

/** Where a package's parts lie, on every system: an executable in a "Contents/MacOS" folder
    belongs to the package folder two levels up, with its resources in "Contents/Resources";
    any other executable stands alone, with "Resources" beside it. */
class PackageLayout
{
public:
    /** The application an executable belongs to: its package folder when the executable lies
        in a "Contents/MacOS" folder (compared without regard to case), otherwise itself. */
    static juce::File applicationFor (const juce::File& executable);

    /** "Contents/Resources" inside a package, otherwise "Resources" beside the executable. */
    static juce::File resourcesFolderFor (const juce::File& executable);

    /** Whether a folder's full path ends in a package's "Contents" then "MacOS" (without regard
        to case), the names parted by the system's separator. */
    static bool isProgramsFolder (const juce::String& folderPath, const juce::String& separator);

private:
    PackageLayout() = delete;
};
