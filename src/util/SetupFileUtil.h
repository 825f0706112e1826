#pragma once

#include "InstallerTarget.h"
#include "LaunchEnvironment.h"
#include "TessalDriverChoice.h"

namespace TonmereSetup
{

/** Finds, once, the newest installer folders and packages beside the launcher, and opens
    an installer package on request, telling the user in a box when it is missing or was
    not opened. A location that was not found is the empty file. Nothing is ever written
    to the medium. A package is opened at most once at a time, and nothing is opened or
    shown once the application has been asked to quit. */
class SetupFileUtil
{
public:
    /** Searches beside the running launcher and opens packages with the desktop. */
    SetupFileUtil();
    explicit SetupFileUtil (LaunchEnvironment environment);
    ~SetupFileUtil();

    /** The folder names the searches try; each %d is one digit, 9_9_9 down to 1_0_0. */
    static constexpr const char* tonmereFolderPattern = "Tonmere_%d_%d_%d";
    static constexpr const char* tessalDriverFolderPattern = "ORLO_TESSAL_DRIVER_%d_%d_%d";
    static constexpr const char* tonmereRecordingStudioFolderPattern = "TonmereRecordingStudio_%d_%d_%d";
    static constexpr const char* vio1DriverFolderPattern = "ORLO_Vio1_Driver_%d_%d_%d";
    /** The setting tool's folder has no version. */
    static constexpr const char* tessal5RSettingToolFolderName = "ORLO_TESSAL5R";

    /** The newest existing folder named by pattern, a printf-style name with three %d, tried
        from 9_9_9 down to 1_0_0. */
    juce::File findInstallerFolder (const juce::String& pattern) const;
    juce::File findInstallerFolderTonmere() const;
    juce::File findInstallerFolderTessal() const;
    juce::File findInstallerFolderTonmereRecordingStudio() const;
    juce::File findInstallerFolderVio1Driver() const;
    /** The fixed setting-tool folder, whether or not it exists. */
    juce::File findInstallerFolderTessal5RSettingTool() const;
    /** The setting-tool package inside folder, whether or not the package exists. */
    juce::File findInstallerFileTessal5RSettingTool (juce::File folder) const;

    /** What each install button would open now; the launch procedures act on these. */
    InstallerTarget tonmereTarget() const;
    InstallerTarget tessalDriverTarget (const TessalDriverChoice& choice) const;
    InstallerTarget tessal5RSettingToolTarget() const;
    InstallerTarget tonmereRecordingStudioTarget() const;
    InstallerTarget vio1DriverTarget() const;

    /** The driver package for the system the launcher runs on. */
    const TessalDriverChoice& tessalDriverChoiceForThisSystem() const;

    void launchInstallerTonmere() const;
    /** Announces the driver chosen for the running system before looking for it. */
    void launchInstallerTessalDriver() const;
    void launchInstallerTessal5RSettingTool() const;
    void launchInstallerTonmereRecordingStudio() const;
    void launchInstallerVio1Driver() const;
    /** No Tessal-5R driver is shipped yet, so its button opens nothing. */
    void launchInstallerTessal5RDRiver() const;

private:
    bool hasBaseDirectory() const;
    void launch (const InstallerTarget& target, const char* notFoundKey, const char* notOpenedKey) const;
    void showBox (const char* titleKey, const juce::String& message, const char* buttonKey) const;

    LaunchEnvironment m_environment;
    /** Packages handed to the desktop that it has not answered for yet. */
    mutable juce::StringArray m_packagesBeingOpened;

    juce::File m_tonmereFolder;
    juce::File m_tessalDriverFolder;
    juce::File m_tessal5RSettingToolFolder;
    juce::File m_tonmereRecordingStudioFolder;
    juce::File m_vio1DriverFolder;
    juce::File m_tonmerePackage;
    juce::File m_tessal5RSettingToolPackage;
    juce::File m_tonmereRecordingStudioPackage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SetupFileUtil)
};

} // namespace TonmereSetup
