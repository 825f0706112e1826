#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

#include <string>
#include <vector>

/** The launcher (or another program) started without a shell, with an environment of the
    test's own: a private HOME with a private runtime folder in it (so that its single-instance
    lock is the test's), the test's display, and any variables the test adds (an empty value
    removes the variable). Its standard error is kept. It runs in a process group of its own,
    which is ended, with whatever else the program started, when this is destroyed. */
class LauncherProcess
{
public:
    LauncherProcess (const juce::File& executable, const juce::StringPairArray& extraEnvironment = {},
                     const juce::File& home = {});
    /** Runs command (its first element is the program's path) from workingDirectory; both are
        the system's bytes, so they may name folders that are not UTF-8 text. */
    LauncherProcess (const std::vector<std::string>& command, const std::string& workingDirectory,
                     const juce::StringPairArray& extraEnvironment = {});
    ~LauncherProcess();

    bool isRunning();
    void sendSignal (int signalNumber) const;
    /** The exit code, or -1 when the process did not exit in time or was killed by a signal. */
    int waitForExit (int timeoutMs);

    const juce::File& home() const noexcept { return m_home; }
    juce::String standardError() const;

private:
    void spawn (const std::vector<std::string>& command, const std::string& workingDirectory,
                const juce::StringPairArray& extraEnvironment);

    juce::File m_ownHome;
    juce::File m_home;
    pid_t m_pid = -1;
    int m_exitCode = -1;
    bool m_exited = false;
};

/** What a command printed and its exit code (-1 when it did not end in time). */
struct CommandRun
{
    int exitCode = -1;
    juce::String output;
};

/** Runs a command to its end, without a shell, keeping its standard output and, unless told
    otherwise, its standard error. */
CommandRun runCommand (const juce::StringArray& command, int timeoutMs = 10000, bool withErrors = true);

/** Runs xdotool with an argument vector and returns its standard output. */
juce::String xdotool (const juce::StringArray& arguments, int timeoutMs = 5000);
