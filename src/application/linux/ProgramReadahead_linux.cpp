// Asks the kernel to read the program file in one sweep, before any of its code but the loader's
// has run. Started from a disc or a stick, the program's pages would otherwise come in
// as start-up touches them: in scattered pieces of the drive's read-ahead size, each paying the
// drive's access time, which on a disc costs more than the bytes.
#include "ReadaheadSweep.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{
// These texts are in .data, not .rodata: the loader has read the data pages by now (it relocates
// them), while a text in .rodata would send a disc to another part of the file before the sweep.
char deviceLimit[] = "/sys/dev/block/%u:%u/queue/%s";
char diskLimit[] = "/sys/dev/block/%u:%u/../queue/%s";  // a partition's limits are its disk's
char readaheadLimit[] = "read_ahead_kb";
char transferLimit[] = "max_sectors_kb";
char ownProgram[] = "/proc/self/exe";

/** A queue limit of the device in KiB, from sysfs; 0 when unknown. */
off_t queueLimitKiB (dev_t device, const char* format, const char* limit)
{
    char path[128], text[32] {};
    std::snprintf (path, sizeof (path), format, major (device), minor (device), limit);
    const auto file = ::open (path, O_RDONLY | O_CLOEXEC);

    if (file < 0)
        return 0;

    const auto length = ::read (file, text, sizeof (text) - 1);
    ::close (file);
    return length > 0 ? std::max (0L, std::strtol (text, nullptr, 10)) : 0;
}

/** The most the kernel reads ahead for one request on the device that holds the file: the larger
    of the device's read-ahead and its largest transfer, bounded. */
off_t readaheadStep (dev_t device)
{
    off_t kib = 0;

    for (const auto* format : { deviceLimit, diskLimit })
        for (const auto* limit : { readaheadLimit, transferLimit })
            kib = std::max (kib, queueLimitKiB (device, format, limit));

    return ReadaheadSweep::stepForLimitKiB (kib);
}

/** The program file and the step to read it ahead in. */
struct Sweep
{
    int file;
    off_t step;
};

/** Reads ahead the parts of the program file that start-up reads. The first object the loader
    lists is the program. The kernel caps each request at one step; all are queued at once and
    read in file order. */
int readSegmentsAhead (dl_phdr_info* program, size_t, void* sweepData)
{
    const auto& sweep = *static_cast<const Sweep*> (sweepData);
    ReadaheadSweep::forEachRequest (program->dlpi_phdr, program->dlpi_phnum, sweep.step, [&] (off_t offset, off_t length)
    {
        ::posix_fadvise (sweep.file, offset, length, POSIX_FADV_WILLNEED);
    });

    return 1;
}

/** Started by path, or through the dynamic loader, argv[0] names the program; /proc/self/exe
    then names the loader. */
void readProgramAhead (int argc, char** argv, char**)
{
    const auto* program = argc > 0 && std::strchr (argv[0], '/') != nullptr ? argv[0] : ownProgram;
    const auto file = ::open (program, O_RDONLY | O_CLOEXEC);
    struct stat info {};

    if (file < 0)
        return;

    if (::fstat (file, &info) == 0)
    {
        Sweep sweep { file, readaheadStep (info.st_dev) };
        ::dl_iterate_phdr (readSegmentsAhead, &sweep);
    }

    ::close (file);
}
} // namespace

// Run before the constructors of the program and of its libraries.
__attribute__ ((section (".preinit_array"), used)) void (*const readProgramAheadAtStart) (int, char**, char**) = readProgramAhead;
