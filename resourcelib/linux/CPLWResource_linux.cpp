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
}

CPLWResource::~CPLWResource()
{
    m_pLocalizedStrings.reset();
    DisposeBuffer();
}

int CPLWResource::Load (const juce::String& name, const juce::String& type,
                        unsigned char* buffer, int bufferSize, int* outFileSize)
{
    const auto& bundle = m_pBundle != nullptr ? *m_pBundle : PackageBundle::getMainBundle();
    const auto path = bundle.copyResourceFile (name, type).getFullPathName();

    int size = -1;
    int count = 0;
    struct stat info {};

    if (path.isNotEmpty() && ::stat (path.toRawUTF8(), &info) == 0 && info.st_size <= INT_MAX)
    {
        size = (int) info.st_size;

        if (size > 0 && buffer != nullptr && bufferSize > 0)
        {
            if (auto* file = std::fopen (path.toRawUTF8(), "rb"))
            {
                count = (int) std::fread (buffer, 1, (size_t) juce::jmin (bufferSize, size), file);
                std::fclose (file);
            }
        }
    }

    if (outFileSize != nullptr)
        *outFileSize = size;

    return count;
}
