/*
 * Builds a package folder in a temporary place and hands out resource managers that read it. A
 * test writes its files first, then calls open for a manager of its own or share to install one as
 * the singleton. The destructor puts the earlier singleton back before the shared manager goes.
 */
#include "FixturePackage.h"

FixturePackage::FixturePackage (juce::StringArray localisations)
    : m_root (juce::String(), juce::TemporaryFile::useHiddenFile),
      m_resources (m_root.getFile().getChildFile ("Resources")),
      m_bundle (m_resources, std::move (localisations))
{
    m_resources.createDirectory();
}

FixturePackage::~FixturePackage()
{
    if (m_shared != nullptr)
        CPLWSingleton<CPLWResource>::sm_pInstance = m_previousInstance;

    m_shared.reset();
    // TemporaryFile removes its path with a plain delete, which fails on a folder that has files
    // in it, so the tree goes first.
    m_root.getFile().deleteRecursively();
}

juce::File FixturePackage::write (const juce::String& relativePath, const juce::MemoryBlock& bytes) const
{
    const auto file = m_resources.getChildFile (relativePath);
    file.getParentDirectory().createDirectory();

    // JUCE deletes the file when asked to write no bytes.
    if (bytes.isEmpty())
    {
        // create leaves an existing file as it is, so old contents have to go first.
        file.deleteFile();
        file.create();
    }
    else
        file.replaceWithData (bytes.getData(), bytes.getSize());

    return file;
}

juce::File FixturePackage::write (const juce::String& relativePath, const juce::String& text) const
{
    return write (relativePath, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
}

juce::File FixturePackage::writeTable (const juce::String& entries, const juce::String& localisation) const
{
    const auto folder = localisation.isEmpty() ? juce::String() : localisation + ".lproj/";
    return write (folder + "LocalizableStrings.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LocalizableStrings>" + entries + "</LocalizableStrings>\n");
}

std::unique_ptr<CPLWResource> FixturePackage::open() const
{
    return std::make_unique<CPLWResource> (&m_bundle);
}

CPLWResource& FixturePackage::share()
{
    // A second share must not record this package's own manager, which the assignment below
    // destroys, as the one to restore.
    if (m_shared == nullptr)
        m_previousInstance = CPLWSingleton<CPLWResource>::sm_pInstance;

    m_shared = open();
    CPLWSingleton<CPLWResource>::sm_pInstance = m_shared.get();
    return *m_shared;
}
