#pragma once

#include <juce_core/juce_core.h>

#include <X11/Xlib.h>
#include <sys/types.h>

/** The titles the launcher's and the floor app's windows are found by. */
inline constexpr const char* launcherTitle = "ORLO Tonmere and USB Audio Device Setup";
inline constexpr const char* floorTitle = "Floor";

/** A program started with a locale (and an option), measured until its window shows its
    content or, without a window title, until it exits. */
struct Subject
{
    const char* program;
    const char* windowTitle;
    const char* locale;
    const char* option = nullptr;
    int mountNamespace = -1;  // a namespace to start it in, else this process's own
};

/** A subject's process from its exec on, watched from outside: through X for its window, through
    /proc for its memory. The process is killed when this goes, unless it has exited. */
class StartedProgram
{
public:
    /** Starts the subject with HOME set to home and this process's display and session bus. */
    StartedProgram (const Subject& subject, const juce::File& home);
    ~StartedProgram();

    bool wasStarted() const noexcept { return m_pid > 0; }

    /** Milliseconds from exec until the window showed its painted content; -1 after timeoutMs. */
    double msUntilContentShown (Display* display, double timeoutMs) const;

    /** Stops the process where it is, so that what it has done so far can be read. */
    void pause() const;

    struct Exit
    {
        double ms = -1.0;
        long peakKiB = -1;
    };

    /** For a process that ends by itself: its whole run, and its peak as the system accounted it. */
    Exit waitForExit();

    /** A "Name:   123 kB" line of a /proc file of the process, in KiB; -1 when missing. */
    long kibFromProcFile (const char* file, const char* name) const;

private:
    const Subject& m_subject;
    double m_start = 0.0;
    pid_t m_pid = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StartedProgram)
};
