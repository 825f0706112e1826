#include "PackageSystem.h"

namespace TonmereSetup
{
namespace
{
/** The value of key in os-release text: shell-style assignments, one a line, the value
    optionally in quotes. */
juce::String osReleaseValue (const juce::String& osRelease, const juce::String& key)
{
    for (const auto& line : juce::StringArray::fromLines (osRelease))
    {
        const auto trimmed = line.trim();

        if (trimmed.upToFirstOccurrenceOf ("=", false, false) == key)
            return trimmed.fromFirstOccurrenceOf ("=", false, false).unquoted().trim();
    }

    return {};
}

PackageSystem::Format formatOfSystemId (const juce::String& id)
{
    static const juce::StringArray debianLike { "debian", "ubuntu" };
    static const juce::StringArray rpmLike { "fedora", "rhel", "centos", "ol", "suse", "sles" };

    if (debianLike.contains (id))
        return PackageSystem::Format::deb;

    if (rpmLike.contains (id) || id.startsWith ("opensuse"))
        return PackageSystem::Format::rpm;

    return PackageSystem::Format::none;
}

/** The one word a package name gives for the machine when it fits every machine. */
juce::String anyMachine (PackageSystem::Format format)
{
    return format == PackageSystem::Format::deb ? "all" : "noarch";
}

// Names are compared without regard to case, as FAT and Joliet media find them.

/** Versions and releases are single words: the separators of the names cannot occur in them. */
bool isVersionWord (const juce::String& word, const juce::String& forbidden)
{
    return word.isNotEmpty() && ! word.containsAnyOf (forbidden + "/ ");
}
} // namespace

const std::array<PackageSystem, 5>& PackageSystem::served()
{
    static const std::array<PackageSystem, 5> systems { {
        macOS(),
        { Format::deb, "amd64" },
        { Format::deb, "arm64" },
        { Format::rpm, "x86_64" },
        { Format::rpm, "aarch64" },
    } };

    return systems;
}

PackageSystem::Format PackageSystem::formatFromOsRelease (const juce::String& osRelease)
{
    auto ids = juce::StringArray::fromTokens (osReleaseValue (osRelease, "ID_LIKE"), " ", {});
    ids.insert (0, osReleaseValue (osRelease, "ID"));

    for (const auto& id : ids)
        if (const auto format = formatOfSystemId (id); format != Format::none)
            return format;

    return Format::none;
}

juce::String PackageSystem::describe() const
{
    switch (format)
    {
        case Format::macOS: return "macOS";
        case Format::deb:   return "Debian-like " + architecture;
        case Format::rpm:   return "RPM-like " + architecture;
        case Format::none:  break;
    }

    return "Linux without .deb or .rpm";
}

juce::String PackageSystem::packageKind() const
{
    switch (format)
    {
        case Format::deb:   return ".deb";
        case Format::rpm:   return ".rpm";
        case Format::macOS: return ".pkg";
        case Format::none:  break;
    }

    return "Linux";
}

bool PackageSystem::fits (const juce::String& fileName, const juce::String& linuxName) const
{
    if (! takesLinuxPackages() || linuxName.isEmpty())
        return false;

    const auto machineFits = [this] (const juce::String& machine)
    {
        return machine.isNotEmpty() && (machine.equalsIgnoreCase (architecture) || machine.equalsIgnoreCase (anyMachine (format)));
    };

    if (format == Format::deb)
    {
        // NAME_VERSION_ARCH.deb
        if (! fileName.startsWithIgnoreCase (linuxName + "_") || ! fileName.endsWithIgnoreCase (".deb"))
            return false;

        const auto rest = fileName.substring (linuxName.length() + 1).dropLastCharacters (4);
        return rest.contains ("_") && isVersionWord (rest.upToLastOccurrenceOf ("_", false, false), "_")
            && machineFits (rest.fromLastOccurrenceOf ("_", false, false));
    }

    // NAME-VERSION-RELEASE.ARCH.rpm: a name may hold dashes, a version and a release may not.
    if (! fileName.startsWithIgnoreCase (linuxName + "-") || ! fileName.endsWithIgnoreCase (".rpm"))
        return false;

    const auto rest = fileName.substring (linuxName.length() + 1).dropLastCharacters (4);
    const auto versionAndRelease = rest.upToLastOccurrenceOf (".", false, false);
    return rest.contains (".") && versionAndRelease.contains ("-")
        && machineFits (rest.fromLastOccurrenceOf (".", false, false))
        && isVersionWord (versionAndRelease.upToFirstOccurrenceOf ("-", false, false), "-")
        && isVersionWord (versionAndRelease.fromFirstOccurrenceOf ("-", false, false), "-");
}

juce::Array<juce::File> PackageSystem::packagesIn (const juce::File& folder, const juce::String& linuxName) const
{
    juce::Array<juce::File> packages;

    if (! takesLinuxPackages() || linuxName.isEmpty())
        return packages;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
        if (fits (entry.getFile().getFileName(), linuxName))
            packages.add (entry.getFile());

    std::sort (packages.begin(), packages.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFileName().compareNatural (b.getFileName()) < 0;
    });
    return packages;
}

} // namespace TonmereSetup
