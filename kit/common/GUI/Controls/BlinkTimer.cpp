#include "BlinkTimer.h"

namespace Tarvel
{

BlinkTimer* BlinkTimer::_singletonInstance = nullptr;

BlinkTimer::BlinkTimer() = default;

BlinkTimer::~BlinkTimer()
{
    // Buttons that outlive the shared timer must not reach it, nor create a new one.
    if (_singletonInstance == this)
        _singletonInstance = nullptr;
}

BlinkTimer* BlinkTimer::getInstance()
{
    if (_singletonInstance == nullptr)
        _singletonInstance = new BlinkTimer();

    return _singletonInstance;
}

BlinkTimer* BlinkTimer::getInstanceWithoutCreating() noexcept
{
    return _singletonInstance;
}

void BlinkTimer::addComponent (juce::Component* component)
{
    m_components.addIfNotAlreadyThere (component);

    if (! isTimerRunning())
        startTimer (blinkIntervalMs);
}

void BlinkTimer::removeComponent (juce::Component* component)
{
    m_components.removeFirstMatchingValue (component);
    dropDeletedComponents();
}

void BlinkTimer::dropDeletedComponents()
{
    m_components.removeIf ([] (const auto& component) { return component == nullptr; });

    if (m_components.isEmpty())
        stopTimer();
}

void BlinkTimer::timerCallback()
{
    m_blinkPhase = ! m_blinkPhase;

    // Components deleted since the last tick are skipped, then forgotten.
    for (const auto& component : m_components)
        if (component != nullptr)
            component->repaint();

    sendSynchronousChangeMessage();
    dropDeletedComponents();
}

} // namespace Tarvel
