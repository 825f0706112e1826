// Measures warm starts under Wine, from exec until the main window shows its painted content,
// of the Windows program (on a copy of the demo medium) and of the floor app cross-built the
// same way, alternating runs in one session, once with the English and once with the Japanese
// table. Warm: the prefix is made and its Wine server kept running before the first run, and one
// start of each program is not counted. Prints medians and the launcher/floor ratios.
//
// Usage (from the build folder of the build for Linux):
//   ../scripts/build-windows.sh windows tools/artwork/artwork && cmake --build windows --target floor_app
//   WINEPREFIX=DIR xvfb-run -a bench/startup/wine_startup_bench
// Without WINEPREFIX, the prefix of the Windows tests (wine-prefix in the build folder) is used,
// and their Japanese locale (ctest -R wine_prefix makes both).
#include "BenchSession.h"
#include "Readings.h"
#include "StartedProgram.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int runsPerProgram = 15;

/** Runs a program of Wine's with one argument to its end; false when it failed. */
bool runWineTool (const char* tool, const char* argument)
{
    juce::ChildProcess process;
    return process.start (juce::StringArray { tool, argument }, 0) && process.waitForProcessToFinish (120000)
        && process.getExitCode() == 0;
}

/** The Wine server of the prefix, running from before the first start to after the last. */
class WarmPrefix
{
public:
    WarmPrefix()
    {
        if (std::getenv ("WINEPREFIX") == nullptr)
            ::setenv ("WINEPREFIX", ORLO_WINE_PREFIX, 1);

        // The Japanese locale, which Wine takes the user's languages from, as the tests make it.
        ::setenv ("LOCPATH", ORLO_WINE_LOCALES, 0);
        ::setenv ("WINEDEBUG", "-all", 1);
        ::setenv ("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
        // The persistent server first: it refuses to start beside one that wineboot started.
        m_ready = runWineTool (ORLO_WINESERVER, "-p") && runWineTool (ORLO_WINEBOOT, "-i");
    }

    ~WarmPrefix() { runWineTool (ORLO_WINESERVER, "-k"); }

    bool isReady() const noexcept { return m_ready; }

private:
    bool m_ready = false;
};

/** The demo medium with the Windows program in its package, in the session's home. */
juce::File windowsProgramOnAMedium (const BenchSession& session)
{
    const auto medium = session.home().getChildFile ("medium");
    juce::File (ORLO_DEMO_MEDIUM).copyDirectoryTo (medium);
    const auto program = medium.getChildFile (ORLO_PACKAGE_NAME "/Contents/MacOS/orlo-setup.exe");
    juce::File (ORLO_WINDOWS_BUILD "/bin/orlo-setup.exe").copyFileTo (program);
    return program;
}

struct Comparison
{
    const char* label;
    Subject launcher;
    Subject floor;
};

/** Milliseconds until the subject's window showed its content; -1 when it did not in 30 s. */
double measure (const BenchSession& session, const Subject& subject)
{
    const StartedProgram program (subject, session.home());
    const auto ms = program.wasStarted() ? program.msUntilContentShown (session.display(), 30000.0) : -1.0;
    juce::Thread::sleep (300);  // painted for a moment, as a user would see it
    return ms;
}

bool filesExist (const std::vector<juce::File>& files)
{
    for (const auto& file : files)
    {
        if (! file.existsAsFile())
        {
            std::fprintf (stderr, "%s is missing: build it first (see the usage)\n", file.getFullPathName().toRawUTF8());
            return false;
        }
    }

    return true;
}
} // namespace

int main()
{
    const juce::File floorApp (ORLO_WINDOWS_BUILD "/bench/startup/floor_app.exe");

    if (! filesExist ({ juce::File (ORLO_WINDOWS_BUILD "/bin/orlo-setup.exe"), floorApp }))
        return 2;

    const BenchSession session;
    const WarmPrefix prefix;

    if (session.display() == nullptr)
        return 1;

    if (! prefix.isReady())
    {
        std::fprintf (stderr, "the Wine prefix could not be made ready (is a Wine server of it running already?)\n");
        return 1;
    }

    // Wine runs the program named by its one argument.
    const auto launcher = windowsProgramOnAMedium (session).getFullPathName().toStdString();
    const auto floor = floorApp.getFullPathName().toStdString();
    const Comparison comparisons[] = {
        { "English table",  { ORLO_WINE, launcherTitle, "en_US.UTF-8", launcher.c_str() }, { ORLO_WINE, floorTitle, "en_US.UTF-8", floor.c_str() } },
        { "Japanese table", { ORLO_WINE, launcherTitle, "ja_JP.UTF-8", launcher.c_str() }, { ORLO_WINE, floorTitle, "ja_JP.UTF-8", floor.c_str() } },
    };

    for (const auto& comparison : comparisons)
    {
        std::vector<double> launcherMs, floorMs;

        for (int run = 0; run <= runsPerProgram; ++run)
        {
            const auto f = measure (session, comparison.floor);
            const auto l = measure (session, comparison.launcher);

            if (f < 0 || l < 0)
            {
                std::fprintf (stderr, "%s: a window did not show its content within 30 s\n", comparison.label);
                return 1;
            }

            if (run > 0)  // the first start of each warms the file cache
            {
                floorMs.push_back (f);
                launcherMs.push_back (l);
            }
        }

        const Readings<double> f (floorMs), l (launcherMs);
        std::printf ("%s, warm start under Wine until painted (median of %d): floor %.1f ms (%.1f-%.1f), "
                     "launcher %.1f ms (%.1f-%.1f), ratio %.2f\n",
                     comparison.label, runsPerProgram, f.median, f.lowest, f.highest, l.median, l.lowest, l.highest,
                     l.median / f.median);
    }

    return 0;
}
