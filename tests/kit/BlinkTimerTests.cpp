#include "BlinkTimer.h"

#include <gtest/gtest.h>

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
}

TEST (BlinkTimer, EachTickFlipsThePhaseRepaintsInOrderAndThenNotifies)
{
    Log log;
    juce::Component first, second;

    for (auto* component : { &first, &second })
    {
        component->setSize (10, 10);
        component->setVisible (true);
        component->setCachedComponentImage (new RepaintRecorder (log, component == &first ? "first" : "second"));
    }

    Tarvel::BlinkTimer timer;
    ChangeRecorder listener (log);
    timer.addChangeListener (&listener);
    timer.addComponent (&first);
    timer.addComponent (&second);
    const auto phase = timer.getBlinkPhase();
    log.clear();

    timer.timerCallback();

    EXPECT_EQ (log, (Log { "first", "second", "changed" }));
    EXPECT_NE (timer.getBlinkPhase(), phase);

    timer.removeComponent (&first);
    log.clear();
    timer.timerCallback();

    EXPECT_EQ (log, (Log { "second", "changed" }));
    EXPECT_EQ (timer.getBlinkPhase(), phase);
    timer.removeChangeListener (&listener);
}
