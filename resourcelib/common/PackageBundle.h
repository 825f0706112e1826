#pragma once

#include <juce_core/juce_core.h>

/** The launcher's package on Linux: a Resources folder holding the package's resource
    files, with localised copies in "<language>.lproj" subfolders. */
class PackageBundle
{
public:
    /** localisations: the subfolder names to try, most preferred first (without ".lproj"). */
    PackageBundle (juce::File resourcesFolder, juce::StringArray localisations);

    /** The package of the running executable, localised for the user's locale. */
    static const PackageBundle& getMainBundle();

    /** The application an executable belongs to (PackageLayout::applicationFor). */
    static juce::File applicationFor (const juce::File& executable);

    /** Where its resources lie (PackageLayout::resourcesFolderFor). */
    static juce::File resourcesFolderFor (const juce::File& executable);

    /** The copies of the file "name.type" that are regular files, most preferred first: the
        localised copies in the order of the localisations, then the copy at the top of the
        Resources folder. */
    juce::Array<juce::File> resourceFileCopies (const juce::String& name, const juce::String& type) const;

    const juce::File& getResourcesFolder() const noexcept { return m_resourcesFolder; }
    const juce::StringArray& getLocalisations() const noexcept { return m_localisations; }

private:
    juce::File m_resourcesFolder;
    juce::StringArray m_localisations;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PackageBundle)
};
