#pragma once

#include <juce_core/juce_core.h>

#include <X11/Xlib.h>

/** What the starts of one bench run share: the display their windows are watched on, with X
    errors ignored (a window may go between being listed and being read), and a home folder of
    the run's own, removed at the end. */
class BenchSession
{
public:
    /** Without a display it says so on standard error; display() is then null. */
    BenchSession();
    ~BenchSession();

    Display* display() const noexcept { return m_display; }
    const juce::File& home() const noexcept { return m_home; }

private:
    Display* const m_display;
    const juce::File m_home;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BenchSession)
};
