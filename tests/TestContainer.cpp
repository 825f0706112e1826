// Runs one test program so that nothing it starts outlives it, whether it passes, fails, crashes
// or is killed for taking too long:
//  - Its mounts are made in a mount namespace of its own that passes them to no other, so the
//    kernel drops whatever mount is left when the namespace's last process ends.
//  - It is a child subreaper: what the test starts stays a descendant of this process even when
//    it detaches as a daemon does, so ctest, which kills a timed-out test's whole process tree,
//    reaches it too.
//  - Once the test program has ended, whatever it started and is still running after a short
//    grace is listed on standard error and killed, and a passing test fails. When ctest goes
//    away, or on SIGINT, SIGTERM or SIGHUP, everything is killed at once.
// What it starts carries ORLO_TEST_CONTAINER=<this process>, by which tests/leftovers.sh tells a
// process that escaped its container.
// Usage: test_container PROGRAM [ARGUMENT...]
#include <dirent.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr auto grace = std::chrono::seconds (5);
constexpr auto pollInterval = std::chrono::milliseconds (20);

volatile std::sig_atomic_t stopSignal = 0;

void rememberStop (int signalNumber)
{
    stopSignal = signalNumber;
}

/** A mount namespace whose mounts reach no other; false where the system refuses one (a user
    without the right to make namespaces gets none, and the test runs as it is). */
bool makeMountsPrivate()
{
    if (::unshare (CLONE_NEWNS) != 0)
        return false;

    if (::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
        return true;

    // In a chroot the root is no mount point and cannot be made private: the temporary folder,
    // where tests mount, becomes a private mount of its own instead.
    const auto* temporary = std::getenv ("TMPDIR") != nullptr ? std::getenv ("TMPDIR") : "/tmp";
    return ::mount (temporary, temporary, nullptr, MS_BIND | MS_REC, nullptr) == 0
        && ::mount (nullptr, temporary, nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

/** Every process's parent, as /proc shows them. */
std::map<pid_t, pid_t> parentsOfProcesses()
{
    std::map<pid_t, pid_t> parents;
    auto* folder = ::opendir ("/proc");

    while (auto* entry = folder != nullptr ? ::readdir (folder) : nullptr)
    {
        const auto pid = (pid_t) std::atoi (entry->d_name);
        std::string line;

        if (pid <= 0 || ! std::getline (std::ifstream (std::string ("/proc/") + entry->d_name + "/stat"), line))
            continue;

        // "pid (name) state parent ...", where the name may hold spaces and parentheses.
        std::istringstream fields (line.substr (line.rfind (')') + 1));
        char state = 0;
        pid_t parent = 0;

        if (fields >> state >> parent)
            parents[pid] = parent;
    }

    if (folder != nullptr)
        ::closedir (folder);

    return parents;
}

/** The processes below this one, however deep. */
std::vector<pid_t> descendants()
{
    const auto parents = parentsOfProcesses();
    std::vector<pid_t> found;

    for (const auto& [pid, parent] : parents)
    {
        for (auto ancestor = parent; ancestor > 1; )
        {
            if (ancestor == ::getpid())
            {
                found.push_back (pid);
                break;
            }

            const auto next = parents.find (ancestor);
            ancestor = next != parents.end() ? next->second : 0;
        }
    }

    return found;
}

std::string commandLineOf (pid_t pid)
{
    std::ifstream file ("/proc/" + std::to_string (pid) + "/cmdline");
    std::string text ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());

    for (auto& c : text)
        c = c == '\0' ? ' ' : c;

    return text;
}

/** Collects the children that have ended, the ones whose parents ended before them among them. */
void reapEndedChildren()
{
    while (::waitpid (-1, nullptr, WNOHANG) > 0)
    {
    }
}

/** Waits, reaping, up to the grace for the descendants to end; those still running. */
std::vector<pid_t> descendantsOutlivingTheGrace()
{
    const auto deadline = std::chrono::steady_clock::now() + grace;

    for (;;)
    {
        reapEndedChildren();
        const auto running = descendants();

        if (running.empty() || stopSignal != 0 || std::chrono::steady_clock::now() > deadline)
            return running;

        std::this_thread::sleep_for (pollInterval);
    }
}

/** Stops every descendant first, so that none starts another meanwhile, then kills them all;
    again while any is left, for as long as the grace. */
void killDescendants()
{
    const auto deadline = std::chrono::steady_clock::now() + grace;

    for (auto running = descendants(); ! running.empty(); running = descendants())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            for (const auto pid : running)
                std::fprintf (stderr, "test_container: process %d does not end: %s\n", (int) pid, commandLineOf (pid).c_str());

            return;
        }

        for (const auto pid : running)
            ::kill (pid, SIGSTOP);

        for (const auto pid : running)
            ::kill (pid, SIGKILL);

        std::this_thread::sleep_for (pollInterval);
        reapEndedChildren();
    }
}

pid_t start (char* command[])
{
    const auto pid = ::fork();

    if (pid == 0)
    {
        // The test program goes with this process, should it be killed alone.
        ::prctl (PR_SET_PDEATHSIG, SIGKILL);
        ::execvp (command[0], command);
        std::fprintf (stderr, "test_container: cannot run %s: %s\n", command[0], std::strerror (errno));
        ::_exit (127);
    }

    return pid;
}

/** The test program's wait status, reaping whatever else ends meanwhile; -1 when stopped. */
int waitForTest (pid_t test)
{
    for (;;)
    {
        int status = 0;
        const auto ended = ::waitpid (-1, &status, 0);

        if (ended == test)
            return status;

        if (stopSignal != 0 || (ended < 0 && errno != EINTR))
            return -1;
    }
}

/** Ends this process as the test program ended, so that ctest reports a crash as a crash. */
[[noreturn]] void endAs (int status)
{
    if (WIFSIGNALED (status))
    {
        ::signal (WTERMSIG (status), SIG_DFL);
        ::kill (::getpid(), WTERMSIG (status));
    }

    std::exit (WIFEXITED (status) ? WEXITSTATUS (status) : 1);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: test_container PROGRAM [ARGUMENT...]\n");
        return 2;
    }

    // Ended with ctest, should ctest itself be ended.
    const auto caller = ::getppid();
    ::prctl (PR_SET_PDEATHSIG, SIGTERM);

    if (::getppid() != caller)
        return 1;

    ::prctl (PR_SET_CHILD_SUBREAPER, 1);

    struct sigaction stop {};
    stop.sa_handler = rememberStop;

    for (const auto signalNumber : { SIGINT, SIGTERM, SIGHUP })
        ::sigaction (signalNumber, &stop, nullptr);

    if (! makeMountsPrivate() && errno != EPERM)
        std::fprintf (stderr, "test_container: the test's mounts are not private to it: %s\n", std::strerror (errno));

    ::setenv ("ORLO_TEST_CONTAINER", std::to_string (::getpid()).c_str(), 1);
    const auto status = waitForTest (start (argv + 1));

    if (status < 0)
    {
        killDescendants();
        return 128 + stopSignal;
    }

    const auto leftBehind = descendantsOutlivingTheGrace();

    for (const auto pid : leftBehind)
        std::fprintf (stderr, "test_container: the test left process %d running: %s\n", (int) pid, commandLineOf (pid).c_str());

    killDescendants();

    if (stopSignal != 0)
        return 128 + stopSignal;

    if (! leftBehind.empty() && WIFEXITED (status) && WEXITSTATUS (status) == 0)
        return 1;

    endAs (status);
}
