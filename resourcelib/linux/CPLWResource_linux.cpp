/*
 * Fills the string tables when the manager is created and reads resource files into buffers the
 * caller supplies. A name and type go to the bundle for the matching copies, and the first copy is
 * measured and read. A missing file is reported through the size, not through the byte count.
 */
#include "CPLWResource.h"
#include "PackageBundle.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>

CPLWResource::CPLWResource()
    : CPLWResource (&PackageBundle::getMainBundle())
{
}

CPLWResource::CPLWResource (const PackageBundle* bundle)
    : m_pBundle (bundle)
{
    m_pLocalizedStrings.reset (LoadXml ("LocalizableStrings", "xml"));

    // English is loaded only beside a localized table, so m_pEnglishStrings stays null whenever
    // that one failed to load.
    if (m_pLocalizedStrings != nullptr)
        m_pEnglishStrings = LoadEnglishXml ("LocalizableStrings", "xml");
}

CPLWResource::~CPLWResource()
{
    m_pLocalizedStrings.reset();
    m_pEnglishStrings.reset();
    DisposeBuffer();
}

bool CPLWResource::HasResourcesFolder() const
{
    const auto& bundle = m_pBundle != nullptr ? *m_pBundle : PackageBundle::getMainBundle();
    return bundle.getResourcesFolder().isDirectory();
}

juce::Array<juce::File> CPLWResource::CopiesOf (const juce::String& name, const juce::String& type) const
{
    const auto& bundle = m_pBundle != nullptr ? *m_pBundle : PackageBundle::getMainBundle();
    return bundle.resourceFileCopies (name, type);
}

int CPLWResource::Load (const juce::String& name, const juce::String& type,
                        unsigned char* buffer, int bufferSize, int* outFileSize)
{
    // The most preferred copy; the empty file when there is none.
    return LoadFile (CopiesOf (name, type).getFirst(), buffer, bufferSize, outFileSize);
}

int CPLWResource::LoadFile (const juce::File& file, unsigned char* buffer, int bufferSize, int* outFileSize)
{
    const auto path = file.getFullPathName();

    // Stays -1 when there is no file or it exceeds INT_MAX, whereas an empty file gives 0; the
    // return value is 0 in both cases.
    int size = -1;
    int count = 0;
    struct stat info {};

    if (path.isNotEmpty() && ::stat (path.toRawUTF8(), &info) == 0 && info.st_size <= INT_MAX)
    {
        size = (int) info.st_size;

        if (size > 0 && buffer != nullptr && bufferSize > 0)
        {
            if (auto* stream = std::fopen (path.toRawUTF8(), "rb"))
            {
                // A 250-byte file and a 100-byte buffer give 100 here and 250 in outFileSize,
                // which shows the caller the cut.
                count = (int) std::fread (buffer, 1, (size_t) juce::jmin (bufferSize, size), stream);
                std::fclose (stream);
            }
        }
    }

    if (outFileSize != nullptr)
        *outFileSize = size;

    return count;
}
