// Usage (as root): bench/startup/cold-start.sh BUILD_DIR [MEDIUM_FOLDER], which runs this program.
//
// Cold starts from a slow drive: the launcher and the floor app, both on the medium that
// ../shared/tools/slow-medium serves from STATE, are started alternately, once with the English
// and once with the Japanese table, each after the tool has emptied every cache of the medium.
// Measured from exec until the window shows its painted content, and what was read from the
// medium until then (the process is stopped when the frame shows, so that nothing later counts).
// With --warm there is no emptying: both start from the page cache, after one start each.
//
//   cold_start_bench SLOW_MEDIUM STATE MODEL LAUNCHER FLOOR [--warm]
// LAUNCHER and FLOOR are the programs' paths on the medium, MODEL names the drive in the report.
#include "BenchSession.h"
#include "Readings.h"
#include "SlowMedium.h"
#include "StartedProgram.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
constexpr int coldRuns = 9, warmRuns = 15;
constexpr double timeoutMs = 60000.0;  // a start from a disc takes seconds

struct Start
{
    double ms = -1.0;
    SlowMedium::Reads reads;
};

struct Series
{
    std::vector<double> ms;
    std::vector<long> reads, kb;

    void add (const Start& start)
    {
        ms.push_back (start.ms);
        reads.push_back (start.reads.count);
        kb.push_back (start.reads.kb);
    }
};

struct Language
{
    const char* label;
    const char* locale;
};

const Language languages[] { { "English table", "en_US.UTF-8" }, { "Japanese table", "ja_JP.UTF-8" } };

Start measure (const BenchSession& session, const SlowMedium& medium, const Subject& subject, bool warm)
{
    if (! warm && ! medium.emptyCaches())
        return {};

    const StartedProgram program (subject, session.home());

    if (! program.wasStarted())
        return {};

    const auto ms = program.msUntilContentShown (session.display(), timeoutMs);

    if (ms < 0)
        return {};

    program.pause();
    return { ms, warm ? SlowMedium::Reads {} : medium.readsSinceEmptied() };
}

void report (const char* model, const char* language, const char* what, const Series& floor, const Series& launcher,
             bool withReads)
{
    const Readings floorMs (floor.ms), launcherMs (launcher.ms);
    std::printf ("%s, %s, %s start until painted (median of %d): floor %.0f ms (%.0f-%.0f), launcher %.0f ms (%.0f-%.0f), ratio %.2f\n",
                 model, language, what, (int) floor.ms.size(), floorMs.median, floorMs.lowest, floorMs.highest,
                 launcherMs.median, launcherMs.lowest, launcherMs.highest, launcherMs.median / floorMs.median);

    if (! withReads)
        return;

    const Readings floorReads (floor.reads), floorKb (floor.kb), reads (launcher.reads), kb (launcher.kb);
    std::printf ("%s, %s, read from the medium until painted: floor %ld reads (%ld-%ld), %ld kB (%ld-%ld); launcher %ld reads (%ld-%ld), %ld kB (%ld-%ld)\n",
                 model, language, floorReads.median, floorReads.lowest, floorReads.highest, floorKb.median, floorKb.lowest,
                 floorKb.highest, reads.median, reads.lowest, reads.highest, kb.median, kb.lowest, kb.highest);
}
} // namespace

int main (int argc, char** argv)
{
    const auto warm = argc == 7 && std::strcmp (argv[6], "--warm") == 0;

    if (argc != 6 && ! warm)
    {
        std::fprintf (stderr, "usage: cold_start_bench SLOW_MEDIUM STATE MODEL LAUNCHER FLOOR [--warm]\n");
        return 2;
    }

    const SlowMedium medium (argv[1], argv[2]);
    const auto* model = argv[3];
    const auto launcherPath = medium.pathOf (argv[4]), floorPath = medium.pathOf (argv[5]);
    const BenchSession session;

    if (session.display() == nullptr)
        return 1;

    std::vector<Series> launchers (std::size (languages)), floors (std::size (languages));

    for (int run = warm ? -1 : 0; run < (warm ? warmRuns : coldRuns); ++run)
    {
        for (size_t i = 0; i < std::size (languages); ++i)
        {
            const Subject floor { floorPath.toRawUTF8(), floorTitle, languages[i].locale };
            const Subject launcher { launcherPath.toRawUTF8(), launcherTitle, languages[i].locale };
            const auto floorStart = measure (session, medium, floor, warm);
            const auto launcherStart = measure (session, medium, launcher, warm);

            if (floorStart.ms < 0 || launcherStart.ms < 0)
            {
                std::fprintf (stderr, "%s: a window did not show its content, or the medium failed\n", languages[i].label);
                return 1;
            }

            if (run >= 0)  // a warm series starts after one start that fills the cache
            {
                floors[i].add (floorStart);
                launchers[i].add (launcherStart);
            }
        }
    }

    for (size_t i = 0; i < std::size (languages); ++i)
        report (model, languages[i].label, warm ? "warm" : "cold", floors[i], launchers[i], ! warm);

    return 0;
}
