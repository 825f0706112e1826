#include "RunningExecutable.h"
#include "SystemPath.h"

#include <climits>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{
/** A mapped file as /proc/self/maps describes it. */
struct Mapping
{
    uintmax_t start = 0, end = 0;
    /** As the kernel writes it: a line feed in the name is the text "\012", and a name that holds
        that text itself reads the same. */
    std::string escapedName;
};

/** The mapped file in /proc/self/maps whose range holds address; an empty name when none does. */
Mapping mappingHolding (uintptr_t address)
{
    Mapping found;
    auto* maps = std::fopen ("/proc/self/maps", "re");

    if (maps == nullptr)
        return found;

    char* line = nullptr;
    size_t capacity = 0;

    while (found.escapedName.empty() && ::getline (&line, &capacity, maps) > 0)
    {
        uintmax_t start = 0, end = 0;
        int nameOffset = 0;

        // start-end perms offset device inode, then the name after spaces.
        if (std::sscanf (line, "%" SCNxMAX "-%" SCNxMAX " %*s %*s %*s %*s %n", &start, &end, &nameOffset) < 2
            || address < start || address >= end || line[nameOffset] != '/')
            continue;

        found = { start, end, std::string (line + nameOffset, std::strcspn (line + nameOffset, "\n")) };
    }

    std::free (line);
    std::fclose (maps);
    return found;
}

/** The mapped file's path, byte for byte: the link the kernel keeps for the range in
    /proc/self/map_files. Empty when the system does not show it. */
std::string linkedPath (const Mapping& mapping)
{
    char link[64];
    std::snprintf (link, sizeof (link), "/proc/self/map_files/%" PRIxMAX "-%" PRIxMAX, mapping.start, mapping.end);

    char path[PATH_MAX];
    const auto length = ::readlink (link, path, sizeof (path));
    return length > 0 && (size_t) length < sizeof (path) ? std::string (path, (size_t) length) : std::string();
}
} // namespace

std::string RunningExecutable::systemPath()
{
    const auto mapping = mappingHolding (reinterpret_cast<uintptr_t> (&RunningExecutable::systemPath));

    if (mapping.escapedName.empty())
        return {};

    if (const auto path = linkedPath (mapping); ! path.empty())
        return path;

    // Without that link the name in the list is taken only where no escape can have changed it.
    return mapping.escapedName.find ("\\012") == std::string::npos ? mapping.escapedName : std::string();
}

juce::File RunningExecutable::file()
{
    // The resources and the installers are both found from it: the system is asked once.
    static const juce::File executable = []
    {
        if (const auto* original = std::getenv (copiedFromVariable); original != nullptr && original[0] == '/')
            return SystemPath::toFile (original);

        const auto path = systemPath();

        // Without /proc the framework's answer (the path the program was started by) is the best left.
        return path.empty() ? juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            : SystemPath::toFile (path);
    }();

    return executable;
}
