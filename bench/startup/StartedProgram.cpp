/*
 * Spawns a subject with an environment built from scratch and times it from just before the spawn.
 * For a windowed subject, the top-level windows are polled until one with its title shows the
 * panel colour at the probe pixel; one without a window is waited for instead. The process id ties
 * the steps together: it is -1 when nothing was started or the exit was already collected, and the
 * destructor then has nothing to kill. The subject is held by reference, so it must outlive the
 * object.
 */
#include "StartedProgram.h"

#include "EnteredNamespace.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr unsigned long panelColour = 0x333333;
constexpr int probeX = 16, probeY = 30;  // inside the content of the launcher's and the floor's windows

double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

/** The window's title as JUCE sets it: WM_NAME holding UTF-8 text. */
std::string titleOf (Display* display, ::Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;

    // The length counts 32-bit units, so up to 1024 bytes of title are read. A window that has
    // gone yields an empty title, which matches no subject.
    if (XGetWindowProperty (display, window, XA_WM_NAME, 0, 256, False, AnyPropertyType, &type, &format,
                            &count, &remaining, &data) != Success || data == nullptr)
        return {};

    std::string title (reinterpret_cast<const char*> (data), count);
    XFree (data);
    return title;
}

/** A top-level window with the given title whose probe pixel shows the panel colour. */
bool windowShowsContent (Display* display, const char* title)
{
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    if (! XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count))
        return false;

    bool shown = false;

    for (unsigned int i = 0; i < count && ! shown; ++i)
    {
        XWindowAttributes attributes {};

        if (titleOf (display, children[i]) == title && XGetWindowAttributes (display, children[i], &attributes)
            && attributes.map_state == IsViewable)
        {
            // The window can still vanish after the checks above; the image is then null and the
            // search goes on.
            if (auto* pixel = XGetImage (display, children[i], probeX, probeY, 1, 1, AllPlanes, ZPixmap))
            {
                // The mask keeps the 24 colour bits, so that padding or alpha above them cannot
                // spoil the match.
                shown = (XGetPixel (pixel, 0, 0) & 0xFFFFFF) == panelColour;
                XDestroyImage (pixel);
            }
        }
    }

    if (children != nullptr)
        XFree (children);

    return shown;
}
} // namespace

StartedProgram::StartedProgram (const Subject& subject, const juce::File& home)
    : m_subject (subject)
{
    std::vector<std::string> environment { ("HOME=" + home.getFullPathName()).toStdString(),
                                           std::string ("LANG=") + subject.locale };
    // The session bus too, so that a desktop's accessibility bus, if enabled, is measured; and
    // Wine's prefix and settings, for a Windows program started through Wine.
    for (auto* name : { "DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "WINEPREFIX", "WINEDEBUG", "WINEDLLOVERRIDES" })
        if (auto* value = std::getenv (name))
            environment.push_back (std::string (name) + "=" + value);

    // These pointers lead into the strings of environment, which must not change until the spawn.
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back (entry.data());
    envp.push_back (nullptr);

    std::string path (subject.program), option (subject.option != nullptr ? subject.option : "");
    // An empty option puts the terminating null right after the path, so the program sees no extra
    // argument.
    char* argv[] = { path.data(), option.empty() ? nullptr : option.data(), nullptr };

    // The check prints its report, which is not measured.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    m_start = nowMs();
    // The child inherits the mount namespace current at the spawn; this process returns to its own
    // when the constructor ends.
    const EnteredNamespace entered (subject.mountNamespace);

    if (! entered.failed (subject.mountNamespace)
        && posix_spawn (&m_pid, subject.program, &actions, nullptr, argv, envp.data()) != 0)
        m_pid = -1;

    posix_spawn_file_actions_destroy (&actions);
}

StartedProgram::~StartedProgram()
{
    // SIGKILL also ends a process stopped by pause(), and the wait leaves no zombie behind.
    if (m_pid > 0)
    {
        ::kill (m_pid, SIGKILL);
        ::waitpid (m_pid, nullptr, 0);
    }
}

double StartedProgram::msUntilContentShown (Display* display, double timeoutMs) const
{
    // The limit counts from the start of the program, not from this call.
    while (nowMs() - m_start < timeoutMs)
    {
        if (windowShowsContent (display, m_subject.windowTitle))
            return nowMs() - m_start;

        juce::Thread::sleep (1);
    }

    return -1.0;
}

void StartedProgram::pause() const
{
    ::kill (m_pid, SIGSTOP);
}

StartedProgram::Exit StartedProgram::waitForExit()
{
    int status = 0;
    rusage usage {};

    // Unlike waitpid, wait4 also hands over the resource usage of this one child, whose ru_maxrss
    // is in KiB on Linux.
    if (::wait4 (m_pid, &status, 0, &usage) != m_pid)
        return {};

    // The exit has been collected and the id may be reused, so the destructor must not signal it.
    m_pid = -1;
    return { nowMs() - m_start, usage.ru_maxrss };
}

long StartedProgram::kibFromProcFile (const char* file, const char* name) const
{
    const auto text = juce::File ("/proc/" + juce::String (m_pid) + "/" + file).loadFileAsString();

    // The colon keeps longer names with the same beginning out; "VmHWM:   5120 kB" gives 5120.
    for (const auto& line : juce::StringArray::fromLines (text))
        if (line.startsWith (juce::String (name) + ":"))
            return (long) line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();

    return -1;
}
