/*
 * Turns a resource's name into the files that hold it, trying one folder per language and then the
 * Resources folder itself; PackageLayout decides where that folder lies.
 */
#include "PackageBundle.h"
#include "PackageLayout.h"
#include "PreferredLocalisations.h"
#include "RunningExecutable.h"

PackageBundle::PackageBundle (juce::File resourcesFolder, juce::StringArray localisations)
    : m_resourcesFolder (std::move (resourcesFolder)),
      m_localisations (std::move (localisations))
{
}

const PackageBundle& PackageBundle::getMainBundle()
{
    // Built on the first call and kept until the program ends, so the folder and the language
    // order are settled once.
    static const PackageBundle mainBundle (
        resourcesFolderFor (RunningExecutable::file()),
        PreferredLocalisations::fromEnvironment());

    return mainBundle;
}

juce::File PackageBundle::applicationFor (const juce::File& executable)
{
    return PackageLayout::applicationFor (executable);
}

juce::File PackageBundle::resourcesFolderFor (const juce::File& executable)
{
    return PackageLayout::resourcesFolderFor (executable);
}

juce::Array<juce::File> PackageBundle::resourceFileCopies (const juce::String& name, const juce::String& type) const
{
    const auto fileName = type.isEmpty() ? name : name + "." + type;
    juce::Array<juce::File> copies;

    for (const auto& localisation : m_localisations)
        copies.add (m_resourcesFolder.getChildFile (localisation + ".lproj").getChildFile (fileName));

    copies.add (m_resourcesFolder.getChildFile (fileName));
    // Dropping missing copies keeps the order: for "ja", "en" with no Japanese file, the English
    // copy comes first, then the top one.
    copies.removeIf ([] (const juce::File& copy) { return ! copy.existsAsFile(); });
    return copies;
}
