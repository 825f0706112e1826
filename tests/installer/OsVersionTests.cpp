/*
 * Checks the comparison of system versions against lists written to a temporary folder, so the
 * results do not depend on the version of the machine that runs the tests. One test walks a table
 * of listed and required versions; the other offers lists from which no version can be read and
 * expects true for each.
 */
#include "CMacUtil.h"
#include "TemporaryFolder.h"
#include "VersionListFixture.h"

#include <gtest/gtest.h>

namespace
{
struct VersionCase
{
    const char* system;
    int major, minor, patch;
    bool atLeast;
};

// The required version has three numbers, while the listed one may have fewer; parts it lacks
// count as zero, so "10.9" meets 10.9.0 but not 10.9.1.
const VersionCase versionCases[] = {
    { "10.11",    10, 11, 0, true },
    { "10.11.0",  10, 11, 0, true },
    { "10.11.6",  10, 11, 0, true },
    { "10.12",    10, 11, 0, true },
    { "11.0.1",   10, 11, 0, true },
    { "10.10.5",  10, 11, 0, false },
    { "10.10.5",  10, 9,  0, true },
    { "10.9",     10, 9,  0, true },
    { "10.8.5",   10, 9,  0, false },
    { "10.9",     10, 9,  1, false },
    { "10.9.1",   10, 9,  1, true },
    { "10.10",    10, 9,  0, true },   // numbers, not characters: 10 > 9
    { "10.9",     10, 10, 0, false },
    { "10",       10, 0,  0, true },   // 10.0.0 sheds both zero parts
    { "10.0.1",   10, 0,  0, true },
    { "9.20",     10, 0,  0, false },
};
}

TEST (OsVersionTest, ComparesTheListedVersionWithTheRequiredOne)
{
    TemporaryFolder folder;
    const auto versionList = folder.getRoot().getChildFile ("SystemVersion.plist");

    for (const auto& c : versionCases)
    {
        SCOPED_TRACE (juce::String::formatted ("system %s, required %d.%d.%d", c.system, c.major, c.minor, c.patch).toStdString());
        writeVersionList (versionList, c.system);

        EXPECT_EQ (CMacUtil::greaterThanOrEqualMajorVersion (c.major, c.minor, c.patch, versionList), c.atLeast);
    }
}

TEST (OsVersionTest, AnUnreadableVersionCountsAsNewEnough)
{
    TemporaryFolder folder;
    const auto versionList = folder.getRoot().getChildFile ("SystemVersion.plist");

    // Nothing has been written yet, so the file does not exist. The required 99.0.0 is above each
    // version these lists hold, so true can only come from the unreadable case, not from a
    // comparison that succeeded.
    EXPECT_TRUE (CMacUtil::greaterThanOrEqualMajorVersion (99, 0, 0, versionList)) << "missing file";

    writeVersionList (versionList, {});
    EXPECT_TRUE (CMacUtil::greaterThanOrEqualMajorVersion (99, 0, 0, versionList)) << "no ProductVersion";

    versionList.replaceWithText ("<plist><dict><key>ProductVersion</key><integer>10</integer></dict></plist>");
    EXPECT_TRUE (CMacUtil::greaterThanOrEqualMajorVersion (99, 0, 0, versionList)) << "version that is no text";

    versionList.replaceWithText ("<plist><dict><key>ProductVersion</key><string>10.8");
    EXPECT_TRUE (CMacUtil::greaterThanOrEqualMajorVersion (99, 0, 0, versionList)) << "malformed list";
}
