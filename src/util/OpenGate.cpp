/*
 * Settles under one mutex whether the opening thread's start or the other thread's giving up comes
 * first; whichever loses gets false.
 */
#include "OpenGate.h"

namespace TonmereSetup
{

bool OpenGate::claimStart()
{
    const std::lock_guard<std::mutex> guard (m_lock);

    if (m_state == State::givenUp)
        return false;

    m_state = State::starting;
    return true;
}

bool OpenGate::giveUp()
{
    const std::lock_guard<std::mutex> guard (m_lock);

    if (m_state == State::starting)
        return false;

    m_state = State::givenUp;

    // Runs with m_lock held, so the function must not call back into this gate.
    if (m_interrupt != nullptr)
        m_interrupt();

    return true;
}

void OpenGate::setInterruption (std::function<void()> interrupt)
{
    const std::lock_guard<std::mutex> guard (m_lock);
    m_interrupt = std::move (interrupt);

    if (m_state == State::givenUp && m_interrupt != nullptr)
        m_interrupt();
}

} // namespace TonmereSetup
