#include "MediumCheck.h"

#include "ReportText.h"
#include "SetupFileUtil.h"
#include "SystemPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace TonmereSetup
{
namespace
{
/** "Tonmere_%d_%d_%d" → "Tonmere_X_Y_Z", as the README names the version folders. */
juce::String versionedName (const char* pattern)
{
    return juce::String (pattern).replaceFirstOccurrenceOf ("%d", "X")
                                 .replaceFirstOccurrenceOf ("%d", "Y")
                                 .replaceFirstOccurrenceOf ("%d", "Z");
}

juce::String kindOfSpecialFile (mode_t mode)
{
    if (S_ISFIFO (mode))
        return "a named pipe";

    if (S_ISSOCK (mode))
        return "a socket";

    return "a device";
}

/** Why a folder or package the launcher looks for cannot serve, in words: the entry is of the
    other kind, or the system does not give it. */
juce::String whyUnusable (const juce::File& file)
{
    const auto path = SystemPath::toBytes (file);
    struct stat info {};

    if (::stat (path.c_str(), &info) == 0)
    {
        if (S_ISDIR (info.st_mode))
            return "is a folder where a package file is expected";

        if (S_ISREG (info.st_mode))
            return "is a file, not a folder";

        return "is " + kindOfSpecialFile (info.st_mode) + ", neither a package nor a folder";
    }

    const auto error = errno;

    switch (error)
    {
        case ENOENT:  return ::lstat (path.c_str(), &info) == 0 ? "is a symbolic link to nothing" : "is missing";
        case EACCES:  return "cannot be reached: a folder on its path is not readable";
        case ENOTDIR: return "cannot be reached: a name on its path is a file, not a folder";
        case ELOOP:   return "cannot be reached: its symbolic links go round in a loop";
        default:      return "cannot be reached: " + juce::String (std::strerror (error));
    }
}

juce::String problemOfMedium (const juce::File& medium)
{
    if (medium == juce::File())
        return "is not a folder";

    if (! medium.isDirectory())
        return whyUnusable (medium);

    // The launcher needs to look names up in it, not to list it.
    return ::access (SystemPath::toBytes (medium).c_str(), X_OK) == 0 ? "" : "is not readable";
}
} // namespace

MediumCheck::MediumCheck (const juce::File& medium)
    : m_medium (medium),
      m_mediumProblem (problemOfMedium (medium))
{
    LaunchEnvironment environment;
    environment.baseDirectory = medium;
    const SetupFileUtil locator (std::move (environment));
    // The system's version is read once for the whole check.
    const auto& choiceHere = locator.tessalDriverChoiceForThisSystem();

    for (int i = 0; i < InstallerCatalogue::numInstallers; ++i)
        addFindings (locator, static_cast<InstallerCatalogue::Installer> (i), choiceHere);
}

void MediumCheck::addFindings (const SetupFileUtil& locator, InstallerCatalogue::Installer installer,
                               const TessalDriverChoice& choiceHere)
{
    const auto& entry = InstallerCatalogue::entry (installer);

    if (! entry.ships())
        return;

    if (entry.packagePath != nullptr)
    {
        addFinding (entry, locator.target (installer, choiceHere));
        return;
    }

    // A package chosen for the running system: the package of every system is checked.
    for (const auto& choice : TessalDriverChoice::all())
    {
        addFinding (entry, locator.target (installer, choice));
        m_findings.back().systems = choice.systems;
        m_findings.back().selectedHere = &choice == &choiceHere;
    }
}

void MediumCheck::addFinding (const InstallerCatalogue::Entry& entry, const InstallerTarget& target)
{
    Finding finding { entry.caption, {}, false, target, {} };

    if (! target.isPresent)
        finding.problem = whyNotFound (entry.folder, target);

    m_findings.push_back (finding);
}

juce::String MediumCheck::whyNotFound (const char* folderName, const InstallerTarget& target) const
{
    if (target.folder == juce::File())
        return "no folder named \"" + versionedName (folderName) + "\"";

    const auto& unusable = target.folder.isDirectory() ? target.package : target.folder;
    return "\"" + shown (unusable) + "\" " + whyUnusable (unusable);
}

bool MediumCheck::everyButtonOpens() const
{
    return std::all_of (m_findings.begin(), m_findings.end(), [] (const Finding& f) { return f.problem.isEmpty(); });
}

juce::String MediumCheck::shown (const juce::File& file) const
{
    return file.getRelativePathFrom (m_medium);
}

//==============================================================================
juce::String MediumCheck::asText() const
{
    juce::StringArray lines;
    lines.add ("Medium \"" + ReportText::forTerminal (SystemPath::toBytes (m_medium)) + "\""
               + (m_mediumProblem.isEmpty() ? juce::String() : " " + m_mediumProblem));

    int failing = 0;

    for (const auto& finding : m_findings)
    {
        auto line = finding.button;

        if (finding.systems.isNotEmpty())
            line << ", for " << finding.systems << (finding.selectedHere ? " (this system)" : "");

        if (finding.problem.isEmpty())
            line << ": opens \"" << shown (finding.target.package) << "\"";
        else
            line << ": not found: " << finding.problem, ++failing;

        // Names on the medium may hold a terminal's escape sequences.
        lines.add (ReportText::forTerminal (line.toStdString()));
    }

    lines.add (failing == 0 ? juce::String ("Every install button would open its package.")
                            : juce::String (failing) + " of " + juce::String ((int) m_findings.size())
                                  + " checks fail: those buttons would show their not-found box.");
    return lines.joinIntoString ("\n") + "\n";
}

juce::String MediumCheck::asJson() const
{
    juce::Array<juce::var> buttons;

    for (const auto& finding : m_findings)
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("button", finding.button);

        if (finding.systems.isNotEmpty())
        {
            entry->setProperty ("systems", finding.systems);
            entry->setProperty ("selectedHere", finding.selectedHere);
        }

        entry->setProperty ("folder", finding.target.folder == juce::File() ? juce::var() : juce::var (shown (finding.target.folder)));
        entry->setProperty ("package", finding.target.package == juce::File() ? juce::var() : juce::var (shown (finding.target.package)));
        entry->setProperty ("opens", finding.problem.isEmpty());
        entry->setProperty ("problem", finding.problem.isEmpty() ? juce::var() : juce::var (finding.problem));
        buttons.add (juce::var (entry));
    }

    auto* report = new juce::DynamicObject();
    // JSON holds text, not bytes: the exact name of a medium mounted under a name that is not
    // UTF-8 text goes beside it, so that scripts can still reach that folder.
    const auto mediumBytes = SystemPath::toBytes (m_medium);
    report->setProperty ("medium", ReportText::withReplacements (mediumBytes));
    report->setProperty ("mediumBytes", juce::Base64::toBase64 (mediumBytes.data(), mediumBytes.size()));
    report->setProperty ("mediumProblem", m_mediumProblem.isEmpty() ? juce::var() : juce::var (m_mediumProblem));
    report->setProperty ("everyButtonOpens", everyButtonOpens());
    report->setProperty ("buttons", buttons);
    return juce::JSON::toString (juce::var (report)) + "\n";
}

} // namespace TonmereSetup
