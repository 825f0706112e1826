#include "DesktopPackageOpener.h"

#include "OpenWithDefaultHandler.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <thread>

namespace TonmereSetup
{

/** One package being opened: the gate shared with its thread, and its one answer. */
struct DesktopPackageOpener::Attempt
{
    OpenGate gate;
    std::function<void (OpenResult)> whenDone;

    /** Message thread only. */
    void answer (OpenResult result)
    {
        if (auto done = std::exchange (whenDone, nullptr))
            done (result);
    }
};

/** Whether the opener still exists; a thread posts its answer only while it does. */
struct DesktopPackageOpener::Liveness
{
    std::mutex lock;
    bool isAlive = true;
};

DesktopPackageOpener::DesktopPackageOpener()
    : m_liveness (std::make_shared<Liveness>())
{
}

DesktopPackageOpener::~DesktopPackageOpener()
{
    {
        const std::lock_guard<std::mutex> guard (m_liveness->lock);
        m_liveness->isAlive = false;
    }

    for (const auto& weakAttempt : m_attempts)
        if (const auto attempt = weakAttempt.lock())
            attempt->gate.giveUp();
}

void DesktopPackageOpener::open (const juce::File& package, std::function<void (OpenResult)> whenDone)
{
    const auto attempt = std::make_shared<Attempt>();
    attempt->whenDone = std::move (whenDone);

    m_attempts.erase (std::remove_if (m_attempts.begin(), m_attempts.end(), [] (const auto& a) { return a.expired(); }),
                      m_attempts.end());
    m_attempts.push_back (attempt);

    const auto onMessageThread = [liveness = m_liveness, attempt] (auto action)
    {
        const std::lock_guard<std::mutex> guard (liveness->lock);

        if (liveness->isAlive)
            juce::MessageManager::callAsync ([liveness, attempt, action]
            {
                if (liveness->isAlive)
                    action (*attempt);
            });
    };

    // Never joined: a thread stuck in the desktop must not hold up anything, least of all the
    // launcher's end. Its gate makes it give up at the deadline.
    std::thread ([package, attempt, onMessageThread]
    {
        const auto result = openWithDefaultHandler (package, &attempt->gate);
        onMessageThread ([result] (Attempt& a) { a.answer (result); });
    }).detach();

    juce::Timer::callAfterDelay (answerTimeoutMs, [liveness = m_liveness, attempt]
    {
        // A handler already being started is waited for: its answer is the true one.
        if (liveness->isAlive && attempt->gate.giveUp())
            attempt->answer (OpenResult::startFailed);
    });
}

} // namespace TonmereSetup
