#pragma once

#include "InstallerCatalogue.h"
#include "InstallerTarget.h"
#include "LaunchDecision.h"
#include "LaunchEnvironment.h"
#include "TessalDriverChoice.h"

namespace TonmereSetup
{

/** Finds, once, the newest installer folders and packages beside the launcher, and opens
    an installer package on request, telling the user in a box when it is missing or was
    not opened. A location that was not found is the empty file. Nothing is ever written
    to the medium. Nothing is opened or shown once the application has been asked to quit.
    (That a package is handed over at most once at a time is the kit's press rule, which the
    panel asks before it calls a procedure.) */
class SetupFileUtil
{
public:
    /** Searches beside the running launcher and opens packages with the desktop; shows no boxes. */
    SetupFileUtil();
    explicit SetupFileUtil (LaunchEnvironment environment);
    ~SetupFileUtil();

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

    /** What the installer's button would open now on a system of the given kind; where the
        macOS package is chosen by the system's version, choice gives it. */
    InstallerTarget target (InstallerCatalogue::Installer installer, const PackageSystem& system,
                            const TessalDriverChoice& choice) const;

    /** What the button does now on the system the environment names: the launch procedures act
        on this. */
    LaunchDecision decide (InstallerCatalogue::Installer installer, const TessalDriverChoice& choice) const;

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
    /** Where an installer was found when the locator was made. */
    struct Location
    {
        juce::File folder;
        /** Empty where the package is chosen at every press. */
        juce::File package;
    };

    bool hasBaseDirectory() const;
    juce::File findFolder (const InstallerCatalogue::Entry& entry) const;
    void launch (InstallerCatalogue::Installer installer) const;
    void act (const LaunchDecision& decision, const InstallerCatalogue::Entry& entry) const;
    void open (const InstallerTarget& target, const InstallerCatalogue::Entry& entry) const;
    /** Tells the user why nothing was opened, or why nothing can be. */
    void explain (const char* messageKey, const InstallerTarget& target) const;
    /** Shows the box and returns at once; whenDismissed, if set, goes on once it is closed. */
    void showBox (const char* titleKey, const char* messageKey, const char* buttonKey,
                  const juce::StringPairArray& replacements = {}, std::function<void()> whenDismissed = {}) const;

    LaunchEnvironment m_environment;

    std::array<Location, InstallerCatalogue::numInstallers> m_locations;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SetupFileUtil)
};

} // namespace TonmereSetup
