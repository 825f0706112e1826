#include "FolderListing.h"

#include "SystemPath.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>

namespace TonmereSetup
{
namespace
{
std::string lowerCase (std::string name)
{
    std::transform (name.begin(), name.end(), name.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return name;
}
} // namespace

FolderListing::FolderListing (const juce::File& folder)
{
    auto* entries = ::opendir (SystemPath::toBytes (folder).c_str());

    if (entries == nullptr)
        return;

    while (const auto* entry = ::readdir (entries))
        m_names.insert (lowerCase (entry->d_name));

    ::closedir (entries);
    m_listed = true;
}

bool FolderListing::mayHold (const char* name) const
{
    return ! m_listed || m_names.count (lowerCase (name)) > 0;
}

} // namespace TonmereSetup
