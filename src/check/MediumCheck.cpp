/*
 * Works out once, in the constructor, what the install buttons would do on a medium, and later
 * turns the stored findings into lines for a person or JSON for a script. For the system running
 * the check the locator itself decides; for another system the outcome is put together here from
 * the target alone, with no application. Each finding goes through addFinding(), which words its
 * problem, and that text is what makes a check count as failed. The two reports only read the
 * findings, so they can be asked for repeatedly and in either order.
 */
#include "MediumCheck.h"

#include "ReportText.h"
#include "SetupFileUtil.h"
#include "SystemFiles.h"
#include "SystemPath.h"

namespace TonmereSetup
{
namespace
{
/** "Tonmere_%d_%d_%d" → "Tonmere_X_Y_Z", as the README names the version folders. */
juce::String versionedName (const char* pattern)
{
    // Each call takes the first "%d" still left, so the order of the calls gives the letters their
    // order. On a pattern with fewer placeholders the later calls change nothing.
    return juce::String (pattern).replaceFirstOccurrenceOf ("%d", "X")
                                 .replaceFirstOccurrenceOf ("%d", "Y")
                                 .replaceFirstOccurrenceOf ("%d", "Z");
}

/** Why a folder or package the launcher looks for cannot serve, in words: the entry is of the
    other kind, or the system does not give it. */
juce::String whyUnusable (const juce::File& file)
{
    using Kind = SystemFiles::Kind;
    const auto entry = SystemFiles::entry (file);

    switch (entry.kind)
    {
        // A plain folder or file is worded as the wrong kind without further checking, so callers
        // ask only about an entry that has already failed them.
        case Kind::folder:       return "is a folder where a package file is expected";
        case Kind::file:         return "is a file, not a folder";
        case Kind::pipe:         return "is a named pipe, neither a package nor a folder";
        case Kind::socket:       return "is a socket, neither a package nor a folder";
        case Kind::device:       return "is a device, neither a package nor a folder";
        case Kind::danglingLink: return "is a symbolic link to nothing";
        case Kind::missing:      return "is missing";
        // Leaves the switch for the one text that carries the system's own reason.
        case Kind::unreachable:  break;
    }

    return "cannot be reached: " + entry.whyUnreachable;
}

// These strings are the values of "outcome" in the JSON report, so a changed spelling changes what
// scripts read.
const char* outcomeName (LaunchDecision::Outcome outcome)
{
    switch (outcome)
    {
        case LaunchDecision::Outcome::opens:              return "opens";
        case LaunchDecision::Outcome::notFound:           return "notFound";
        case LaunchDecision::Outcome::noPackageForSystem: return "noPackageForSystem";
        case LaunchDecision::Outcome::noInstaller:        return "noInstaller";
    }

    return "";
}

juce::String problemOfMedium (const juce::File& medium)
{
    // An empty File names no path, so there is no entry to ask the system about and the general
    // wording has to do.
    if (medium == juce::File())
        return "is not a folder";

    if (! medium.isDirectory())
        return whyUnusable (medium);

    // The launcher needs to look names up in it, not to list it.
    return SystemFiles::mayLookIn (medium) ? "" : "is not readable";
}
} // namespace

// A medium with a problem is not turned away: the findings are gathered all the same and the
// problem is reported beside them.
MediumCheck::MediumCheck (const juce::File& medium, bool everySystem)
    : m_medium (medium),
      m_mediumProblem (problemOfMedium (medium))
{
    LaunchEnvironment environment;
    environment.baseDirectory = medium;
    // Read before the environment is moved into the locator, and needed before the first
    // addFindings(), which compares each system with it.
    m_thisSystem = environment.system;
    const SetupFileUtil locator (std::move (environment));
    // The system's version is read once for the whole check.
    const auto& choiceHere = locator.tessalDriverChoiceForThisSystem();

    std::vector<PackageSystem> systems { PackageSystem::macOS() };

    if (everySystem)
        systems.assign (PackageSystem::served().begin(), PackageSystem::served().end());

    // This system is added only if no listed one equals it, so no button is checked twice for it.
    // Without everySystem the list thus ends up with one or two systems.
    if (std::find (systems.begin(), systems.end(), m_thisSystem) == systems.end())
        systems.push_back (m_thisSystem);

    // Findings are grouped by system, and both reports keep this order. The cast relies on the
    // installers being numbered from 0 without gaps.
    for (const auto& system : systems)
        for (int i = 0; i < InstallerCatalogue::numInstallers; ++i)
            addFindings (locator, static_cast<InstallerCatalogue::Installer> (i), system, choiceHere);
}

void MediumCheck::addFindings (const SetupFileUtil& locator, InstallerCatalogue::Installer installer,
                               const PackageSystem& system, const TessalDriverChoice& choiceHere)
{
    const auto& entry = InstallerCatalogue::entry (installer);

    // An installer that does not ship leaves no finding, so its absence cannot fail the check.
    if (! entry.ships())
        return;

    // What the button does here is decided as the launcher decides it, application and all.
    if (system == m_thisSystem)
    {
        addFinding (entry, system, locator.decide (installer, choiceHere));
        return;
    }

    // Elsewhere only the medium is known: whether it holds the package for that system. Without
    // it the macOS package stands in, and without that too the button shows its not-found box.
    const auto decisionFor = [&] (const TessalDriverChoice& choice)
    {
        using Outcome = LaunchDecision::Outcome;
        const auto target = locator.target (installer, system, choice);
        auto outcome = target.isPresent ? Outcome::opens : Outcome::notFound;

        if (! system.isMacOS() && ! target.isSystemPackage() && target.isPresent)
            outcome = Outcome::noPackageForSystem;

        return LaunchDecision { target, {}, outcome };
    };

    // Only an entry without a package path of its own, checked for macOS, goes on to the loop over
    // the version ranges.
    if (entry.packagePath != nullptr || ! system.isMacOS())
    {
        addFinding (entry, system, decisionFor (choiceHere));
        return;
    }

    // A package chosen by the macOS version: the package of every version range is checked.
    for (const auto& choice : TessalDriverChoice::all())
    {
        addFinding (entry, system, decisionFor (choice));
        // Relies on addFinding() appending exactly one finding. The problem is already worded by
        // then, so problemOf() cannot make use of these two fields.
        m_findings.back().systems = choice.systems;
        m_findings.back().selectedHere = &choice == &choiceHere;
    }
}

void MediumCheck::addFinding (const InstallerCatalogue::Entry& entry, const PackageSystem& system, const LaunchDecision& decision)
{
    // The values are matched to the fields by position, so this list must follow the order of the
    // fields in Finding. The problem stays empty at first because problemOf() reads the finished
    // target and outcome.
    Finding finding { entry.caption, system, system == m_thisSystem, {}, false,
                      decision.target, decision.outcome, decision.application, {} };
    finding.problem = problemOf (entry, finding);
    m_findings.push_back (finding);
}

// Only a missing target or several packages count as a problem. A system without its own package,
// or without an application to install it, is a state the button explains, so by itself it leaves
// the text empty.
juce::String MediumCheck::problemOf (const InstallerCatalogue::Entry& entry, const Finding& finding) const
{
    if (finding.outcome == LaunchDecision::Outcome::notFound)
        return whyNotFound (entry.folder, finding.target);

    const auto& packages = finding.target.systemPackages;

    // None or one is in order. With two, the text reads: the folder holds 2 packages for this
    // system, followed by both names, even if the button would open one of them.
    if (packages.size() <= 1)
        return {};

    juce::StringArray names;

    for (const auto& package : packages)
        names.add ("\"" + shown (package) + "\"");

    return "the folder holds " + juce::String (packages.size()) + " packages for this system ("
         + names.joinIntoString (", ") + "); a medium holds one";
}

juce::String MediumCheck::whyNotFound (const char* folderName, const InstallerTarget& target) const
{
    if (target.folder == juce::File())
        return "no folder named \"" + versionedName (folderName) + "\"";

    // Blames the outermost entry that fails: if the folder's name belongs to a file, the text says
    // that it is a file, not a folder, and the package inside is not mentioned.
    const auto& unusable = target.folder.isDirectory() ? target.package : target.folder;
    return "\"" + shown (unusable) + "\" " + whyUnusable (unusable);
}

// A fault of the medium folder itself counts here only through the findings it leads to.
bool MediumCheck::everyButtonOpens() const
{
    return std::all_of (m_findings.begin(), m_findings.end(), [] (const Finding& f) { return f.problem.isEmpty(); });
}

juce::String MediumCheck::shown (const juce::File& file) const
{
    return file.getRelativePathFrom (m_medium);
}

// The line holds names as they are on the medium; asText() escapes it as a whole before it is
// printed.
juce::String MediumCheck::describe (const Finding& finding) const
{
    using Outcome = LaunchDecision::Outcome;
    auto line = finding.button;

    if (finding.systems.isNotEmpty())
        line << ", for " << finding.systems << (finding.selectedHere && finding.isThisSystem ? " (this system)" : "");
    else if (! finding.system.isMacOS())
        line << ", on " << finding.system.describe() << (finding.isThisSystem ? " (this system)" : "");

    switch (finding.outcome)
    {
        case Outcome::opens:
            line << ": opens \"" << shown (finding.target.package) << "\"";

            // For another system the application is left empty, so this part is then omitted.
            if (finding.application.exists())
                line << " with " << finding.application.name << " (" << finding.application.id << ")";

            break;
        case Outcome::notFound:
            return line + ": not found: " + finding.problem;
        case Outcome::noPackageForSystem:
            return line + ": no " + finding.system.packageKind() + " package; the button says that the medium carries none for this system";
        case Outcome::noInstaller:
            return line + ": \"" + shown (finding.target.package) + "\", but no application here installs "
                 + finding.system.packageKind() + " packages; the button says so";
    }

    // Only a button that opens gets this far, so a problem here means several packages in one
    // folder: the button works, yet the check fails.
    return finding.problem.isEmpty() ? line : line + ", but " + finding.problem;
}

//==============================================================================
juce::String MediumCheck::asText() const
{
    juce::StringArray lines;
    lines.add ("Medium \"" + ReportText::forTerminal (SystemPath::toBytes (m_medium)) + "\""
               + (m_mediumProblem.isEmpty() ? juce::String() : " " + m_mediumProblem));

    // The counters are independent, as one finding can raise both. Of 6 findings, one not found
    // and one that opens but has two packages give 2 failing and 5 opening, reported as "2 of 6
    // checks fail".
    int failing = 0;
    int opening = 0;

    for (const auto& finding : m_findings)
    {
        failing += finding.problem.isEmpty() ? 0 : 1;
        opening += finding.outcome == LaunchDecision::Outcome::opens ? 1 : 0;
        // Names on the medium may hold a terminal's escape sequences.
        lines.add (ReportText::forTerminal (describe (finding).toStdString()));
    }

    if (failing > 0)
        lines.add (juce::String (failing) + " of " + juce::String ((int) m_findings.size())
                   + " checks fail: those buttons would show their not-found box, or the medium holds several packages for one system.");
    else if (opening < (int) m_findings.size())
        lines.add ("No install button would show its not-found box; where a system has no package, or no application to install it, the button says so.");
    else
        lines.add ("Every install button would open its package.");
    return lines.joinIntoString ("\n") + "\n";
}

juce::String MediumCheck::asJson() const
{
    juce::Array<juce::var> buttons;

    for (const auto& finding : m_findings)
    {
        // The object is reference-counted: the var made from it at the end of the loop takes
        // ownership, so it needs no delete.
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("button", finding.button);
        entry->setProperty ("system", finding.system.describe());
        entry->setProperty ("thisSystem", finding.isThisSystem);

        // These two keys are left out, not set to null, for a finding that is not tied to a
        // version range.
        if (finding.systems.isNotEmpty())
        {
            entry->setProperty ("systems", finding.systems);
            entry->setProperty ("selectedHere", finding.selectedHere);
        }

        entry->setProperty ("folder", finding.target.folder == juce::File() ? juce::var() : juce::var (shown (finding.target.folder)));
        entry->setProperty ("package", finding.target.package == juce::File() ? juce::var() : juce::var (shown (finding.target.package)));
        entry->setProperty ("opens", finding.outcome == LaunchDecision::Outcome::opens);
        entry->setProperty ("outcome", outcomeName (finding.outcome));

        // Null here means that no application was found; for another system the keys are absent,
        // because nothing was looked up.
        if (finding.isThisSystem)
        {
            entry->setProperty ("application", finding.application.exists() ? juce::var (finding.application.id) : juce::var());
            entry->setProperty ("applicationName", finding.application.exists() ? juce::var (finding.application.name) : juce::var());
        }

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
    // Follows the problems, not the "opens" values: it is false if a button opens from a folder
    // with two packages, and can be true although a button only says that no application installs
    // its package.
    report->setProperty ("everyButtonOpens", everyButtonOpens());
    report->setProperty ("buttons", buttons);
    return juce::JSON::toString (juce::var (report)) + "\n";
}

} // namespace TonmereSetup
