#pragma once

#include "InstallerCatalogue.h"
#include "LaunchDecision.h"
#include "TessalDriverChoice.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace TonmereSetup
{

class SetupFileUtil;

/** What every install button would do on a medium, found by the very locator and rules that the
    launcher running on that medium uses: for whoever assembles a medium, before it is published.
    It opens no window and hands nothing to the desktop. */
class MediumCheck
{
public:
    /** One install button on one kind of system, or for the USB driver on macOS one range of
        system versions. */
    struct Finding
    {
        juce::String button;
        PackageSystem system;
        /** Whether the system is the one running the check: then the application is known. */
        bool isThisSystem = false;
        /** For the USB driver on macOS: the versions the package is built for, else empty. */
        juce::String systems;
        /** For the USB driver on macOS: whether the system running the check picks this package. */
        bool selectedHere = false;
        InstallerTarget target;
        LaunchDecision::Outcome outcome = LaunchDecision::Outcome::notFound;
        PackageApplication application;
        /** A fault of the medium: why the button would show its not-found box, or that the
            folder holds several packages for one system. Empty when there is none. */
        juce::String problem;
    };

    /** Checks the medium whose top level holds the installer folders, for macOS and the system
        running the check, or with everySystem for every system the medium serves. */
    explicit MediumCheck (const juce::File& medium, bool everySystem = false);

    const std::vector<Finding>& getFindings() const noexcept { return m_findings; }
    /** Why the medium folder itself cannot serve; empty when it is a readable folder. */
    const juce::String& getMediumProblem() const noexcept { return m_mediumProblem; }
    /** True when no button would show its not-found box and no folder holds several packages
        for one system. */
    bool everyButtonOpens() const;

    /** One line per finding, for a person. */
    juce::String asText() const;
    /** The same as a JSON document, for scripts. */
    juce::String asJson() const;

private:
    void addFindings (const SetupFileUtil& locator, InstallerCatalogue::Installer installer,
                      const PackageSystem& system, const TessalDriverChoice& choiceHere);
    void addFinding (const InstallerCatalogue::Entry& entry, const PackageSystem& system, const LaunchDecision& decision);
    juce::String problemOf (const InstallerCatalogue::Entry& entry, const Finding& finding) const;
    juce::String whyNotFound (const char* folderName, const InstallerTarget& target) const;
    juce::String describe (const Finding& finding) const;
    juce::String shown (const juce::File& file) const;

    juce::File m_medium;
    PackageSystem m_thisSystem;
    juce::String m_mediumProblem;
    std::vector<Finding> m_findings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MediumCheck)
};

} // namespace TonmereSetup
