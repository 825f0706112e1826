#include "SetupFileUtil.h"

#include "CPLWResource.h"
#include "FolderListing.h"
#include "SystemPath.h"

#include <juce_events/juce_events.h>

#include <sys/stat.h>

#include <climits>
#include <cstdio>

namespace TonmereSetup
{

namespace
{
    constexpr const char* errorTitleKey = "Common_ErrorDialogTitle";
    constexpr const char* closeButtonKey = "Button_Close";
    /** Names the package where "{package}" stands. */
    constexpr const char* noApplicationKey = "Setup_NoApplicationForInstaller";

    juce::String localized (const char* key)
    {
        return CPLWSingleton<CPLWResource>::sm_pInstance->GetLocalizedString (key);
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

    /** What the desktop can be handed: a regular file, or where bundlesToo also a folder. A named
        pipe, device or socket named like a package would hang or harm whatever opens it. */
    bool isPackage (const juce::File& package, bool bundlesToo)
    {
        struct stat info {};

        if (::stat (SystemPath::toBytes (package).c_str(), &info) != 0)
            return false;

        return S_ISREG (info.st_mode) || (bundlesToo && S_ISDIR (info.st_mode));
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

    // The four searches try up to 3,600 names while the window is being built. One listing of
    // the folder rules out the names that cannot be there, so the presence test runs only for
    // the few that can; each name is formatted and joined to the folder's path directly, since
    // the patterns are plain names and nothing needs parsing.
    const FolderListing listing (m_environment.baseDirectory);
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
                if (length < 0 || length >= (int) sizeof (name) || ! listing.mayHold (name))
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
    return findInstallerFolder (tonmereFolderPattern);
}

juce::File SetupFileUtil::findInstallerFolderTessal() const
{
    return findInstallerFolder (tessalDriverFolderPattern);
}

juce::File SetupFileUtil::findInstallerFolderTonmereRecordingStudio() const
{
    return findInstallerFolder (tonmereRecordingStudioFolderPattern);
}

juce::File SetupFileUtil::findInstallerFolderVio1Driver() const
{
    return findInstallerFolder (vio1DriverFolderPattern);
}

juce::File SetupFileUtil::findInstallerFolderTessal5RSettingTool() const
{
    return hasBaseDirectory() ? m_environment.baseDirectory.getChildFile (tessal5RSettingToolFolderName) : juce::File();
}

juce::File SetupFileUtil::findInstallerFileTessal5RSettingTool (juce::File folder) const
{
    return folder.exists() ? folder.getChildFile ("Tessal-5R Setting Tool.pkg") : juce::File();
}

//==============================================================================
InstallerTarget SetupFileUtil::tonmereTarget() const
{
    return { m_tonmereFolder, m_tonmerePackage, isPackage (m_tonmerePackage, true) };
}

InstallerTarget SetupFileUtil::tessalDriverTarget (const TessalDriverChoice& choice) const
{
    const auto package = m_tessalDriverFolder.exists() ? m_tessalDriverFolder.getChildFile (choice.packagePath) : juce::File();
    return { m_tessalDriverFolder, package, isPackage (package, true) };
}

InstallerTarget SetupFileUtil::tessal5RSettingToolTarget() const
{
    return { m_tessal5RSettingToolFolder, m_tessal5RSettingToolPackage, isPackage (m_tessal5RSettingToolPackage, false) };
}

InstallerTarget SetupFileUtil::tonmereRecordingStudioTarget() const
{
    return { m_tonmereRecordingStudioFolder, m_tonmereRecordingStudioPackage, isPackage (m_tonmereRecordingStudioPackage, true) };
}

InstallerTarget SetupFileUtil::vio1DriverTarget() const
{
    const auto package = packageInFoundFolder (m_vio1DriverFolder, "OrloExAudioDriver.pkg");
    return { m_vio1DriverFolder, package, isPackage (package, false) };
}

const TessalDriverChoice& SetupFileUtil::tessalDriverChoiceForThisSystem() const
{
    return TessalDriverChoice::forSystem (m_environment.versionPropertyList);
}

//==============================================================================
void SetupFileUtil::launchInstallerTonmere() const
{
    launch (tonmereTarget(), "Setup_TonmereInstallerNotFound", "Setup_CannotStartupTonmereInstaller");
}

void SetupFileUtil::launchInstallerTessalDriver() const
{
    const auto& choice = tessalDriverChoiceForThisSystem();
    showBox ("Common_ConfirmationDialogTitle", localized (choice.messageKey), "Button_Ok");

    launch (tessalDriverTarget (choice), "Setup_TessalInstallerNotFound", "Setup_CannotStartupTessalInstaller");
}

void SetupFileUtil::launchInstallerTessal5RSettingTool() const
{
    launch (tessal5RSettingToolTarget(),
            "Setup_Tessal5RSettingToolInstallerNotFound", "Setup_CannotStartupTessal5RSettingToolInstaller");
}

void SetupFileUtil::launchInstallerTonmereRecordingStudio() const
{
    launch (tonmereRecordingStudioTarget(),
            "Setup_TonmereRecordingStudioInstallerNotFound", "Setup_CannotStartupTonmereRecordingStudiInstaller");
}

void SetupFileUtil::launchInstallerVio1Driver() const
{
    launch (vio1DriverTarget(), "Setup_Vio1DriverInstallerNotFound", "Setup_CannotStartupVio1DriverInstaller");
}

void SetupFileUtil::launchInstallerTessal5RDRiver() const
{
}

//==============================================================================
bool SetupFileUtil::hasBaseDirectory() const
{
    return m_environment.baseDirectory.exists();
}

void SetupFileUtil::launch (const InstallerTarget& target, const char* notFoundKey, const char* notOpenedKey) const
{
    if (isQuitRequested())
        return;

    if (! target.isPresent)
    {
        showBox (errorTitleKey, localized (notFoundKey), closeButtonKey);
        return;
    }

    // One press, one installer: until the desktop has answered for a package, a further
    // press of its button does not hand it over again.
    const auto path = target.package.getFullPathName();

    if (m_packagesBeingOpened.contains (path))
        return;

    m_packagesBeingOpened.add (path);
    m_environment.openPackage (target.package, [this, path, name = target.package.getFileName(), notOpenedKey] (OpenResult result)
    {
        m_packagesBeingOpened.removeString (path);

        if (result == OpenResult::opened || isQuitRequested())
            return;

        // A system without an application for the type is no fault of the disc.
        showBox (errorTitleKey,
                 result == OpenResult::noHandler ? localized (noApplicationKey).replace ("{package}", name) : localized (notOpenedKey),
                 closeButtonKey);
    });
}

void SetupFileUtil::showBox (const char* titleKey, const juce::String& message, const char* buttonKey) const
{
    m_environment.messageBoxes->show (localized (titleKey), message, localized (buttonKey));
}

} // namespace TonmereSetup
