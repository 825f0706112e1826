/*
 * Checks in which order languages are preferred and where a package keeps its resources. Two tests
 * turn settings, given as environment variables or as language tags, into a list of folder names
 * and compare the whole list, order included. The other two work out the package layout from
 * paths. Settings and paths are passed in as values, so the tests change no environment variable
 * and create no folder.
 */
#include "PackageBundle.h"
#include "PackageLayout.h"
#include "PreferredLocalisations.h"

#include <gtest/gtest.h>

#include <map>

TEST (PreferredLocalisationsTest, FollowsGettextOrder)
{
    struct Case
    {
        std::map<std::string, juce::String> environment;
        juce::StringArray expected;
    };

    // A locale loses its encoding and modifier, then gives its full name followed by the bare
    // language; "en" closes the list. LANGUAGE entries come before the locale's own: "de:ja_JP"
    // with LANG fr_FR gives de, ja_JP, ja, fr_FR, fr, en. A name is listed once, at its first
    // place, so "zh_HK:ja" with LANG zh_CN has zh before ja and not again after zh_CN. Empty
    // entries and C inside LANGUAGE are skipped.
    const Case cases[] = {
        { {},                                                        { "en" } },
        { { { "LANG", "ja_JP.UTF-8" } },                             { "ja_JP", "ja", "en" } },
        { { { "LANG", "de_DE.UTF-8" }, { "LC_MESSAGES", "fr_FR" } }, { "fr_FR", "fr", "en" } },
        { { { "LC_ALL", "es_ES@euro" }, { "LANG", "ja_JP" } },       { "es_ES", "es", "en" } },
        { { { "LANG", "ja_JP.eucJP@mod" } },                         { "ja_JP", "ja", "en" } },
        { { { "LANG", "ja" } },                                      { "ja", "en" } },
        { { { "LANGUAGE", "de:ja_JP" }, { "LANG", "fr_FR.UTF-8" } }, { "de", "ja_JP", "ja", "fr_FR", "fr", "en" } },
        { { { "LANGUAGE", "de::C:ja" }, { "LANG", "en_GB.UTF-8" } }, { "de", "ja", "en_GB", "en" } },
        { { { "LANGUAGE", "ja" }, { "LANG", "C" } },                 { "en" } },  // ignored for C
        { { { "LANGUAGE", "ja" }, { "LC_ALL", "POSIX" } },           { "en" } },
        { { { "LANGUAGE", "ja" }, { "LANG", "C.UTF-8" } },           { "ja", "en" } },
        { { { "LANGUAGE", "ja" } },                                  { "en" } },  // unset locale is C
        { { { "LC_ALL", "" }, { "LANG", "ja_JP" } },                 { "ja_JP", "ja", "en" } },
        { { { "LANG", "sr_RS.UTF-8@latin" } },                       { "sr_RS", "sr", "en" } },
        // Hong Kong and Macau write Traditional Chinese: Taiwan's table before Simplified.
        { { { "LANG", "zh_HK.UTF-8" } },                             { "zh_HK", "zh_TW", "zh", "en" } },
        { { { "LANG", "zh_MO.UTF-8" } },                             { "zh_MO", "zh_TW", "zh", "en" } },
        { { { "LANG", "zh_TW.UTF-8" } },                             { "zh_TW", "zh", "en" } },
        { { { "LANG", "zh_CN.UTF-8" } },                             { "zh_CN", "zh", "en" } },
        { { { "LANGUAGE", "zh_HK:ja" }, { "LANG", "zh_CN.UTF-8" } },  { "zh_HK", "zh_TW", "zh", "ja", "zh_CN", "en" } },
        // A setting that is no language tag could name a folder outside the package.
        { { { "LANG", "/tmp/somewhere/evil" } },                     { "en" } },
        { { { "LANG", "../../../tmp/evil" } },                       { "en" } },
        { { { "LANG", "ja_JP/../../evil.UTF-8" } },                  { "en" } },
        { { { "LANGUAGE", "de:/tmp/evil:ja" }, { "LANG", "fr_FR" } },  { "de", "ja", "fr_FR", "fr", "en" } },
    };

    for (const auto& c : cases)
    {
        // An unset variable is reported as an empty string, just like one set to nothing. That is
        // why the case with an empty LC_ALL has to go on to LANG.
        const auto result = PreferredLocalisations::fromVariables ([&] (const char* name)
        {
            const auto found = c.environment.find (name);
            return found == c.environment.end() ? juce::String() : found->second;
        });

        EXPECT_EQ (result, c.expected) << result.joinIntoString (",") << " != " << c.expected.joinIntoString (",");
    }
}

