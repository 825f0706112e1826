// Measures, from outside the process, the time from exec until the main window shows its
// painted content, and what the process costs once idle, for the launcher and for the floor app,
// alternating runs in one session, once with the English and once with the Japanese table;
// and the whole run of the launcher's medium check (no window) against the same floor.
// Prints medians and the launcher/floor ratios.
//
// The cost is the anonymous memory (heap, stacks, copied-on-write data: what the process alone
// has written), read 2 s after the first paint. Peak resident memory is printed beside it, but
// it also counts mapped font files and library code, which are shared and can be dropped.
//
// Usage: xvfb-run -a build/bench/startup/startup_bench
// For the figures with a usual desktop's fonts, first (as root):
//   apt-get install --no-install-recommends fonts-noto-core fonts-noto-cjk fonts-noto-ui-core fonts-liberation2 fonts-freefont-ttf
//
// With --fonts-against PID it compares the launcher with itself instead: started here, and
// started in the mount namespace of process PID, where fewer fonts are installed (fewer-fonts.sh
// sets that up). The ratio tells whether start-up grows with the fonts installed.
#include <juce_core/juce_core.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int runsPerProgram = 15;
constexpr int runsAgainstFewerFonts = 40;  // the difference sought is a few per cent
constexpr unsigned long panelColour = 0x333333;
constexpr int probeX = 16, probeY = 30;  // inside the content of both windows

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

/** A measured subject and the floor it is compared with, run alternately. */
struct Comparison
{
    const char* label;
    Subject measured;
    Subject floor;
    const char* measuredName = "launcher";
    const char* floorName = "floor";
};

const char* const floorTitle = "Floor";
const char* const launcherTitle = "ORLO Tonmere and USB Audio Device Setup";

std::vector<Comparison> againstTheFloor()
{
    return {
        { "English table",  { ORLO_DEMO_LAUNCHER, launcherTitle, "en_US.UTF-8" }, { ORLO_FLOOR_APP, floorTitle, "en_US.UTF-8" } },
        { "Japanese table", { ORLO_DEMO_LAUNCHER, launcherTitle, "ja_JP.UTF-8" }, { ORLO_FLOOR_APP, floorTitle, "ja_JP.UTF-8" } },
        { "Medium check",   { ORLO_DEMO_LAUNCHER, nullptr, "en_US.UTF-8", "--check" }, { ORLO_FLOOR_APP, floorTitle, "en_US.UTF-8" } },
    };
}

/** The launcher here against the launcher in the namespace with fewer fonts. */
std::vector<Comparison> againstFewerFonts (int fewerFonts)
{
    std::vector<Comparison> comparisons;

    for (const auto& [label, locale] : { std::pair { "English table", "en_US.UTF-8" }, { "Japanese table", "ja_JP.UTF-8" } })
        comparisons.push_back ({ label, { ORLO_DEMO_LAUNCHER, launcherTitle, locale },
                                 { ORLO_DEMO_LAUNCHER, launcherTitle, locale, nullptr, fewerFonts },
                                 "these fonts", "fewer fonts" });

    return comparisons;
}

/** Starts children in another mount namespace while it exists: this process enters it, and
    returns to its own afterwards. */
class EnteredNamespace
{
public:
    explicit EnteredNamespace (int other)
        : m_own (other >= 0 ? ::open ("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC) : -1)
    {
        m_entered = other >= 0 && m_own >= 0 && ::setns (other, CLONE_NEWNS) == 0;
    }

    ~EnteredNamespace()
    {
        if (m_entered && ::setns (m_own, CLONE_NEWNS) != 0)
            std::abort();  // measuring on in the wrong namespace would mix the two sides

        if (m_own >= 0)
            ::close (m_own);
    }

    bool failed (int other) const noexcept { return other >= 0 && ! m_entered; }

private:
    const int m_own;
    bool m_entered = false;
};

struct Measurement
{
    double startupMs = -1.0;
    long peakKiB = -1;
    long anonymousKiB = -1;  // none for a process measured until it exits
};

double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

int ignoreErrors (Display*, XErrorEvent*) { return 0; }

/** The window's title as JUCE sets it: WM_NAME holding UTF-8 text. */
std::string titleOf (Display* display, ::Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;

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
            if (auto* pixel = XGetImage (display, children[i], probeX, probeY, 1, 1, AllPlanes, ZPixmap))
            {
                shown = (XGetPixel (pixel, 0, 0) & 0xFFFFFF) == panelColour;
                XDestroyImage (pixel);
            }
        }
    }

