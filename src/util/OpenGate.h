#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <mutex>

namespace TonmereSetup
{

/** The point up to which opening a package may still be given up: the moment the desktop's
    handler is started. The thread that opens and the one that gives up decide it once,
    between them, so a package reported as not opened is never opened afterwards. */
class OpenGate
{
public:
    OpenGate() = default;

    /** The opening thread, just before it starts the handler: false when the attempt has
        been given up. */
    bool claimStart();

    /** True when the handler had not been started and now never will be; the opening thread's
        current wait is interrupted. False when the handler is already being started. */
    bool giveUp();

    /** The opening thread: how to interrupt what it is waiting for; run at once when the
        attempt has already been given up. An empty function removes it. */
    void setInterruption (std::function<void()> interrupt);

private:
    enum class State { waiting, starting, givenUp };

    std::mutex m_lock;
    State m_state = State::waiting;
    std::function<void()> m_interrupt;

    JUCE_DECLARE_NON_COPYABLE (OpenGate)
};

} // namespace TonmereSetup
