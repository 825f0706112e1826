/*
 * Runs a probe program as a child process against a desktop configuration kept in one temporary
 * folder, and reads back what was started. The constructor lays out the folders, writes the
 * recorder script and takes a lock; the install methods register that script as a handler, and
 * openInChildProcess runs the probe with the variables from getEnvironment. The script leaves its
 * traces in files, which the recorded methods read. Handlers have to be installed before the probe
 * runs.
 */
#include "TestDesktop.h"

#include "ArgumentPointers.h"
#include "RecordedArguments.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

namespace
{
// Limits both the wait for the probe to exit and the wait for the recorder's file.
constexpr auto patience = std::chrono::seconds (5);
constexpr auto pollInterval = std::chrono::milliseconds (10);

/** The exit code of the process, or -1 (after killing it) when it outlives the patience. */
int waitForExit (pid_t pid)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;

    // With WNOHANG, waitpid returns 0 while the child still runs, so the deadline can be checked
    // between two looks.
    while (waitpid (pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill (pid, SIGKILL);
            // A killed child still has to be collected, or it would stay behind as a zombie. This
            // wait may block, as SIGKILL cannot be caught or ignored.
            waitpid (pid, &status, 0);
            return -1;
        }

        std::this_thread::sleep_for (pollInterval);
    }

    // A child ended by a signal has no exit code and gives -1 as well.
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}
}

