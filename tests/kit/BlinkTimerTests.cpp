#include "Controls/BlinkTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Log = std::vector<juce::String>;

/** Stands in for a component's cached image, so a repaint shows as an entry in the log. */
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    RepaintRecorder (Log& log, juce::String name) : m_log (log), m_name (std::move (name)) {}

    void paint (juce::Graphics&) override {}
    // JUCE reports a whole-component repaint here and a partial one through invalidate, so both
    // log alike.
    bool invalidateAll() override { m_log.push_back (m_name); return true; }
    bool invalidate (const juce::Rectangle<int>&) override { m_log.push_back (m_name); return true; }
    void releaseResources() override {}

private:
    Log& m_log;
    juce::String m_name;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RepaintRecorder)
};

class ChangeRecorder : public juce::ChangeListener
{
public:
    explicit ChangeRecorder (Log& log) : m_log (log) {}
    void changeListenerCallback (juce::ChangeBroadcaster*) override { m_log.push_back ("changed"); }

private:
    Log& m_log;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChangeRecorder)
};

/** A visible component whose repaints are logged under its name. */
std::unique_ptr<juce::Component> recordedComponent (Log& log, const juce::String& name)
{
    auto component = std::make_unique<juce::Component>();
    component->setSize (10, 10);
    component->setVisible (true);
    // The component takes ownership of the recorder. It is installed last, so resizing and showing
    // log nothing; both are needed because JUCE drops repaints of hidden or empty components.
    component->setCachedComponentImage (new RepaintRecorder (log, name));
    return component;
}
}

TEST (BlinkTimer, EachTickFlipsThePhaseRepaintsInOrderAndThenNotifies)
{
    Log log;
    const auto first = recordedComponent (log, "first");
    const auto second = recordedComponent (log, "second");

    Tarvel::BlinkTimer timer;
    ChangeRecorder listener (log);
    timer.addChangeListener (&listener);
    timer.addComponent (first.get());
    timer.addComponent (second.get());
    const auto phase = timer.getBlinkPhase();
    // Drops whatever registration logged, leaving only what the tick does.
    log.clear();

    timer.timerCallback();

    EXPECT_EQ (log, (Log { "first", "second", "changed" }));
    EXPECT_NE (timer.getBlinkPhase(), phase);

    timer.removeComponent (first.get());
    log.clear();
    timer.timerCallback();

    EXPECT_EQ (log, (Log { "second", "changed" }));
    // Two ticks bring the phase back to its starting value, whichever that was.
    EXPECT_EQ (timer.getBlinkPhase(), phase);
    // The listener is destroyed before the timer, so it must be unregistered first.
    timer.removeChangeListener (&listener);
}

TEST (BlinkTimer, RunsAtTheBlinkIntervalOnlyWhileSomethingIsRegistered)
{
    juce::Component first, second;
    Tarvel::BlinkTimer timer;
    EXPECT_FALSE (timer.isTimerRunning());

    timer.addComponent (&first);
    timer.addComponent (&second);
    EXPECT_TRUE (timer.isTimerRunning());
    EXPECT_EQ (timer.getTimerInterval(), Tarvel::BlinkTimer::blinkIntervalMs);

    timer.removeComponent (&first);
    EXPECT_TRUE (timer.isTimerRunning());

    timer.removeComponent (&second);
    EXPECT_FALSE (timer.isTimerRunning());
}

TEST (BlinkTimer, ForgetsAComponentDeletedWhileRegistered)
{
    Log log;
    auto first = recordedComponent (log, "first");
    auto second = recordedComponent (log, "second");

    Tarvel::BlinkTimer timer;
    ChangeRecorder listener (log);
    timer.addChangeListener (&listener);
    timer.addComponent (first.get());
    timer.addComponent (second.get());

    // Deleted without removeComponent: the next tick must skip it and still reach the second.
    first.reset();
    log.clear();
    timer.timerCallback();

    EXPECT_EQ (log, (Log { "second", "changed" }));
    EXPECT_TRUE (timer.isTimerRunning());

    second.reset();
    log.clear();
    timer.timerCallback();

    // The tick that finds no component left still notifies, and the timer is stopped by the time
    // it returns.
    EXPECT_EQ (log, (Log { "changed" }));
    EXPECT_FALSE (timer.isTimerRunning()) << "nothing is left to blink";
    timer.removeChangeListener (&listener);
}
