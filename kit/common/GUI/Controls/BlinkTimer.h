#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Tarvel
{

/** The kit's shared blink clock: each tick flips the phase, repaints the registered
    components and then tells the change listeners. It runs only while at least one
    component is registered. Message thread only. */
class BlinkTimer : public juce::ChangeBroadcaster,
                   public juce::DeletedAtShutdown,
                   public juce::Timer
{
public:
    /** Time between two phase flips: one blink cycle (on and off) takes twice as long. */
    static constexpr int blinkIntervalMs = 500;

    BlinkTimer();
    ~BlinkTimer() override;

    static BlinkTimer* getInstance();
    /** The shared timer if it exists; null before first use and after shutdown. */
    static BlinkTimer* getInstanceWithoutCreating() noexcept;

    /** Registers a component to be repainted on every tick and starts the clock. A component
        deleted while registered is dropped; when none is left, the clock stops. */
    void addComponent (juce::Component* component);
    void removeComponent (juce::Component* component);

    bool getBlinkPhase() const noexcept { return m_blinkPhase; }

    void timerCallback() override;

private:
    /** Forgets deleted components and stops the clock when nothing is left to blink. */
    void dropDeletedComponents();

    juce::Array<juce::Component::SafePointer<juce::Component>> m_components;
    bool m_blinkPhase = false;

    static BlinkTimer* _singletonInstance;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlinkTimer)
};

} // namespace Tarvel
