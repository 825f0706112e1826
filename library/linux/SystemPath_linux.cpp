#include "SystemPath.h"
#include "StrictUtf8.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

namespace
{
/** Handles opened for names that are not text, by the prefix that stands for them. They stay
    open for the run: the files below them are looked up whenever a button is pressed. */
class HandleTable
{
public:
    static HandleTable& get()
    {
        static HandleTable table;
        return table;
    }

    /** The prefix standing for the folder at bytes, opening a handle the first time. */
    juce::String prefixFor (const std::string& bytes)
    {
        const std::lock_guard<std::mutex> lock (m_mutex);

        for (const auto& [prefix, folder] : m_folders)
            if (folder == bytes)
                return prefix;

        const auto handle = ::open (bytes.c_str(), O_PATH | O_CLOEXEC);

        if (handle < 0)
            return {};

        const auto prefix = "/proc/self/fd/" + juce::String (handle);
        m_folders[prefix] = bytes;
        return prefix;
    }

    /** The folder's bytes behind the prefix that path starts with, and the rest of path. */
    bool split (const juce::String& path, std::string& folder, juce::String& rest)
    {
        const std::lock_guard<std::mutex> lock (m_mutex);

        for (const auto& [prefix, bytes] : m_folders)
        {
            if (path == prefix || path.startsWith (prefix + "/"))
            {
                folder = bytes;
                rest = path.substring (prefix.length());
                return true;
            }
        }

        return false;
    }

private:
    std::mutex m_mutex;
    std::map<juce::String, std::string> m_folders;
};

bool isText (const std::string& bytes)
{
    return StrictUtf8::isValid (bytes.data(), bytes.size());
}

/** The end of the deepest name in bytes that is not text; 0 when every name is text. */
size_t endOfLastNameThatIsNotText (const std::string& bytes)
{
    size_t end = 0;

    for (size_t start = 0; start < bytes.size();)
    {
        const auto next = std::min (bytes.find ('/', start), bytes.size());

        if (! isText (bytes.substr (start, next - start)))
            end = next;

        start = next + 1;
    }

    return end;
}
} // namespace

juce::File SystemPath::toFile (const std::string& bytes)
{
    if (bytes.empty() || bytes.front() != '/')
        return {};

    const auto end = endOfLastNameThatIsNotText (bytes);

    if (end == 0)
        return juce::File (juce::String::fromUTF8 (bytes.data(), (int) bytes.size()));

    const auto prefix = HandleTable::get().prefixFor (bytes.substr (0, end));

    if (prefix.isEmpty())
        return {};

    const auto rest = bytes.substr (end);
    return juce::File (prefix + juce::String::fromUTF8 (rest.data(), (int) rest.size()));
}

std::string SystemPath::toBytes (const juce::File& file)
{
    std::string folder;
    juce::String rest;

    if (HandleTable::get().split (file.getFullPathName(), folder, rest))
        return folder + rest.toStdString();

    return file.getFullPathName().toStdString();
}

juce::File SystemPath::resolve (const std::string& bytes)
{
    if (! bytes.empty() && bytes.front() == '/')
        return toFile (bytes);

    // The working folder's own bytes: its name need not be text.
    char* workingFolder = ::getcwd (nullptr, 0);
    const auto absolute = std::string (workingFolder != nullptr ? workingFolder : "") + "/" + bytes;
    std::free (workingFolder);
    return toFile (absolute);
}
