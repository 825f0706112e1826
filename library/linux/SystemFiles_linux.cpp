/*
 * Answers questions about files by turning each juce::File into the system's bytes and passing
 * them to a POSIX or C library call. Nothing is kept between calls, so an answer describes only
 * the moment it was asked.
 */
#include "SystemFiles.h"
#include "SystemPath.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
SystemFiles::Kind kindOf (mode_t mode)
{
    using Kind = SystemFiles::Kind;

    if (S_ISDIR (mode))  return Kind::folder;
    if (S_ISREG (mode))  return Kind::file;
    if (S_ISFIFO (mode)) return Kind::pipe;
    if (S_ISSOCK (mode)) return Kind::socket;
    // Character and block devices end here, with any type not tested above.
    return Kind::device;
}

juce::String whyUnreachable (int error)
{
    switch (error)
    {
        case EACCES:  return "a folder on its path is not readable";
        case ENOTDIR: return "a name on its path is a file, not a folder";
        case ELOOP:   return "its symbolic links go round in a loop";
        default:      return std::strerror (error);
    }
}
} // namespace

SystemFiles::Entry SystemFiles::entry (const juce::File& file)
{
    const auto path = SystemPath::toBytes (file);
    struct stat info {};

    if (::stat (path.c_str(), &info) == 0)
        return { kindOf (info.st_mode), {} };

    // Saved at once, since a later call may overwrite errno.
    const auto error = errno;

    if (error != ENOENT)
        return { Kind::unreachable, whyUnreachable (error) };

    // stat follows links and lstat does not: for a link to a deleted file the first fails with
    // ENOENT and the second succeeds. When both fail, the name itself is absent.
    return { ::lstat (path.c_str(), &info) == 0 ? Kind::danglingLink : Kind::missing, {} };
}

bool SystemFiles::mayLookIn (const juce::File& folder)
{
    // On a folder, X_OK asks for search permission, not for reading; access judges by the real
    // user id, not the effective one.
    return ::access (SystemPath::toBytes (folder).c_str(), X_OK) == 0;
}

std::optional<std::vector<std::string>> SystemFiles::namesIn (const juce::File& folder)
{
    auto* entries = ::opendir (SystemPath::toBytes (folder).c_str());

    if (entries == nullptr)
        return std::nullopt;

    std::vector<std::string> names;

    while (const auto* entry = ::readdir (entries))
        if (std::strcmp (entry->d_name, ".") != 0 && std::strcmp (entry->d_name, "..") != 0)
            names.emplace_back (entry->d_name);

    ::closedir (entries);
    // An empty folder gives an empty list, distinct from the nullopt of a failed opendir.
    return names;
}

std::optional<juce::int64> SystemFiles::sizeOf (const juce::File& file)
{
    struct stat info {};

    if (::stat (SystemPath::toBytes (file).c_str(), &info) != 0)
        return std::nullopt;

    return (juce::int64) info.st_size;
}

std::FILE* SystemFiles::openForReading (const juce::File& file)
{
    // The caller owns the stream and must close it.
    return std::fopen (SystemPath::toBytes (file).c_str(), "rb");
}
