#pragma once

#include "OpenGate.h"
#include "OpenResult.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace TonmereSetup
{

/** Hands packages to the desktop's default handler, each on a thread of its own, so that a
    desktop that does not answer never blocks the window. The desktop gets a few seconds;
    after that the package counts as not opened, and it will not be opened later either. */
class DesktopPackageOpener
{
public:
    /** How long the desktop may take to start a handler. */
    static constexpr int answerTimeoutMs = 5000;

    DesktopPackageOpener();
    /** Gives up every opening still under way; no answer comes after this. */
    ~DesktopPackageOpener();

    /** On the message thread: whenDone is called there once, with what came of it; a desktop
        that did not answer in time counts as a failed start. */
    void open (const juce::File& package, std::function<void (OpenResult)> whenDone);

private:
    struct Attempt;
    struct Liveness;

    std::shared_ptr<Liveness> m_liveness;
    std::vector<std::weak_ptr<Attempt>> m_attempts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DesktopPackageOpener)
};

} // namespace TonmereSetup
