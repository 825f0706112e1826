#include "CPLWResource.h"
#include "PackageBundle.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
const char* const allKeys[] = {
    "Common_Language", "Setup_YourProduct", "Setup_SelectProduct", "Setup_InstallTonmere",
    "Setup_InstallTessal", "Setup_InstallTessal5RCntlPanel", "Setup_InstallVioIDriver",
    "Setup_InstallSelka", "Menu_Item_Exit", "Common_ErrorDialogTitle", "Button_Close",
    "Common_ConfirmationDialogTitle", "Button_Ok", "Setup_LatestOSVersion",
    "Setup_PreviousOSVersion", "Setup_LowerOSVersion", "Setup_TonmereInstallerNotFound",
    "Setup_CannotStartupTonmereInstaller", "Setup_TonmereRecordingStudioInstallerNotFound",
    "Setup_CannotStartupTonmereRecordingStudiInstaller", "Setup_TessalInstallerNotFound",
    "Setup_CannotStartupTessalInstaller", "Setup_Tessal5RSettingToolInstallerNotFound",
    "Setup_CannotStartupTessal5RSettingToolInstaller", "Setup_Vio1DriverInstallerNotFound",
    "Setup_CannotStartupVio1DriverInstaller", "Setup_NoApplicationForInstaller",
    "Setup_NoPackageForThisSystem", "Setup_NoInstallerForPackage", "Setup_NoWindowsInstallerForPackage",
};

/** Runs check on every string table the package ships, read as the launcher reads it, with
    the language its folder names. */
void forEachShippedTable (const std::function<void (const juce::File& table, const juce::String& language,
                                                    const CPLWResource& texts)>& check)
{
    const juce::File package (ORLO_PACKAGE_DIR);
    const auto tables = package.findChildFiles (juce::File::findFiles, true, "LocalizableStrings.xml");
    ASSERT_FALSE (tables.isEmpty());

    for (const auto& table : tables)
    {
        const auto language = table.getParentDirectory().getFileNameWithoutExtension();
        SCOPED_TRACE (language);
        const PackageBundle bundle (package, { language });
        const CPLWResource texts (&bundle);
        check (table, language, texts);
    }
}
} // namespace

TEST (ShippedTables, EveryLanguageHasEveryKey)
{
    forEachShippedTable ([] (const juce::File& table, const juce::String& language, const CPLWResource& texts)
    {
        // A table may state its territory ("zh_CN") in a folder named by language alone, so
        // that a preference for either form finds it.
        const auto stated = texts.GetLocalizedString ("Common_Language");
        EXPECT_TRUE (stated == language || stated.upToFirstOccurrenceOf ("_", false, false) == language)
            << table.getFullPathName() << " states " << stated;

        for (auto* key : allKeys)
            EXPECT_TRUE (texts.GetLocalizedString (key).trim().isNotEmpty()) << key;

        const std::unique_ptr<juce::XmlElement> root (juce::XmlDocument::parse (table));
        ASSERT_NE (root, nullptr);
        EXPECT_EQ (root->getNumChildElements(), (int) std::size (allKeys)) << "the table holds other keys";
    });
}

// Without a macOS version file the newest driver is chosen, so that message must not claim
// which system is running; each names the driver's own system range.
TEST (ShippedTables, DriverMessagesAreTrueOnASystemWithoutAVersionFile)
{
    const std::pair<const char*, const char*> rangeOfKey[] = {
        { "Setup_LatestOSVersion",   "10.11" },
        { "Setup_PreviousOSVersion", "10.10" },
        { "Setup_LowerOSVersion",    "10.9" },
    };

    forEachShippedTable ([&rangeOfKey] (const juce::File&, const juce::String&, const CPLWResource& texts)
    {
        for (const auto& [key, range] : rangeOfKey)
            EXPECT_TRUE (texts.GetLocalizedString (key).contains (range)) << key;

        const auto newest = texts.GetLocalizedString ("Setup_LatestOSVersion");
        const auto words = juce::StringArray::fromTokens (newest, " .,;:", "");
        EXPECT_FALSE (words.contains ("Mac")) << newest;
    });
}

// The launcher puts the package's file name where "{package}" stands, and the kind of package
// this system takes where "{kind}" does: a translation without them would leave the user guessing
// which package is meant, or what would install it.
TEST (ShippedTables, TheNoApplicationMessagesNameThePackageAndItsKind)
{
    struct Case { const char* key; std::vector<const char*> placeholders; };
    const Case cases[] = {
        { "Setup_NoApplicationForInstaller", { "{package}" } },
        { "Setup_NoPackageForThisSystem",    { "{package}", "{kind}" } },
        { "Setup_NoInstallerForPackage",     { "{package}", "{kind}" } },
        { "Setup_NoWindowsInstallerForPackage", { "{package}" } },
    };

    forEachShippedTable ([&] (const juce::File&, const juce::String&, const CPLWResource& texts)
    {
        for (const auto& c : cases)
        {
            const auto text = texts.GetLocalizedString (c.key);

            for (const auto* placeholder : c.placeholders)
            {
                EXPECT_TRUE (text.contains (placeholder)) << c.key << ": " << text;
                EXPECT_EQ (text.indexOf (placeholder), text.lastIndexOf (placeholder)) << c.key << ": " << text;
            }
        }
    });
}