TestDesktop::TestDesktop()
{
    // Five of these serve the HOME and XDG variables. The folder system-data has to exist before
    // the link is made inside it.
    for (const auto* folder : { "home", "data", "config", "system-data", "system-config", "cwd", "medium" })
        m_folder.makeFolder (folder);

    // Types are known, but no handler the machine has installed takes part.
    juce::File ("/usr/share/mime").createSymbolicLink (m_folder.getRoot().getChildFile ("system-data/mime"), false);

    // Counts its starts and records its environment and its arguments, NUL-terminated, shown in
    // one step; it then stays running, as an installer would, until this desktop is gone (ten
    // seconds at most): it waits for the lock the desktop holds.
    const auto recorder = m_folder.makeFile ("recorder.sh",
        "#!/bin/sh\n"
        "echo started >> '" + m_folder.getRoot().getFullPathName() + "/calls'\n"
        "env > '" + m_folder.getRoot().getFullPathName() + "/environment'\n"
        "for argument in \"$@\"; do printf '%s\\0' \"$argument\"; done > '" + m_folder.getRoot().getFullPathName() + "/received.partial'\n"
        "/bin/mv '" + m_folder.getRoot().getFullPathName() + "/received.partial' '" + m_folder.getRoot().getFullPathName() + "/received'\n"
        "exec /usr/bin/flock --shared --wait 10 '" + m_folder.getRoot().getFullPathName() + "/desktop.lock' /bin/true\n");
    // The Exec lines name the script itself, not a shell, so it has to be executable.
    recorder.setExecutePermission (true);

    // O_CLOEXEC keeps the descriptor out of the spawned probe and its handlers. An inherited copy
    // would share this lock and keep it held after the destructor has closed its own. Recorders
    // open the file themselves, so their shared request waits for this exclusive lock.
    m_lock = ::open (m_folder.getRoot().getChildFile ("desktop.lock").getFullPathName().toRawUTF8(),
                     O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ::flock (m_lock, LOCK_EX);
}

// Closing the descriptor releases the lock, so waiting recorders go on and end. The folder is
// deleted only after that, when m_folder is destroyed.
TestDesktop::~TestDesktop()
{
    ::close (m_lock);
}

void TestDesktop::installRecorder() const
{
    // This replaces the whole list, as installApplication does, and adds nothing to m_defaults, so
    // the method called last decides the defaults.
    m_folder.makeFile ("config/mimeapps.list",
                       "[Default Applications]\n"
                       "application/x-xar=test-recorder.desktop\n");
    m_folder.makeFile ("data/applications/test-recorder.desktop",
                       "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Recorder\n"
                       "NoDisplay=true\n"
                       "MimeType=application/x-xar;\n"
                       "Exec=" + m_folder.getRoot().getFullPathName() + "/recorder.sh %f\n");
}

void TestDesktop::installApplication (const juce::String& name, const juce::StringArray& mimeTypes,
                                      const juce::String& categories, bool isDefault)
{
    // The name stands before %f in the Exec line and so becomes the script's first argument. It
    // has to be free of spaces, which would split it into several arguments.
    m_folder.makeFile ("data/applications/" + name + ".desktop",
                       "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=" + name + "\n"
                       "MimeType=" + mimeTypes.joinIntoString (";") + ";\n"
                       + (categories.isEmpty() ? juce::String() : "Categories=" + categories + ";\n")
                       + "Exec=" + m_folder.getRoot().getFullPathName() + "/recorder.sh " + name + " %f\n");

    // Defaults pile up over the calls and the list is rewritten from all of them, so a later
    // application does not remove an earlier one's entry. Name "viewer" with type "text/plain"
    // adds "text/plain=viewer.desktop".
    for (const auto& type : mimeTypes)
        if (isDefault)
            m_defaults.add (type + "=" + name + ".desktop");

    m_folder.makeFile ("config/mimeapps.list", "[Default Applications]\n" + m_defaults.joinIntoString ("\n") + "\n");

    juce::ChildProcess cache;
    cache.start (juce::StringArray { "update-desktop-database", m_folder.getRoot().getChildFile ("data/applications").getFullPathName() });
    // The cache has to be complete before a probe looks up applications, so this waits for the
    // tool, ten seconds at most.
    cache.waitForProcessToFinish (10000);
}

void TestDesktop::installHandlerThatCannotStart()
{
    installRecorder();
    // Only environments made from now on name the missing helper, so this has to come before
    // openInChildProcess.
    m_handlersCannotStart = true;
}

int TestDesktop::openInChildProcess (const juce::String& path, bool afterGivingUp) const
{
    std::vector<std::string> arguments { DEFAULT_HANDLER_PROBE };

    if (afterGivingUp)
        arguments.push_back ("--given-up");

    arguments.push_back (path.toStdString());
    // The strings are kept in named locals because the pointer arrays made from them are used
    // until posix_spawn returns.
    auto environment = makeEnvironment();
    auto argv = argumentPointers (arguments);
    auto envp = argumentPointers (environment);
    const auto log = m_folder.getRoot().getChildFile ("probe.log").getFullPathName();
    const auto workingDirectory = getWorkingDirectory().getFullPathName();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    // The child carries these out in the order they were added. Standard error is copied from
    // standard output, so that has to be open on the log first. O_APPEND lets several runs, and
    // the handlers that inherit the output, add to one log.
    posix_spawn_file_actions_addchdir_np (&actions, workingDirectory.toRawUTF8());
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, log.toRawUTF8(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2 (&actions, STDOUT_FILENO, STDERR_FILENO);

    pid_t pid = 0;
    const auto spawned = posix_spawn (&pid, DEFAULT_HANDLER_PROBE, &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy (&actions);

    // A probe that could not be spawned gives the same -1 as one that ran too long.
    return spawned ? waitForExit (pid) : -1;
}

juce::String TestDesktop::getChildOutput() const
{
    return m_folder.getRoot().getChildFile ("probe.log").loadFileAsString();
}

std::optional<std::vector<std::string>> TestDesktop::waitForRecordedArguments() const
{
    const auto received = m_folder.getRoot().getChildFile ("received");
    // The leading "::" selects the free function; without it the member of the same name, which
    // takes no arguments, would be found.
    const auto arguments = ::waitForRecordedArguments (received, patience);
    // Read once: a later start is waited for, not answered by this one's record.
    received.deleteFile();
    return arguments;
}

juce::StringArray TestDesktop::recordedEnvironment() const
{
    // The script writes this file before it puts "received" in place, so it is complete once
    // waitForRecordedArguments has returned a record.
    return juce::StringArray::fromLines (m_folder.getRoot().getChildFile ("environment").loadFileAsString());
}

int TestDesktop::recordedCalls() const
{
    // Each start appends one line. The text ends with a line break, and an empty last line must
    // not count as a start; without a file the result is 0.
    auto lines = juce::StringArray::fromLines (m_folder.getRoot().getChildFile ("calls").loadFileAsString());
    lines.removeEmptyStrings();
    return lines.size();
}

juce::File TestDesktop::getWorkingDirectory() const
{
    return m_folder.getRoot().getChildFile ("cwd");
}

juce::File TestDesktop::getMedium() const
{
    return m_folder.getRoot().getChildFile ("medium");
}

juce::File TestDesktop::makeMediumFile (const juce::String& relativePath, const juce::String& content) const
{
    return m_folder.makeFile ("medium/" + relativePath, content);
}

juce::File TestDesktop::makeMediumFolder (const juce::String& relativePath) const
{
    return m_folder.makeFolder ("medium/" + relativePath);
}

juce::StringPairArray TestDesktop::getEnvironment() const
{
    const auto root = m_folder.getRoot().getFullPathName();
    // The probe gets these variables and none of the test process's own, so whatever a child needs
    // has to be set here.
    juce::StringPairArray variables;
    variables.set ("HOME", root + "/home");
    variables.set ("XDG_DATA_HOME", root + "/data");
    variables.set ("XDG_CONFIG_HOME", root + "/config");
    variables.set ("XDG_DATA_DIRS", root + "/system-data");
    variables.set ("XDG_CONFIG_DIRS", root + "/system-config");
    variables.set ("PATH", "/usr/bin:/bin");
    variables.set ("LANG", "C.UTF-8");

    // GIO starts every handler through a helper program, which its own tests may name: one
    // that is not there makes every start fail after the handler was found.
    if (m_handlersCannotStart)
        variables.set ("GIO_LAUNCH_DESKTOP", root + "/missing-launch-helper");

    return variables;
}

std::vector<std::string> TestDesktop::makeEnvironment() const
{
    const auto variables = getEnvironment();
    std::vector<std::string> environment;

    for (const auto& name : variables.getAllKeys())
        environment.push_back ((name + "=" + variables[name]).toStdString());

    return environment;
}