    if (children != nullptr)
        XFree (children);

    return shown;
}

/** A "Name:   123 kB" line of a /proc file of the process, in KiB; -1 when missing. */
long kibFromProcFile (pid_t pid, const char* file, const char* name)
{
    const auto text = juce::File ("/proc/" + juce::String (pid) + "/" + file).loadFileAsString();

    for (const auto& line : juce::StringArray::fromLines (text))
        if (line.startsWith (juce::String (name) + ":"))
            return (long) line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();

    return -1;
}

/** A process that ends by itself: its whole run, and its peak as the system accounted it. */
Measurement measureUntilExit (pid_t pid, double start)
{
    int status = 0;
    rusage usage {};

    if (::wait4 (pid, &status, 0, &usage) != pid)
        return {};

    return { nowMs() - start, usage.ru_maxrss };
}

Measurement measure (Display* display, const Subject& subject, const juce::File& home)
{
    std::vector<std::string> environment { ("HOME=" + home.getFullPathName()).toStdString(),
                                           std::string ("LANG=") + subject.locale };
    // The session bus too, so that a desktop's accessibility bus, if enabled, is measured.
    for (auto* name : { "DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS" })
        if (auto* value = std::getenv (name))
            environment.push_back (std::string (name) + "=" + value);

    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back (entry.data());
    envp.push_back (nullptr);

    std::string path (subject.program), option (subject.option != nullptr ? subject.option : "");
    char* argv[] = { path.data(), option.empty() ? nullptr : option.data(), nullptr };

    // The check prints its report, which is not measured.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = nowMs();
    pid_t pid = -1;
    bool spawned = false;
    {
        const EnteredNamespace entered (subject.mountNamespace);
        spawned = ! entered.failed (subject.mountNamespace)
               && posix_spawn (&pid, subject.program, &actions, nullptr, argv, envp.data()) == 0;
    }
    posix_spawn_file_actions_destroy (&actions);

    if (! spawned)
        return {};

    if (subject.windowTitle == nullptr)
        return measureUntilExit (pid, start);

    double startup = -1.0;

    while (nowMs() - start < 20000.0)
    {
        if (windowShowsContent (display, subject.windowTitle))
        {
            startup = nowMs() - start;
            break;
        }

        juce::Thread::sleep (1);
    }

    juce::Thread::sleep (2000);  // idle by then: what it holds now is what it keeps
    const Measurement measurement { startup, kibFromProcFile (pid, "status", "VmHWM"),
                                    kibFromProcFile (pid, "smaps_rollup", "Anonymous") };
    ::kill (pid, SIGKILL);
    ::waitpid (pid, nullptr, 0);
    return measurement;
}

