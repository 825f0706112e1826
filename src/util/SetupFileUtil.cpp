#include "SetupFileUtil.h"

#include "CPLWResource.h"

#include <juce_events/juce_events.h>

#include <climits>
#include <cstdio>

namespace TonmereSetup
{

namespace
{
    constexpr const char* errorTitleKey = "Common_ErrorDialogTitle";
    constexpr const char* closeButtonKey = "Button_Close";

    struct DriverChoice
    {
        const char* packagePath;
        const char* messageKey;
    };

    /** The driver built for the running system, and the key of the text that says so. */
    DriverChoice chooseTessalDriver (const juce::File& versionPropertyList)
    {
        if (CMacUtil::greaterThanOrEqualMajorVersion (10, 11, 0, versionPropertyList))
            return { "ORLO USB Audio Device Driver/ORLO USB Audio Device Driver109.pkg", "Setup_LatestOSVersion" };

        if (CMacUtil::greaterThanOrEqualMajorVersion (10, 9, 0, versionPropertyList))
            return { "ORLO USB Audio Device Driver/ORLO USB Audio Device Driver108.pkg", "Setup_PreviousOSVersion" };

        return { "ORLO USB Audio Device Driver/ORLO USB Audio Device Driver105.pkg", "Setup_LowerOSVersion" };
    }

    /** A quit asked for while a box was up ends the box's loop and returns to the procedure. */
    bool isQuitRequested()
    {
        const auto* messages = juce::MessageManager::getInstanceWithoutCreating();
        return messages != nullptr && messages->hasStopMessageBeenSent();
    }

