#include "SetupFileUtil.h"

#include "CPLWResource.h"
#include "FolderListing.h"
#include "SystemFiles.h"

#include <juce_events/juce_events.h>

#include <climits>
#include <cstdio>

namespace TonmereSetup
{

namespace
{
constexpr const char* errorTitleKey = "Common_ErrorDialogTitle";
constexpr const char* closeButtonKey = "Button_Close";
// These texts name the package where "{package}" stands, and its kind (".deb") at "{kind}".
/** macOS: no application opens the package. */
constexpr const char* noApplicationKey = "Setup_NoApplicationForInstaller";
/** Elsewhere: the medium holds only the macOS package. */
constexpr const char* noPackageForSystemKey = "Setup_NoPackageForThisSystem";
/** On Linux: no application installs the kind of package this system takes. */
constexpr const char* noInstallerKey = "Setup_NoInstallerForPackage";
/** On Windows: the package's type has no association, which Windows Installer gives .msi. */
constexpr const char* noWindowsInstallerKey = "Setup_NoWindowsInstallerForPackage";

const char* noInstallerKeyFor (const PackageSystem& system)
{
    return system.isWindows() ? noWindowsInstallerKey : noInstallerKey;
}

juce::String localized (const char* key)
{
    return CPLWSingleton<CPLWResource>::sm_pInstance->GetLocalizedString (key);
}

/** A quit asked for before a box was closed or the desktop answered: the launcher is ending,
    and the press goes no further. */
bool isQuitRequested()
{
    const auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    return messages != nullptr && messages->hasStopMessageBeenSent();
}

/** A package inside a folder that exists. A folder that was not found is the empty path,
    below which the name would land at the file-system root, off the medium. */
juce::File packageInside (const juce::File& folder, const char* packagePath)
{
    return folder.exists() ? folder.getChildFile (packagePath) : juce::File();
}

bool isPackage (const juce::File& package, InstallerCatalogue::Presence presence)
{
    const auto kind = SystemFiles::entry (package).kind;
    return kind == SystemFiles::Kind::file
        || (presence == InstallerCatalogue::Presence::fileOrFolder && kind == SystemFiles::Kind::folder);
}
}

SetupFileUtil::SetupFileUtil()
    : SetupFileUtil (LaunchEnvironment())
{
}

SetupFileUtil::SetupFileUtil (LaunchEnvironment environment)
    : m_environment (std::move (environment))
{
    for (size_t i = 0; i < m_locations.size(); ++i)
    {
        const auto& entry = InstallerCatalogue::entries()[i];
        const auto folder = findFolder (entry);
        m_locations[i] = { folder, entry.packagePath != nullptr ? packageInside (folder, entry.packagePath) : juce::File() };
    }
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
    return findFolder (InstallerCatalogue::entry (InstallerCatalogue::tonmere));
}

juce::File SetupFileUtil::findInstallerFolderTessal() const
{
    return findFolder (InstallerCatalogue::entry (InstallerCatalogue::tessalDriver));
}

juce::File SetupFileUtil::findInstallerFolderTonmereRecordingStudio() const
{
    return findFolder (InstallerCatalogue::entry (InstallerCatalogue::tonmereRecordingStudio));
}

juce::File SetupFileUtil::findInstallerFolderVio1Driver() const
{
    return findFolder (InstallerCatalogue::entry (InstallerCatalogue::vio1Driver));
}

juce::File SetupFileUtil::findInstallerFolderTessal5RSettingTool() const
{
    return findFolder (InstallerCatalogue::entry (InstallerCatalogue::tessal5RSettingTool));
}

juce::File SetupFileUtil::findInstallerFileTessal5RSettingTool (juce::File folder) const
{
    return packageInside (folder, InstallerCatalogue::entry (InstallerCatalogue::tessal5RSettingTool).packagePath);
}

juce::File SetupFileUtil::findFolder (const InstallerCatalogue::Entry& entry) const
{
    if (! entry.ships())
        return {};

    if (entry.versioned)
        return findInstallerFolder (entry.folder);

    // A fixed folder is named whether or not it is there: its package then is not.
    return hasBaseDirectory() ? m_environment.baseDirectory.getChildFile (entry.folder) : juce::File();
}

//==============================================================================
InstallerTarget SetupFileUtil::target (InstallerCatalogue::Installer installer, const PackageSystem& system,
                                       const TessalDriverChoice& choice) const
{
    const auto& entry = InstallerCatalogue::entry (installer);
    const auto& location = m_locations[(size_t) installer];
    const auto systemPackages = location.folder.isDirectory() ? system.packagesIn (location.folder, entry.packageNameOn (system))
                                                               : juce::Array<juce::File>();

    if (! systemPackages.isEmpty())
        return { location.folder, systemPackages.getLast(),
                 isPackage (systemPackages.getLast(), InstallerCatalogue::Presence::fileOnly), systemPackages };

    const auto package = entry.packagePath != nullptr ? location.package : packageInside (location.folder, choice.packagePath);
    return { location.folder, package, isPackage (package, entry.presence), {} };
}

LaunchDecision SetupFileUtil::decide (InstallerCatalogue::Installer installer, const TessalDriverChoice& choice) const
{
    using Outcome = LaunchDecision::Outcome;
    const auto& system = m_environment.system;
    LaunchDecision decision { target (installer, system, choice), {}, Outcome::notFound };

    if (! decision.target.isPresent)
        return decision;

    // macOS opens its own packages itself.
    if (system.isMacOS())
    {
        decision.outcome = Outcome::opens;
        return decision;
    }

    decision.application = m_environment.applicationFor (decision.target.package);

    if (decision.application.exists())
        decision.outcome = Outcome::opens;
    else
        decision.outcome = decision.target.isSystemPackage() ? Outcome::noInstaller : Outcome::noPackageForSystem;

    return decision;
}

const TessalDriverChoice& SetupFileUtil::tessalDriverChoiceForThisSystem() const
{
    return TessalDriverChoice::forSystem (m_environment.versionPropertyList);
}

//==============================================================================
void SetupFileUtil::launchInstallerTonmere() const
{
    launch (InstallerCatalogue::tonmere);
}

void SetupFileUtil::launchInstallerTessalDriver() const
{
    launch (InstallerCatalogue::tessalDriver);
}

void SetupFileUtil::launchInstallerTessal5RSettingTool() const
{
    launch (InstallerCatalogue::tessal5RSettingTool);
}

void SetupFileUtil::launchInstallerTonmereRecordingStudio() const
{
    launch (InstallerCatalogue::tonmereRecordingStudio);
}

void SetupFileUtil::launchInstallerVio1Driver() const
{
    launch (InstallerCatalogue::vio1Driver);
}

void SetupFileUtil::launchInstallerTessal5RDRiver() const
{
}

//==============================================================================
bool SetupFileUtil::hasBaseDirectory() const
{
    return m_environment.baseDirectory.exists();
}

void SetupFileUtil::launch (InstallerCatalogue::Installer installer) const
{
    const auto& entry = InstallerCatalogue::entry (installer);
    const auto& choice = tessalDriverChoiceForThisSystem();
    const auto choosesBySystemVersion = entry.packagePath == nullptr;

    // The press goes on once the announcement's box is closed.
    const auto announceThen = [this, &choice] (std::function<void()> then)
    {
        showBox ("Common_ConfirmationDialogTitle", choice.messageKey, "Button_Ok", {}, std::move (then));
    };

    // On macOS the package chosen for the system's version is announced before it is looked for.
    if (choosesBySystemVersion && m_environment.system.isMacOS())
    {
        announceThen ([this, installer, &choice, &entry] { act (decide (installer, choice), entry); });
        return;
    }

    const auto decision = decide (installer, choice);

    // Elsewhere the macOS version means something only where that package is what opens.
    if (choosesBySystemVersion && decision.opensMacOSPackage())
        announceThen ([this, decision, &entry] { act (decision, entry); });
    else
        act (decision, entry);
}

void SetupFileUtil::act (const LaunchDecision& decision, const InstallerCatalogue::Entry& entry) const
{
    if (isQuitRequested())
        return;

    switch (decision.outcome)
    {
        case LaunchDecision::Outcome::opens:              open (decision.target, entry); break;
        case LaunchDecision::Outcome::notFound:           showBox (errorTitleKey, entry.notFoundKey, closeButtonKey); break;
        case LaunchDecision::Outcome::noPackageForSystem: explain (noPackageForSystemKey, decision.target); break;
        case LaunchDecision::Outcome::noInstaller:        explain (noInstallerKeyFor (m_environment.system), decision.target); break;
    }
}

void SetupFileUtil::open (const InstallerTarget& target, const InstallerCatalogue::Entry& entry) const
{
    // One press, one installer: a press while the desktop has not answered for the last one
    // is no press, by the kit's press rule, which the panel asks before it calls a procedure.
    m_environment.openPackage (target.package, [this, target, notOpenedKey = entry.notOpenedKey] (OpenResult result)
    {
        if (result == OpenResult::opened || isQuitRequested())
            return;

        if (result != OpenResult::noHandler)
            showBox (errorTitleKey, notOpenedKey, closeButtonKey);
        // A system without an application for the type is no fault of the disc.
        else if (m_environment.system.isMacOS())
            explain (noApplicationKey, target);
        else
            explain (target.isSystemPackage() ? noInstallerKeyFor (m_environment.system) : noPackageForSystemKey, target);
    });
}

void SetupFileUtil::explain (const char* messageKey, const InstallerTarget& target) const
{
    juce::StringPairArray replacements;
    replacements.set ("{package}", target.package.getFileName());
    replacements.set ("{kind}", m_environment.system.packageKind());
    showBox (errorTitleKey, messageKey, closeButtonKey, replacements);
}

void SetupFileUtil::showBox (const char* titleKey, const char* messageKey, const char* buttonKey,
                             const juce::StringPairArray& replacements, std::function<void()> whenDismissed) const
{
    // Without a presenter (the medium check) there is no box to wait for, and the tables need
    // not be there.
    if (m_environment.messageBoxes == nullptr)
    {
        if (whenDismissed != nullptr)
            whenDismissed();

        return;
    }

    auto message = localized (messageKey);

    for (const auto& key : replacements.getAllKeys())
        message = message.replace (key, replacements[key]);

    m_environment.messageBoxes->show (localized (titleKey), message, localized (buttonKey), std::move (whenDismissed));
}

} // namespace TonmereSetup
