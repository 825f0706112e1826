/*
 * Builds an XML string table with one element for each listed key, writes it into a fixture
 * package and shares that package. The texts come from textOf, which tests can call too, so the
 * expected text and the served one cannot drift apart.
 */
#include "StringTableFixture.h"

namespace
{
const char* const boxKeys[] = {
    "Common_ErrorDialogTitle", "Button_Close", "Common_ConfirmationDialogTitle", "Button_Ok",
    "Setup_LatestOSVersion", "Setup_PreviousOSVersion", "Setup_LowerOSVersion",
    "Setup_TonmereInstallerNotFound", "Setup_CannotStartupTonmereInstaller",
    "Setup_TessalInstallerNotFound", "Setup_CannotStartupTessalInstaller",
    "Setup_Tessal5RSettingToolInstallerNotFound", "Setup_CannotStartupTessal5RSettingToolInstaller",
    "Setup_TonmereRecordingStudioInstallerNotFound", "Setup_CannotStartupTonmereRecordingStudiInstaller",
    "Setup_Vio1DriverInstallerNotFound", "Setup_CannotStartupVio1DriverInstaller",
    "Setup_NoApplicationForInstaller", "Setup_NoPackageForThisSystem", "Setup_NoInstallerForPackage",
    "Setup_NoWindowsInstallerForPackage"
};

juce::String makeTable()
{
    juce::XmlElement table ("LocalizableStrings");

    // The key becomes the element's name, so it has to be a valid XML name, without spaces.
    for (const auto* key : boxKeys)
        table.createNewChildElement (key)->setAttribute ("Text", StringTableFixture::textOf (key));

    return table.toString();
}
}

StringTableFixture::StringTableFixture()
{
    m_package.write ("LocalizableStrings.xml", makeTable());
    m_package.share();
}

StringTableFixture::~StringTableFixture() = default;

juce::String StringTableFixture::textOf (const juce::String& key)
{
    // The placeholders stay in the text: "Button_Ok" gives "text of Button_Ok {package} {kind}",
    // so a box that fills them in shows something other than textOf returns.
    return "text of " + key + " {package} {kind}";
}