    /** A package inside a folder the search found. A folder that was not found is the empty
        path, below which the name would land at the file-system root, off the medium. */
    juce::File packageInFoundFolder (const juce::File& folder, const char* packageName)
    {
        return folder.getFullPathName().isEmpty() ? juce::File() : folder.getChildFile (packageName);
    }
}

SetupFileUtil::SetupFileUtil()
    : SetupFileUtil (LaunchEnvironment())
{
}

SetupFileUtil::SetupFileUtil (LaunchEnvironment environment)
    : m_environment (std::move (environment))
{
    m_tonmereFolder = findInstallerFolderTonmere();
    m_tessalDriverFolder = findInstallerFolderTessal();
    m_tonmerePackage = m_tonmereFolder.exists() ? m_tonmereFolder.getChildFile ("Tonmere 4.pkg") : juce::File();
    m_tessal5RSettingToolFolder = findInstallerFolderTessal5RSettingTool();
    m_tessal5RSettingToolPackage = findInstallerFileTessal5RSettingTool (m_tessal5RSettingToolFolder);
    m_tonmereRecordingStudioFolder = findInstallerFolderTonmereRecordingStudio();
    m_tonmereRecordingStudioPackage = packageInFoundFolder (m_tonmereRecordingStudioFolder, "Tonmere Recording Studio.pkg");
    m_vio1DriverFolder = findInstallerFolderVio1Driver();
}

SetupFileUtil::~SetupFileUtil() = default;

//==============================================================================
juce::File SetupFileUtil::findInstallerFolder (const juce::String& pattern) const
{
    if (! hasBaseDirectory())
        return {};

    // The search makes up to 3,600 presence tests while the window is being built, so each
    // name is formatted and joined to the folder's path directly: juce::String::formatted
    // and File::getChildFile, which parses the whole path again, would add a third to the
    // cost of the tests themselves. The patterns are plain names, so nothing needs parsing.
    const auto* format = pattern.toRawUTF8();
    const auto folderPath = juce::File::addTrailingSeparator (m_environment.baseDirectory.getFullPathName());

    // Each number is a single digit, the first never 0: the highest version comes first.
    for (int first = 9; first >= 1; --first)
    {
        for (int second = 9; second >= 0; --second)
        {
            for (int third = 9; third >= 0; --third)
            {
                char name[PATH_MAX];
                const auto length = std::snprintf (name, sizeof (name), format, first, second, third);

                // A name too long for a path cannot be on the medium.
                if (length < 0 || length >= (int) sizeof (name))
                    continue;

                auto path = folderPath;
                path.appendCharPointer (juce::CharPointer_UTF8 (name));
                const auto candidate = juce::File::createFileWithoutCheckingPath (path);

                // A package can only lie inside a folder: a file of that name is no candidate.
                if (candidate.isDirectory())
                    return candidate;
            }
        }
    }

    return {};
}

juce::File SetupFileUtil::findInstallerFolderTonmere() const
{
    return findInstallerFolder ("Tonmere_%d_%d_%d");
}

juce::File SetupFileUtil::findInstallerFolderTessal() const
{
    return findInstallerFolder ("ORLO_TESSAL_DRIVER_%d_%d_%d");
}

juce::File SetupFileUtil::findInstallerFolderTonmereRecordingStudio() const
{
    return findInstallerFolder ("TonmereRecordingStudio_%d_%d_%d");
}

juce::File SetupFileUtil::findInstallerFolderVio1Driver() const
{
    return findInstallerFolder ("ORLO_Vio1_Driver_%d_%d_%d");
}

juce::File SetupFileUtil::findInstallerFolderTessal5RSettingTool() const
{
    return hasBaseDirectory() ? m_environment.baseDirectory.getChildFile ("ORLO_TESSAL5R") : juce::File();
}

juce::File SetupFileUtil::findInstallerFileTessal5RSettingTool (juce::File folder) const
{
    return folder.exists() ? folder.getChildFile ("Tessal-5R Setting Tool.pkg") : juce::File();
}

//==============================================================================
void SetupFileUtil::launchInstallerTonmere() const
{
    launch (m_tonmerePackage, m_tonmerePackage.exists(),
            "Setup_TonmereInstallerNotFound", "Setup_CannotStartupTonmereInstaller");
}

void SetupFileUtil::launchInstallerTessalDriver() const
{
    const auto choice = chooseTessalDriver (m_environment.versionPropertyList);
    showBox ("Common_ConfirmationDialogTitle", choice.messageKey, "Button_Ok");

    const auto package = getTessalDriverPackage (choice.packagePath);
    launch (package, package.exists(),
            "Setup_TessalInstallerNotFound", "Setup_CannotStartupTessalInstaller");
}

void SetupFileUtil::launchInstallerTessal5RSettingTool() const
{
    launch (m_tessal5RSettingToolPackage, m_tessal5RSettingToolPackage.existsAsFile(),
            "Setup_Tessal5RSettingToolInstallerNotFound", "Setup_CannotStartupTessal5RSettingToolInstaller");
}

void SetupFileUtil::launchInstallerTonmereRecordingStudio() const
{
    launch (m_tonmereRecordingStudioPackage, m_tonmereRecordingStudioPackage.exists(),
            "Setup_TonmereRecordingStudioInstallerNotFound", "Setup_CannotStartupTonmereRecordingStudiInstaller");
}

void SetupFileUtil::launchInstallerVio1Driver() const
{
    const auto package = packageInFoundFolder (m_vio1DriverFolder, "OrloExAudioDriver.pkg");
    launch (package, package.existsAsFile(),
            "Setup_Vio1DriverInstallerNotFound", "Setup_CannotStartupVio1DriverInstaller");
}

void SetupFileUtil::launchInstallerTessal5RDRiver() const
{
}

//==============================================================================
bool SetupFileUtil::hasBaseDirectory() const
{
    return m_environment.baseDirectory.exists();
}

juce::File SetupFileUtil::getTessalDriverPackage (const char* path) const
{
    return m_tessalDriverFolder.exists() ? m_tessalDriverFolder.getChildFile (path) : juce::File();
}

void SetupFileUtil::launch (const juce::File& package, bool isPresent, const char* notFoundKey, const char* notOpenedKey) const
{
    if (isQuitRequested())
        return;

    if (! isPresent)
    {
        showBox (errorTitleKey, notFoundKey, closeButtonKey);
        return;
    }

    // One press, one installer: until the desktop has answered for a package, a further
    // press of its button does not hand it over again.
    const auto path = package.getFullPathName();

    if (m_packagesBeingOpened.contains (path))
        return;

    m_packagesBeingOpened.add (path);
    m_environment.openPackage (package, [this, path, notOpenedKey] (bool opened)
    {
        m_packagesBeingOpened.removeString (path);

        if (! opened && ! isQuitRequested())
            showBox (errorTitleKey, notOpenedKey, closeButtonKey);
    });
}

void SetupFileUtil::showBox (const char* titleKey, const char* messageKey, const char* buttonKey) const
{
    const auto& strings = *CPLWSingleton<CPLWResource>::sm_pInstance;

    m_environment.messageBoxes->show (strings.GetLocalizedString (titleKey),
                                      strings.GetLocalizedString (messageKey),
                                      strings.GetLocalizedString (buttonKey));
}

} // namespace TonmereSetup
