#include "BlinkTimer.h"

namespace Tarvel
{

BlinkTimer* BlinkTimer::_singletonInstance = nullptr;

BlinkTimer::BlinkTimer() = default;

BlinkTimer::~BlinkTimer() = default;

BlinkTimer* BlinkTimer::getInstance()
{
    if (_singletonInstance == nullptr)
        _singletonInstance = new BlinkTimer();

    return _singletonInstance;
}

void BlinkTimer::addComponent (juce::Component* component)
{
    m_components.addIfNotAlreadyThere (component);
}

void BlinkTimer::removeComponent (juce::Component* component)
{
    m_components.removeFirstMatchingValue (component);
}

void BlinkTimer::timerCallback()
{
    m_blinkPhase = ! m_blinkPhase;

    for (auto* component : m_components)
        component->repaint();

    sendSynchronousChangeMessage();
}

} // namespace Tarvel
