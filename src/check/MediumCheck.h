#pragma once

#include "InstallerCatalogue.h"
#include "InstallerTarget.h"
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
    /** One install button, or for the USB driver one range of systems. */
    struct Finding
    {
        juce::String button;
        /** For the USB driver: the systems the package is built for, else empty. */
        juce::String systems;
        /** For the USB driver: whether the system running the check picks this package. */
        bool selectedHere = false;
        InstallerTarget target;
        /** Why the button would show its not-found box; empty when it would open the package. */
        juce::String problem;
    };

    /** Checks the medium whose top level holds the installer folders. */
    explicit MediumCheck (const juce::File& medium);

    const std::vector<Finding>& getFindings() const noexcept { return m_findings; }
    /** Why the medium folder itself cannot serve; empty when it is a readable folder. */
    const juce::String& getMediumProblem() const noexcept { return m_mediumProblem; }
    /** True when every button that a product shows would open a package. */
    bool everyButtonOpens() const;

    /** One line per finding, for a person. */
    juce::String asText() const;
    /** The same as a JSON document, for scripts. */
    juce::String asJson() const;

private:
    void addFindings (const SetupFileUtil& locator, InstallerCatalogue::Installer installer,
                      const TessalDriverChoice& choiceHere);
    void addFinding (const InstallerCatalogue::Entry& entry, const InstallerTarget& target);
    juce::String whyNotFound (const char* folderName, const InstallerTarget& target) const;
    juce::String shown (const juce::File& file) const;

    juce::File m_medium;
    juce::String m_mediumProblem;
    std::vector<Finding> m_findings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MediumCheck)
};

} // namespace TonmereSetup
