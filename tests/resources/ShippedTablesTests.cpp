#include "CPLWResource.h"
#include "PackageBundle.h"

#include <gtest/gtest.h>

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
    "Setup_CannotStartupVio1DriverInstaller",
};
} // namespace

TEST (ShippedTables, EveryLanguageHasEveryKey)
{
    const juce::File package (ORLO_PACKAGE_DIR);
    const auto tables = package.findChildFiles (juce::File::findFiles, true, "LocalizableStrings.xml");
    ASSERT_FALSE (tables.isEmpty());

    for (const auto& table : tables)
    {
        const auto language = table.getParentDirectory().getFileNameWithoutExtension();
        const PackageBundle bundle (package, { language });
        const CPLWResource resources (&bundle);

        EXPECT_EQ (resources.GetLocalizedString ("Common_Language"), language) << table.getFullPathName();

        for (auto* key : allKeys)
            EXPECT_TRUE (resources.GetLocalizedString (key).trim().isNotEmpty()) << language << ": " << key;

        const std::unique_ptr<juce::XmlElement> root (juce::XmlDocument::parse (table));
        ASSERT_NE (root, nullptr);
        EXPECT_EQ (root->getNumChildElements(), (int) std::size (allKeys)) << language << " holds other keys";
    }
}
