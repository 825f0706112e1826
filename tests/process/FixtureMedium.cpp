/*
 * Lays out a temporary installation medium on disk, so that a test can start a copy of the built
 * launcher from inside its package. The constructor creates the package folders and copies the
 * launcher in; later calls add files beneath the same root. The destructor deletes the whole tree.
 */
#include "FixtureMedium.h"

namespace
{
const char* const packageContents = "ORLO Setup.app/Contents";
}

FixtureMedium::FixtureMedium (const juce::String& mediumFolderName)
    : m_base (juce::File::createTempFile ("orlo-medium")),
      m_root (m_base.getChildFile (mediumFolderName))
{
    m_root.getChildFile (packageContents).getChildFile ("MacOS").createDirectory();
    resources().createDirectory();
    juce::File (ORLO_LAUNCHER).copyFileTo (launcher());
    launcher().setExecutePermission (true);
}

FixtureMedium::~FixtureMedium()
{
    // The base is the temporary folder and the root only a named child of it, so deleting the root
    // alone would leave the base behind.
    m_base.deleteRecursively();
}

juce::File FixtureMedium::launcher() const
{
    return m_root.getChildFile (packageContents).getChildFile ("MacOS/orlo-setup");
}

juce::File FixtureMedium::resources() const
{
    return m_root.getChildFile (packageContents).getChildFile ("Resources");
}

void FixtureMedium::addShippedResources() const
{
    // Only the parent folder's name is kept: a/en.lproj/LocalizableStrings.xml lands in
    // Resources/en.lproj.
    for (const auto& table : juce::File (ORLO_PACKAGE_DIR).findChildFiles (juce::File::findFiles, true, "LocalizableStrings.xml"))
    {
        const auto localisation = resources().getChildFile (table.getParentDirectory().getFileName());
        localisation.createDirectory();
        table.copyFileTo (localisation.getChildFile (table.getFileName()));
    }

    for (const auto& image : juce::File (ORLO_ARTWORK_DIR).findChildFiles (juce::File::findFiles, false, "*.png"))
        image.copyFileTo (resources().getChildFile (image.getFileName()));
}

void FixtureMedium::writeTable (const juce::String& localisation, const juce::MemoryBlock& bytes) const
{
    const auto table = resources().getChildFile (localisation + ".lproj/LocalizableStrings.xml");
    table.getParentDirectory().createDirectory();
    // JUCE deletes the target when given zero bytes, so an empty block leaves the localisation
    // without a table.
    table.replaceWithData (bytes.getData(), bytes.getSize());
}

juce::File FixtureMedium::addFile (const juce::String& relativePath, const juce::String& content) const
{
    const auto file = m_root.getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    file.replaceWithText (content);
    return file;
}