template <typename T>
T median (std::vector<T> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

struct Series
{
    std::vector<double> ms;
    std::vector<long> peakKiB, anonymousKiB;

    void add (const Measurement& m)
    {
        ms.push_back (m.startupMs);
        peakKiB.push_back (m.peakKiB);
        anonymousKiB.push_back (m.anonymousKiB);
    }
};

/** Medians, with each side's lowest and highest reading: the blank window's heap has been seen
    to settle at either of two sizes from one start to the next, which a median hides. */
void reportMemory (const Comparison& comparison, const char* what, const std::vector<long>& floor,
                   const std::vector<long>& measured)
{
    const auto floorKiB = median (floor), measuredKiB = median (measured);
    const auto [floorLow, floorHigh] = std::minmax_element (floor.begin(), floor.end());
    const auto [low, high] = std::minmax_element (measured.begin(), measured.end());
    std::printf ("%s, %-30s %s %ld KiB (%ld-%ld), %s %ld KiB (%ld-%ld), ratio %.2f, difference %+ld KiB\n",
                 comparison.label, what, comparison.floorName, floorKiB, *floorLow, *floorHigh,
                 comparison.measuredName, measuredKiB, *low, *high,
                 (double) measuredKiB / (double) floorKiB, measuredKiB - floorKiB);
}

void report (const Comparison& comparison, const Series& measured, const Series& floor)
{
    const auto fm = median (floor.ms), mm = median (measured.ms);
    const auto hasWindow = comparison.measured.windowTitle != nullptr;
    std::printf ("%s, start-up until %s (median of %d): %s %.1f ms, %s %.1f ms, ratio %.2f\n",
                 comparison.label, hasWindow ? "painted" : "exited ", (int) measured.ms.size(),
                 comparison.floorName, fm, comparison.measuredName, mm, mm / fm);

    if (hasWindow)
        reportMemory (comparison, "anonymous memory when idle:", floor.anonymousKiB, measured.anonymousKiB);

    reportMemory (comparison, "peak resident memory:", floor.peakKiB, measured.peakKiB);
}

/** What the Japanese table costs the launcher beyond the English one. */
void reportLanguageCost (const Series& english, const Series& japanese)
{
    const auto e = median (english.anonymousKiB), j = median (japanese.anonymousKiB);
    std::printf ("Japanese table against English table, the launcher's anonymous memory when idle: %ld KiB against %ld KiB, difference %+ld KiB\n",
                 j, e, j - e);
}

/** The namespace named by --fonts-against PID; -1 without the option, -2 when it cannot be used. */
int namespaceWithFewerFonts (int argc, char** argv)
{
    if (argc == 1)
        return -1;

    if (argc != 3 || std::strcmp (argv[1], "--fonts-against") != 0)
    {
        std::fprintf (stderr, "usage: startup_bench [--fonts-against PID]\n");
        return -2;
    }

    const auto other = ::open (("/proc/" + std::string (argv[2]) + "/ns/mnt").c_str(), O_RDONLY | O_CLOEXEC);

    if (other < 0 || EnteredNamespace (other).failed (other))
    {
        std::fprintf (stderr, "cannot enter the mount namespace of process %s (as root?)\n", argv[2]);
        return -2;
    }

    return other;
}
} // namespace

int main (int argc, char** argv)
{
    const auto fewerFonts = namespaceWithFewerFonts (argc, argv);

    if (fewerFonts == -2)
        return 2;

    const auto comparisons = fewerFonts >= 0 ? againstFewerFonts (fewerFonts) : againstTheFloor();
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
    {
        std::fprintf (stderr, "No X display: run under xvfb-run -a\n");
        return 1;
    }

    XSetErrorHandler (ignoreErrors);
    const auto home = juce::File::createTempFile ("orlo-bench-home");
    home.createDirectory();

    const auto count = comparisons.size();
    std::vector<Series> measured (count), floors (count);

    const auto runs = fewerFonts >= 0 ? runsAgainstFewerFonts : runsPerProgram;

    for (int run = 0; run < runs; ++run)
    {
        for (size_t i = 0; i < count; ++i)
        {
            const auto floor = measure (display, comparisons[i].floor, home);
            const auto launcher = measure (display, comparisons[i].measured, home);

            if (floor.startupMs < 0 || launcher.startupMs < 0)
            {
                std::fprintf (stderr, "%s: a window did not show its content within 20 s\n", comparisons[i].label);
                return 1;
            }

            floors[i].add (floor);
            measured[i].add (launcher);
        }
    }

    home.deleteRecursively();
    XCloseDisplay (display);

    for (size_t i = 0; i < count; ++i)
        report (comparisons[i], measured[i], floors[i]);

    if (fewerFonts < 0)
        reportLanguageCost (measured[0], measured[1]);  // the English and Japanese tables against the floor

    return 0;
}
