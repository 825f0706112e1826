#pragma once

#include <juce_events/juce_events.h>

#include <map>

namespace Tarvel
{

class AtkLibrary;

/** Runs GLib's default main context inside JUCE's message loop, on the message thread: the
    context's file descriptors are watched by JUCE's own poll, and its next timeout by a
    timer. Nothing waits, so the window never stalls on GLib. */
class GLibMainContextPump : private juce::Timer
{
public:
    explicit GLibMainContextPump (const AtkLibrary& library);
    ~GLibMainContextPump() override;

    /** Dispatches whatever is ready, then watches what the context waits for next. Call it
        after adding GLib sources from outside a dispatch too: GLib only wakes a context
        that another thread owns. */
    void dispatch();

private:
    void timerCallback() override;
    void watch();
    void watchDescriptors (const std::map<int, short>& wanted);

    const AtkLibrary& m_library;
    std::map<int, short> m_watched;  // descriptor -> poll events

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GLibMainContextPump)
};

} // namespace Tarvel
