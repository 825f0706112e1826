#include "RunningExecutable.h"
#include "SystemPath.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
/** The kernel writes a line feed in a mapped file's name as the octal escape "\012". */
std::string unescapedMapName (std::string name)
{
    for (auto found = name.find ("\\012"); found != std::string::npos; found = name.find ("\\012", found + 1))
        name.replace (found, 4, "\n");

    return name;
}

/** The path of the mapped file in /proc/self/maps whose range holds address. */
std::string mappedFileHolding (uintptr_t address)
{
    auto* maps = std::fopen ("/proc/self/maps", "re");

    if (maps == nullptr)
        return {};

    std::string path;
    char* line = nullptr;
    size_t capacity = 0;

    while (path.empty() && ::getline (&line, &capacity, maps) > 0)
    {
        uintmax_t start = 0, end = 0;
        int nameOffset = 0;

        // start-end perms offset device inode, then the name after spaces.
        if (std::sscanf (line, "%" SCNxMAX "-%" SCNxMAX " %*s %*s %*s %*s %n", &start, &end, &nameOffset) < 2
            || address < start || address >= end || line[nameOffset] != '/')
            continue;

        path.assign (line + nameOffset, std::strcspn (line + nameOffset, "\n"));
    }

    std::free (line);
    std::fclose (maps);
    return unescapedMapName (path);
}
} // namespace

std::string RunningExecutable::systemPath()
{
    return mappedFileHolding (reinterpret_cast<uintptr_t> (&RunningExecutable::systemPath));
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
