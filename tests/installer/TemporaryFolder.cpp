#include "TemporaryFolder.h"

#include <stdexcept>
#include <stdlib.h>
#include <sys/stat.h>

namespace
{
/** A new folder that no other test process can have chosen: tests run in parallel, and a name
    found free and then created can be taken by another process in between. */
juce::File makeUniqueFolder()
{
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile ("orlo-installer-test.XXXXXX")
                       .getFullPathName()
                       .toStdString();
    // Without a folder of its own a test would write beside others': it fails instead.
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("no temporary folder: " + pattern);

    // Readable by all, as a medium is: some tests run the launcher as another user.
    ::chmod (pattern.c_str(), 0755);

    return juce::File (pattern);
}
} // namespace

TemporaryFolder::TemporaryFolder()
    : m_root (makeUniqueFolder())
{
}

TemporaryFolder::~TemporaryFolder()
{
    m_root.deleteRecursively();
}

juce::File TemporaryFolder::makeFolder (const juce::String& relativePath) const
{
    const auto folder = m_root.getChildFile (relativePath);
    folder.createDirectory();
    return folder;
}

juce::File TemporaryFolder::makeFile (const juce::String& relativePath, const juce::String& content) const
{
    const auto file = m_root.getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    // Line ends as on the medium and in scripts: a carriage return would break a "#!" line.
    file.replaceWithText (content, false, false, "\n");
    return file;
}
