/*
 * Reads a folder's names once into a lower-case set, so that later lookups need no disk access.
 */
#include "FolderListing.h"

#include "SystemFiles.h"

#include <algorithm>
#include <cctype>

namespace TonmereSetup
{
namespace
{
std::string lowerCase (std::string name)
{
    // Taken as unsigned char because std::tolower is undefined for negative values, which UTF-8
    // bytes can give.
    std::transform (name.begin(), name.end(), name.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return name;
}
} // namespace

FolderListing::FolderListing (const juce::File& folder)
{
    const auto names = SystemFiles::namesIn (folder);

    if (! names.has_value())
        return;

    for (const auto& name : *names)
        m_names.insert (lowerCase (name));

    // Stays false after a failed reading, so mayHold answers true for every name.
    m_listed = true;
}

bool FolderListing::mayHold (const char* name) const
{
    return ! m_listed || m_names.count (lowerCase (name)) > 0;
}

} // namespace TonmereSetup
