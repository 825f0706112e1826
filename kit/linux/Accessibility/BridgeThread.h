#pragma once

#include <atk/atk.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace Tarvel
{

class AtkLibrary;

/** Runs the AT-SPI bridge on a thread of its own: its start on the accessibility bus, whose
    blocking D-Bus calls can wait without any bound for a bus that does not answer, and GLib's
    default main context, through which it answers screen readers and sends its events, as it
    does in a GTK application.

    The bridge reads the JUCE components through ATK while it dispatches, so the thread
    dispatches only while it holds the message manager lock, and waits for the bus without
    it. The message thread therefore never waits for the bus, only, at most, for one dispatch
    to end; and whatever it announces through ATK never runs beside a dispatch. */
class BridgeThread
{
public:
    /** Starts the bridge, which asks ATK for the toolkit's root object (root, which the thread
        keeps referenced for as long as it runs). whenStarted is called on the message thread
        with whether the bridge registered; until then nothing may be announced through ATK. */
    BridgeThread (const AtkLibrary& library, AtkObject* root, std::function<void (bool started)> whenStarted);

    /** Stops the thread and cleans the bridge up. A thread still waiting for the bus to let
        the bridge start is left behind: it ends by itself once that wait ends, without
        dispatching. */
    ~BridgeThread();

private:
    struct State;

    static void run (const std::shared_ptr<State>& state, std::function<void (bool)> whenStarted);
    static void dispatchUntilStopped (State& state);

    std::shared_ptr<State> m_state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BridgeThread)
};

} // namespace Tarvel
