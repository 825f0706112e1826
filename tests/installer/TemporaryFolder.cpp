#include "TemporaryFolder.h"

TemporaryFolder::TemporaryFolder()
    : m_root (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("orlo-installer-test", {}, false))
{
    m_root.createDirectory();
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
