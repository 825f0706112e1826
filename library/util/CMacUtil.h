#pragma once

#include <juce_core/juce_core.h>

/** Questions about the running operating system. */
class CMacUtil
{
public:
    /** Where the system records its version, under the key "ProductVersion". */
    static constexpr const char* systemVersionPropertyList = "/System/Library/CoreServices/SystemVersion.plist";

    /** True when the running system's version is major.minor.patch or later. The version is
        read from the property list at versionPropertyList; a system whose version cannot be
        read counts as new enough. */
    static bool greaterThanOrEqualMajorVersion (int major, int minor, int patch,
                                                const juce::File& versionPropertyList = juce::File (systemVersionPropertyList));

    CMacUtil() = delete;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CMacUtil)
};
