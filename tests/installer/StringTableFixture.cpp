#include "StringTableFixture.h"

#include "CPLWResource.h"
#include "PackageBundle.h"

namespace
{
    const char* const boxKeys[] = {
        "Common_ErrorDialogTitle", "Button_Close", "Common_ConfirmationDialogTitle", "Button_Ok",
        "Setup_LatestOSVersion", "Setup_PreviousOSVersion", "Setup_LowerOSVersion",
        "Setup_TonmereInstallerNotFound", "Setup_CannotStartupTonmereInstaller",
        "Setup_TessalInstallerNotFound", "Setup_CannotStartupTessalInstaller",
        "Setup_Tessal5RSettingToolInstallerNotFound", "Setup_CannotStartupTessal5RSettingToolInstaller",
        "Setup_TonmereRecordingStudioInstallerNotFound", "Setup_CannotStartupTonmereRecordingStudiInstaller",
        "Setup_Vio1DriverInstallerNotFound", "Setup_CannotStartupVio1DriverInstaller"
    };

    juce::String makeTable()
    {
        juce::XmlElement table ("LocalizableStrings");

        for (const auto* key : boxKeys)
            table.createNewChildElement (key)->setAttribute ("Text", StringTableFixture::textOf (key));

        return table.toString();
    }
}

StringTableFixture::StringTableFixture()
{
    m_resources.makeFile ("LocalizableStrings.xml", makeTable());
    m_bundle = std::make_unique<PackageBundle> (m_resources.getRoot(), juce::StringArray());
    m_resource = std::make_unique<CPLWResource> (m_bundle.get());

    jassert (CPLWSingleton<CPLWResource>::sm_pInstance == nullptr);
    CPLWSingleton<CPLWResource>::sm_pInstance = m_resource.get();
}

StringTableFixture::~StringTableFixture()
{
    CPLWSingleton<CPLWResource>::sm_pInstance = nullptr;
}

juce::String StringTableFixture::textOf (const juce::String& key)
{
    return "text of " + key;
}
