#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Tarvel
{

/** The kit's shared blink clock: each tick flips the phase, repaints the registered
    components and then tells the change listeners. Message thread only. */
class BlinkTimer : public juce::ChangeBroadcaster,
                   public juce::DeletedAtShutdown,
                   public juce::Timer
{
public:
    BlinkTimer();
    ~BlinkTimer() override;

    static BlinkTimer* getInstance();

    /** Registers a component to be repainted on every tick; it must be removed before it is deleted. */
    void addComponent (juce::Component* component);
    void removeComponent (juce::Component* component);

    bool getBlinkPhase() const noexcept { return m_blinkPhase; }

    void timerCallback() override;

private:
    juce::Array<juce::Component*> m_components;
    bool m_blinkPhase = false;

    static BlinkTimer* _singletonInstance;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlinkTimer)
};

} // namespace Tarvel
