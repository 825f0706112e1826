#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

/** The launcher (or another program) started without a shell, with an environment of the
    test's own: a private HOME with a private runtime folder in it (so that its single-instance
    lock is the test's), the test's display, and any variables the test adds (an empty value
    removes the variable). Its standard error is kept. Killed if still running when destroyed. */
class LauncherProcess
{
public:
    LauncherProcess (const juce::File& executable, const juce::StringPairArray& extraEnvironment = {},
                     const juce::File& home = {});
    ~LauncherProcess();

    bool isRunning();
    void sendSignal (int signalNumber) const;
    /** The exit code, or -1 when the process did not exit in time or was killed by a signal. */
    int waitForExit (int timeoutMs);

    const juce::File& home() const noexcept { return m_home; }
    juce::String standardError() const;

private:
    juce::File m_ownHome;
    juce::File m_home;
    pid_t m_pid = -1;
    int m_status = -1;
    bool m_exited = false;
};

/** Runs xdotool with an argument vector and returns its standard output. */
juce::String xdotool (const juce::StringArray& arguments, int timeoutMs = 5000);