TEST (PreferredLocalisationsTest, ReadsWindowsLanguageTags)
{
    // Hyphens become underscores and the script is left out of the name: "sr-Latn-RS" gives sr_RS,
    // then sr. For Chinese the script still counts: "zh-Hant" without a territory gives zh_TW. A
    // malformed tag is dropped alone, and the tags after it keep their place.
    const std::pair<juce::StringArray, juce::StringArray> cases[] = {
        { {},                              { "en" } },
        { { "ja-JP", "en-US" },            { "ja_JP", "ja", "en_US", "en" } },
        { { "de" },                        { "de", "en" } },
        // The script, not only the territory, tells Traditional from Simplified Chinese.
        { { "zh-Hant-TW" },                { "zh_TW", "zh", "en" } },
        { { "zh-Hant" },                   { "zh_TW", "zh", "en" } },
        { { "zh-Hant-HK" },                { "zh_HK", "zh_TW", "zh", "en" } },
        { { "zh-Hans-CN" },                { "zh_CN", "zh", "en" } },
        { { "zh-CN" },                     { "zh_CN", "zh", "en" } },
        { { "sr-Latn-RS", "ko-KR" },       { "sr_RS", "sr", "ko_KR", "ko", "en" } },
        { { "../evil", "fr-FR" },          { "fr_FR", "fr", "en" } },
    };

    for (const auto& [tags, expected] : cases)
    {
        const auto result = PreferredLocalisations::fromLanguageTags (tags);
        EXPECT_EQ (result, expected) << result.joinIntoString (",") << " != " << expected.joinIntoString (",");
    }
}

TEST (PackageBundleTest, ResourcesFolderFollowsThePackageLayout)
{
    struct Case { const char* executable; const char* resources; };
    // For a program in Contents/MacOS, Resources lies beside the MacOS folder; otherwise it lies
    // beside the program itself. The two names match in either case, but the path keeps its own
    // spelling, so "contents" stays lower-case in the result. A MacOS folder without Contents
    // above it does not count.
    const Case cases[] = {
        { "/m/ORLO Setup.app/Contents/MacOS/orlo-setup", "/m/ORLO Setup.app/Contents/Resources" },
        { "/m/ORLO Setup.app/contents/macos/orlo-setup", "/m/ORLO Setup.app/contents/Resources" },
        { "/m/bin/orlo-setup",                           "/m/bin/Resources" },
        { "/m/MacOS/orlo-setup",                         "/m/MacOS/Resources" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PackageBundle::resourcesFolderFor (juce::File (c.executable)).getFullPathName(),
                   juce::String (c.resources)) << c.executable;
}

// Windows writes the same layout with its own separator.
TEST (PackageLayout, FindsTheProgramsFolderBySeparator)
{
    struct Case { const char* folder; const char* separator; bool isProgramsFolder; };
    // The separator is an argument, so Windows paths can be checked on any system. Read with "/",
    // the backslash path has no folder boundaries and does not match. "OtherContents" shows that
    // the whole folder name must match, not just the end of the path.
    const Case cases[] = {
        { "/m/ORLO Setup.app/Contents/MacOS",          "/",  true },
        { "Z:\\m\\ORLO Setup.app\\Contents\\MacOS",    "\\", true },
        { "\\\\server\\m\\ORLO Setup.app\\contents\\macos", "\\", true },
        { "Z:\\m\\ORLO Setup.app\\Contents\\MacOS",    "/",  false },
        { "/m/OtherContents/MacOS",                    "/",  false },
        { "Z:\\m\\MacOS",                              "\\", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PackageLayout::isProgramsFolder (c.folder, c.separator), c.isProgramsFolder) << c.folder;
}
