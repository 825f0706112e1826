#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <unordered_set>

namespace TonmereSetup
{

/** The names in one folder, read in one go, to tell which of many candidate names can be there
    at all. Names are compared without regard to case, because FAT and Joliet media find a name
    that way; whether a candidate really is there stays the business of the usual test. */
class FolderListing
{
public:
    /** Reads folder; a folder that cannot be listed (it may still be searchable) rules nothing out. */
    explicit FolderListing (const juce::File& folder);

    /** False only when no entry of the folder can bear the name. */
    bool mayHold (const char* name) const;

private:
    bool m_listed = false;
    std::unordered_set<std::string> m_names;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FolderListing)
};

} // namespace TonmereSetup
