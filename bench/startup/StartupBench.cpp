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
#include "BenchSession.h"
#include "EnteredNamespace.h"
#include "Readings.h"
#include "StartedProgram.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr int runsPerProgram = 15;
constexpr int runsAgainstFewerFonts = 40;  // the difference sought is a few per cent

/** A measured subject and the floor it is compared with, run alternately. */
struct Comparison
{
    const char* label;
    Subject measured;
    Subject floor;
    const char* measuredName = "launcher";
    const char* floorName = "floor";
};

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

struct Measurement
{
    double startupMs = -1.0;
    long peakKiB = -1;
    long anonymousKiB = -1;  // none for a process measured until it exits
};

Measurement measure (const BenchSession& session, const Subject& subject)
{
    StartedProgram program (subject, session.home());

    if (! program.wasStarted())
        return {};

    if (subject.windowTitle == nullptr)
    {
        const auto exit = program.waitForExit();
        return { exit.ms, exit.peakKiB };
    }

    const auto startup = program.msUntilContentShown (session.display(), 20000.0);
    juce::Thread::sleep (2000);  // idle by then: what it holds now is what it keeps
    return { startup, program.kibFromProcFile ("status", "VmHWM"), program.kibFromProcFile ("smaps_rollup", "Anonymous") };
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
void reportMemory (const Comparison& comparison, const char* what, const std::vector<long>& floorKiB,
                   const std::vector<long>& measuredKiB)
{
    const Readings floor (floorKiB), measured (measuredKiB);
    std::printf ("%s, %-30s %s %ld KiB (%ld-%ld), %s %ld KiB (%ld-%ld), ratio %.2f, difference %+ld KiB\n",
                 comparison.label, what, comparison.floorName, floor.median, floor.lowest, floor.highest,
                 comparison.measuredName, measured.median, measured.lowest, measured.highest,
                 (double) measured.median / (double) floor.median, measured.median - floor.median);
}

void report (const Comparison& comparison, const Series& measured, const Series& floor)
{
    const auto fm = Readings (floor.ms).median, mm = Readings (measured.ms).median;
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
    const auto e = Readings (english.anonymousKiB).median, j = Readings (japanese.anonymousKiB).median;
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
    const BenchSession session;

    if (session.display() == nullptr)
        return 1;

    const auto count = comparisons.size();
    std::vector<Series> measured (count), floors (count);

    const auto runs = fewerFonts >= 0 ? runsAgainstFewerFonts : runsPerProgram;

    for (int run = 0; run < runs; ++run)
    {
        for (size_t i = 0; i < count; ++i)
        {
            const auto floor = measure (session, comparisons[i].floor);
            const auto launcher = measure (session, comparisons[i].measured);

            if (floor.startupMs < 0 || launcher.startupMs < 0)
            {
                std::fprintf (stderr, "%s: a window did not show its content within 20 s\n", comparisons[i].label);
                return 1;
            }

            floors[i].add (floor);
            measured[i].add (launcher);
        }
    }

    for (size_t i = 0; i < count; ++i)
        report (comparisons[i], measured[i], floors[i]);

    if (fewerFonts < 0)
        reportLanguageCost (measured[0], measured[1]);  // the English and Japanese tables against the floor

    return 0;
}
