/*
 * Recognises installer packages by file name alone and works out a Linux system's package format
 * from its os-release text. packagesIn() passes the file names in a folder to fits(), which hands
 * each to the check for the system's format; that check strips name and extension, then splits the
 * rest into version and machine. formatFromOsRelease() stands apart from this path and yields only
 * the Format, not the architecture.
 */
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

        // The whole text before the first = must equal key, so ID matches neither ID_LIKE nor
        // VERSION_ID; the first such line wins.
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

bool machineFits (const juce::String& machine, const PackageSystem& system)
{
    // The empty test matters where system.architecture is empty too, since two empty strings would
    // compare equal.
    return machine.isNotEmpty() && (machine.equalsIgnoreCase (system.architecture) || machine.equalsIgnoreCase (anyMachine (system.format)));
}

/** NAME_VERSION_ARCH.deb */
bool fitsDebName (const juce::String& fileName, const juce::String& name, const PackageSystem& system)
{
    if (! fileName.startsWithIgnoreCase (name + "_") || ! fileName.endsWithIgnoreCase (".deb"))
        return false;

    const auto rest = fileName.substring (name.length() + 1).dropLastCharacters (4);
    // Without a separator both cuts return the whole string, so Foo_amd64.deb would pass with
    // amd64 as version and machine alike. Foo_Bar_1.2_amd64.deb does not fit Foo, because Bar_1.2
    // holds an underscore.
    return rest.contains ("_") && isVersionWord (rest.upToLastOccurrenceOf ("_", false, false), "_")
        && machineFits (rest.fromLastOccurrenceOf ("_", false, false), system);
}

/** NAME-VERSION-RELEASE.ARCH.rpm: a name may hold dashes, a version and a release may not. */
bool fitsRpmName (const juce::String& fileName, const juce::String& name, const PackageSystem& system)
{
    if (! fileName.startsWithIgnoreCase (name + "-") || ! fileName.endsWithIgnoreCase (".rpm"))
        return false;

    const auto rest = fileName.substring (name.length() + 1).dropLastCharacters (4);
    // The machine is cut off at the last dot, as versions hold dots themselves: 1.2-3.x86_64 gives
    // version 1.2, release 3 and machine x86_64. Searching for Foo, a package of Foo-Bar shows
    // version Bar and release 1.2-3, whose dash rejects it.
    const auto versionAndRelease = rest.upToLastOccurrenceOf (".", false, false);
    return rest.contains (".") && versionAndRelease.contains ("-")
        && machineFits (rest.fromLastOccurrenceOf (".", false, false), system)
        && isVersionWord (versionAndRelease.upToFirstOccurrenceOf ("-", false, false), "-")
        && isVersionWord (versionAndRelease.fromFirstOccurrenceOf ("-", false, false), "-");
}

/** NAME-VERSION-MACHINE.msi, or .exe for a setup program: a name may hold dashes, a version may
    not. Windows has no word for a package that fits every machine, so the machine is named. */
bool fitsWindowsName (const juce::String& fileName, const juce::String& name, const PackageSystem& system)
{
    const auto extension = fileName.getLastCharacters (4);

    if (! fileName.startsWithIgnoreCase (name + "-")
        || ! (extension.equalsIgnoreCase (".msi") || extension.equalsIgnoreCase (".exe")))
        return false;

    // Both extensions are four characters long, so one cut serves either: Foo-1.2-x64.msi leaves
    // 1.2-x64.
    const auto rest = fileName.substring (name.length() + 1).dropLastCharacters (4);
    return rest.contains ("-") && rest.fromLastOccurrenceOf ("-", false, false).equalsIgnoreCase (system.architecture)
        && isVersionWord (rest.upToLastOccurrenceOf ("-", false, false), "-");
}
} // namespace

const std::array<PackageSystem, 6>& PackageSystem::served()
{
    // The array size must match the rows: missing ones would be filled with default entries, which
    // are macOS.
    static const std::array<PackageSystem, 6> systems { {
        macOS(),
        { Format::deb, "amd64" },
        { Format::deb, "arm64" },
        { Format::rpm, "x86_64" },
        { Format::rpm, "aarch64" },
        windows(),
    } };

    return systems;
}

PackageSystem::Format PackageSystem::formatFromOsRelease (const juce::String& osRelease)
{
    auto ids = juce::StringArray::fromTokens (osReleaseValue (osRelease, "ID_LIKE"), " ", {});
    // The system's own ID goes in front so that it decides first: linuxmint with ID_LIKE="ubuntu
    // debian" finds nothing for linuxmint, then deb for ubuntu. A missing ID adds an empty string,
    // which matches no format.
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
        case Format::macOS:   return "macOS";
        case Format::deb:     return "Debian-like " + architecture;
        case Format::rpm:     return "RPM-like " + architecture;
        case Format::windows: return "Windows " + architecture;
        case Format::none:    break;
    }

    return "Linux without .deb or .rpm";
}

juce::String PackageSystem::packageKind() const
{
    switch (format)
    {
        case Format::deb:     return ".deb";
        case Format::rpm:     return ".rpm";
        case Format::macOS:   return ".pkg";
        case Format::windows: return "Windows";
        case Format::none:    break;
    }

    return "Linux";
}

bool PackageSystem::fits (const juce::String& fileName, const juce::String& name) const
{
    // An empty name would reduce the prefix to its separator, letting _1.2_amd64.deb fit.
    if (name.isEmpty())
        return false;

    switch (format)
    {
        case Format::deb:     return fitsDebName (fileName, name, *this);
        case Format::rpm:     return fitsRpmName (fileName, name, *this);
        case Format::windows: return fitsWindowsName (fileName, name, *this);
        case Format::macOS:
        case Format::none:    break;
    }

    return false;
}

juce::Array<juce::File> PackageSystem::packagesIn (const juce::File& folder, const juce::String& name) const
{
    juce::Array<juce::File> packages;

    // macOS and none have no name check, so the folder is not read for them.
    if (! takesOwnPackages() || name.isEmpty())
        return packages;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
        if (fits (entry.getFile().getFileName(), name))
            packages.add (entry.getFile());

    // Natural order puts Foo_1.9_amd64.deb before Foo_1.10_amd64.deb, where plain text order would
    // not. SetupFileUtil::target() takes the last entry, so at equal versions an .msi is preferred
    // to an .exe.
    std::sort (packages.begin(), packages.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFileName().compareNatural (b.getFileName()) < 0;
    });
    return packages;
}

} // namespace TonmereSetup
