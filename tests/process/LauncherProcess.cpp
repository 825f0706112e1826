#include "LauncherProcess.h"

#include "ArgumentPointers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
std::vector<std::string> environmentFor (const juce::File& home, const juce::StringPairArray& extra)
{
    juce::StringPairArray variables;
    // A ThreadSanitizer build's options too, so that its reports can go to files of their own.
    for (auto* name : { "DISPLAY", "XAUTHORITY", "PATH", "TSAN_OPTIONS" })
        if (auto* value = std::getenv (name))
            variables.set (name, value);

    variables.set ("HOME", home.getFullPathName());
    variables.set ("XDG_RUNTIME_DIR", home.getChildFile ("runtime").getFullPathName());
    variables.set ("LANG", "en_US.UTF-8");
    // Without a bus of its own GIO would start one for the display (dbus-launch), which outlives
    // the test and gives the next launcher on that display a bus no test asked for.
    variables.set ("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    variables.addArray (extra);

    std::vector<std::string> result;
    for (const auto& key : variables.getAllKeys())
        if (variables[key].isNotEmpty())
            result.push_back ((key + "=" + variables[key]).toStdString());
    return result;
}
} // namespace

LauncherProcess::LauncherProcess (const juce::File& executable, const juce::StringPairArray& extraEnvironment,
                                  const juce::File& home)
    : m_ownHome (home == juce::File() ? juce::File::createTempFile ("orlo-home") : juce::File()),
      m_home (home == juce::File() ? m_ownHome : home)
{
    spawn ({ executable.getFullPathName().toStdString() }, {}, extraEnvironment);
}

LauncherProcess::LauncherProcess (const std::vector<std::string>& command, const std::string& workingDirectory,
                                  const juce::StringPairArray& extraEnvironment)
    : m_ownHome (juce::File::createTempFile ("orlo-home")),
      m_home (m_ownHome)
{
    spawn (command, workingDirectory, extraEnvironment);
}

void LauncherProcess::spawn (const std::vector<std::string>& command, const std::string& workingDirectory,
                             const juce::StringPairArray& extraEnvironment)
{
    m_home.createDirectory();
    const auto runtime = m_home.getChildFile ("runtime");
    runtime.createDirectory();
    ::chmod (runtime.getFullPathName().toRawUTF8(), 0700);

    auto environment = environmentFor (m_home, extraEnvironment);
    auto arguments = command;
    const auto envp = argumentPointers (environment);
    const auto argv = argumentPointers (arguments);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);

    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, m_home.getChildFile ("stderr.log").getFullPathName().toRawUTF8(),
                                      O_WRONLY | O_CREAT | O_APPEND, 0644);

    if (! workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np (&actions, workingDirectory.c_str());

    if (posix_spawn (&m_pid, arguments.front().c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        m_pid = -1;

    posix_spawn_file_actions_destroy (&actions);
}

LauncherProcess::~LauncherProcess()
{
    if (isRunning())
    {
        ::kill (m_pid, SIGKILL);
        waitForExit (5000);
    }

    // What the launcher said is the first thing to read when a test of it failed.
    if (::testing::Test::HasFailure() && standardError().isNotEmpty())
        std::cerr << "The launcher's standard error:\n" << standardError() << std::endl;

    if (m_ownHome != juce::File())
        m_ownHome.deleteRecursively();
}

juce::String LauncherProcess::standardError() const
{
    return m_home.getChildFile ("stderr.log").loadFileAsString();
}

void LauncherProcess::sendSignal (int signalNumber) const
{
    if (m_pid > 0 && ! m_exited)
        ::kill (m_pid, signalNumber);
}

bool LauncherProcess::isRunning()
{
    if (m_pid <= 0 || m_exited)
        return false;

    if (::waitpid (m_pid, &m_status, WNOHANG) == m_pid)
        m_exited = true;

    return ! m_exited;
}

int LauncherProcess::waitForExit (int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (isRunning() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (20);

    if (! m_exited || ! WIFEXITED (m_status))
        return -1;

    return WEXITSTATUS (m_status);
}

CommandRun runCommand (const juce::StringArray& command, int timeoutMs, bool withErrors)
{
    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut | (withErrors ? juce::ChildProcess::wantStdErr : 0)))
        return {};

    CommandRun run;
    run.output = process.readAllProcessOutput();
    run.exitCode = process.waitForProcessToFinish (timeoutMs) ? (int) process.getExitCode() : -1;
    return run;
}

juce::String xdotool (const juce::StringArray& arguments, int timeoutMs)
{
    juce::StringArray command (ORLO_XDOTOOL);
    command.addArray (arguments);
    return runCommand (command, timeoutMs, false).output;
}
