#include "SystemFiles.h"

#include <windows.h>

#include <sys/stat.h>

namespace
{
/** The path as Windows takes it: UTF-16, whatever the ANSI code page. */
std::wstring widePath (const juce::File& file)
{
    return file.getFullPathName().toWideCharPointer();
}

SystemFiles::Kind kindOf (DWORD attributes)
{
    using Kind = SystemFiles::Kind;

    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0)    return Kind::device;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Kind::folder;
    return Kind::file;
}

bool isNotThere (DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

juce::String whyUnreachable (DWORD error)
{
    switch (error)
    {
        case ERROR_ACCESS_DENIED:         return "a folder on its path is not readable";
        case ERROR_DIRECTORY:             return "a name on its path is a file, not a folder";
        case ERROR_CANT_RESOLVE_FILENAME: return "its symbolic links go round in a loop";
        default:                          break;
    }

    wchar_t text[512] = {};
    const auto length = ::FormatMessageW (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                          0, text, (DWORD) juce::numElementsInArray (text), nullptr);
    return length > 0 ? juce::String (text, (size_t) length).trim()
                      : "Windows error " + juce::String ((juce::int64) error);
}

/** What a link or junction leads to: the system follows it when the entry is opened. */
SystemFiles::Entry entryBehindLink (const std::wstring& path)
{
    using Kind = SystemFiles::Kind;
    // No access asked for, so nothing is read or locked; the flag lets a folder be opened too.
    const auto handle = ::CreateFileW (path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
    {
        const auto error = ::GetLastError();
        return isNotThere (error) ? SystemFiles::Entry { Kind::danglingLink, {} }
                                  : SystemFiles::Entry { Kind::unreachable, whyUnreachable (error) };
    }

    BY_HANDLE_FILE_INFORMATION information {};
    const auto known = ::GetFileInformationByHandle (handle, &information) != FALSE;
    const auto error = ::GetLastError();
    ::CloseHandle (handle);
    return known ? SystemFiles::Entry { kindOf (information.dwFileAttributes), {} }
                 : SystemFiles::Entry { Kind::unreachable, whyUnreachable (error) };
}
} // namespace

SystemFiles::Entry SystemFiles::entry (const juce::File& file)
{
    const auto path = widePath (file);
    WIN32_FILE_ATTRIBUTE_DATA data {};

    if (::GetFileAttributesExW (path.c_str(), GetFileExInfoStandard, &data) == FALSE)
    {
        const auto error = ::GetLastError();
        return isNotThere (error) ? Entry { Kind::missing, {} } : Entry { Kind::unreachable, whyUnreachable (error) };
    }

    // The attributes are the link's own.
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return entryBehindLink (path);

    return { kindOf (data.dwFileAttributes), {} };
}

bool SystemFiles::mayLookIn (const juce::File& folder)
{
    // Windows lets everyone look names up below a folder they can see (it grants the bypass of
    // traverse checking to every user), even where reading the folder's list is denied.
    const auto attributes = ::GetFileAttributesW (widePath (folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::vector<std::string>> SystemFiles::namesIn (const juce::File& folder)
{
    const auto pattern = widePath (folder.getChildFile ("*"));
    WIN32_FIND_DATAW found {};
    const auto search = ::FindFirstFileExW (pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                            nullptr, FIND_FIRST_EX_LARGE_FETCH);

    if (search == INVALID_HANDLE_VALUE)
    {
        // An empty folder's list holds nothing, not even "." (a drive's top folder).
        if (::GetLastError() == ERROR_FILE_NOT_FOUND)
            return std::vector<std::string>();

        return std::nullopt;
    }

    std::vector<std::string> names;

    do
    {
        const juce::String name (found.cFileName);

        if (name != "." && name != "..")
            names.push_back (name.toStdString());
    }
    while (::FindNextFileW (search, &found) != FALSE);

    ::FindClose (search);
    return names;
}

std::optional<juce::int64> SystemFiles::sizeOf (const juce::File& file)
{
    struct _stat64 info {};

    if (::_wstat64 (widePath (file).c_str(), &info) != 0)
        return std::nullopt;

    return (juce::int64) info.st_size;
}

std::FILE* SystemFiles::openForReading (const juce::File& file)
{
    return ::_wfopen (widePath (file).c_str(), L"rb");
}
