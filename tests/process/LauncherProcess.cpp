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
/** Whether a process other than leader still belongs to its process group. */
bool groupHasOthers (pid_t leader)
{
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto pid = entry.getFile().getFileName().getIntValue();
        // "pid (name) state parent group ...", where the name may hold spaces and parentheses.
        const auto fields = juce::StringArray::fromTokens (entry.getFile().getChildFile ("stat").loadFileAsString()
                                                               .fromLastOccurrenceOf (")", false, false), false);

        if (pid > 0 && pid != leader && fields[2].getIntValue() == leader)
            return true;
    }

    return false;
}

std::vector<std::string> environmentFor (const juce::File& home, const juce::StringPairArray& extra)
{
    juce::StringPairArray variables;
    // A ThreadSanitizer build's options too, so that its reports can go to files of their own,
    // and the mark of the test's container, by which a process that escaped it is found.
    for (auto* name : { "DISPLAY", "XAUTHORITY", "PATH", "TSAN_OPTIONS", "ORLO_TEST_CONTAINER" })
        if (auto* value = std::getenv (name))
            variables.set (name, value);

    variables.set ("HOME", home.getFullPathName());
    variables.set ("XDG_RUNTIME_DIR", home.getChildFile ("runtime").getFullPathName());
    variables.set ("LANG", "en_US.UTF-8");
    // Without a bus of its own GIO would start one for the display (dbus-launch) when a package
    // is opened, which outlives the test and gives the next launcher on that display a bus no
    // test asked for.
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

    // A process group of its own holds whatever the program starts, so that all of it can be
    // ended together: a shell's children, a handler the desktop started, a daemon's helpers.
    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup (&attributes, 0);

    if (posix_spawn (&m_pid, arguments.front().c_str(), &actions, &attributes, argv.data(), envp.data()) != 0)
        m_pid = -1;

    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);
}

LauncherProcess::~LauncherProcess()
{
    // The group outlives the program while anything it started runs. SIGTERM comes first, so
    // that what ends by it can end what it started in turn (dbus-launch the bus it launched);
    // whatever is left after a while is killed. The program is reaped only then, so that until
    // then its number, which names the group, is no other process's.
    if (m_pid > 0)
    {
        ::kill (-m_pid, SIGTERM);
        waitForExit (5000);

        for (int attempt = 0; attempt < 100 && groupHasOthers (m_pid); ++attempt)
            juce::Thread::sleep (20);

        ::kill (-m_pid, SIGKILL);
        ::waitpid (m_pid, nullptr, 0);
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

    siginfo_t ended {};

    if (::waitid (P_PID, (id_t) m_pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == m_pid)
    {
        m_exited = true;
        m_exitCode = ended.si_code == CLD_EXITED ? ended.si_status : -1;
    }

    return ! m_exited;
}

int LauncherProcess::waitForExit (int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (isRunning() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (20);

    return m_exited ? m_exitCode : -1;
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
