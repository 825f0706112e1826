#include "RunningExecutable.h"
#include "SystemPath.h"

#include <climits>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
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

/** A copy that autorun.sh made: the only entry of a folder that belongs to this user and that
    no one else may enter. A program on a medium has its package's folders around it. */
bool isPrivateCopy (const std::string& program)
{
    const auto folder = program.substr (0, program.rfind ('/'));
    struct stat info {};

    if (folder.empty() || ::lstat (folder.c_str(), &info) != 0 || ! S_ISDIR (info.st_mode)
        || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return false;

    auto* entries = ::opendir (folder.c_str());

    if (entries == nullptr)
        return false;

    int count = 0;

    while (const auto* entry = ::readdir (entries))
        if (std::strcmp (entry->d_name, ".") != 0 && std::strcmp (entry->d_name, "..") != 0)
            ++count;

    ::closedir (entries);
    return count == 1;
}

/** True when both paths name regular files, not the same one, with the same bytes. */
bool isSameProgramElsewhere (const std::string& copy, const std::string& original)
{
    struct stat copyInfo {}, originalInfo {};

    if (::stat (copy.c_str(), &copyInfo) != 0 || ::stat (original.c_str(), &originalInfo) != 0
        || ! S_ISREG (copyInfo.st_mode) || ! S_ISREG (originalInfo.st_mode)
        || (copyInfo.st_dev == originalInfo.st_dev && copyInfo.st_ino == originalInfo.st_ino)
        || copyInfo.st_size != originalInfo.st_size)
        return false;

    // Both were just read whole (the original by the copying), so this reads from memory.
    std::unique_ptr<std::FILE, decltype (&std::fclose)> a (std::fopen (copy.c_str(), "rbe"), &std::fclose),
                                                          b (std::fopen (original.c_str(), "rbe"), &std::fclose);

    if (a == nullptr || b == nullptr)
        return false;

    std::vector<char> chunkA (1 << 16), chunkB (1 << 16);

    for (;;)
    {
        const auto readA = std::fread (chunkA.data(), 1, chunkA.size(), a.get());
        const auto readB = std::fread (chunkB.data(), 1, chunkB.size(), b.get());

        if (readA != readB || std::memcmp (chunkA.data(), chunkB.data(), readA) != 0)
            return false;

        if (readA < chunkA.size())
            return std::feof (a.get()) && std::feof (b.get());
    }
}

/** The original that this program is a copy of, as copiedFromVariable names it; empty when it
    does not count. The variable is removed either way. */
std::string copiedFrom (const std::string& program)
{
    const auto* variable = std::getenv (RunningExecutable::copiedFromVariable);
    const std::string original = variable != nullptr ? variable : "";
    ::unsetenv (RunningExecutable::copiedFromVariable);

    const auto counts = ! original.empty() && original[0] == '/' && ! program.empty()
                     && isPrivateCopy (program) && isSameProgramElsewhere (program, original);
    return counts ? original : std::string();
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
        const auto path = systemPath();

        if (const auto original = copiedFrom (path); ! original.empty())
            return SystemPath::toFile (original);

        // Without /proc the framework's answer (the path the program was started by) is the best left.
        return path.empty() ? juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            : SystemPath::toFile (path);
    }();

    return executable;
}
