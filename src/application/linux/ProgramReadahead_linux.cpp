// Asks the kernel to read the whole program file in one sweep, before any of its code but the
// loader's has run. Started from a disc or a stick, the program's pages would otherwise come in
// as start-up touches them: in scattered pieces of the drive's read-ahead size, each paying the
// drive's access time, which on a disc costs more than the bytes.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{
/** One of the queue limits of the device (holder "") or of its disk (holder "/..") in KiB,
    from sysfs; 0 when unknown. */
off_t queueLimitKiB (dev_t device, const char* holder, const char* limit)
{
    char path[128];
    std::snprintf (path, sizeof (path), "/sys/dev/block/%u:%u%s/queue/%s", major (device), minor (device), holder, limit);
    auto* file = std::fopen (path, "re");

    if (file == nullptr)
        return 0;

    long kib = 0;
    const auto read = std::fscanf (file, "%ld", &kib);
    std::fclose (file);
    return read == 1 && kib > 0 ? (off_t) kib : 0;
}

/** The most the kernel reads ahead for one request on the device that holds the file: the larger
    of the device's read-ahead and its largest transfer. A partition has the limits of its disk. */
off_t readaheadStep (dev_t device)
{
    constexpr off_t usualReadaheadKiB = 128;
    off_t kib = 0;

    for (const auto* holder : { "", "/.." })
        for (const auto* limit : { "read_ahead_kb", "max_sectors_kb" })
            kib = std::max (kib, queueLimitKiB (device, holder, limit));

    return (kib > 0 ? kib : usualReadaheadKiB) * 1024;
}

/** Started by path, or through the dynamic loader, argv[0] names the program; /proc/self/exe
    then names the loader. */
void readProgramAhead (int argc, char** argv, char**)
{
    const auto* program = argc > 0 && std::strchr (argv[0], '/') != nullptr ? argv[0] : "/proc/self/exe";
    const auto file = ::open (program, O_RDONLY | O_CLOEXEC);
    struct stat info {};

    if (file < 0)
        return;

    // The kernel caps each request at one step; all are queued at once and read in file order.
    if (::fstat (file, &info) == 0)
        for (off_t offset = 0, step = readaheadStep (info.st_dev); offset < info.st_size; offset += step)
            ::posix_fadvise (file, offset, step, POSIX_FADV_WILLNEED);

    ::close (file);
}
} // namespace

// Run before the constructors of the program and of its libraries.
__attribute__ ((section (".preinit_array"), used)) void (*const readProgramAheadAtStart) (int, char**, char**) = readProgramAhead;
