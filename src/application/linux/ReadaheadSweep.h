#pragma once

// The arithmetic of the program file's read-ahead (ProgramReadahead_linux.cpp), apart from the
// calls that perform it: it runs before any constructor, so it is inline and reads no text.
#include <algorithm>
#include <link.h>
#include <sys/types.h>

namespace ReadaheadSweep
{
/** What the kernel reads ahead where the device says nothing. */
constexpr off_t usualStepKiB = 128;

/** No device's queue reaches this far; a larger value is a damaged or hostile sysfs entry. */
constexpr off_t largestStepKiB = 1024 * 1024;

/** The step in bytes for the largest queue limit the device states, in KiB: the usual step for
    none, and never more than the largest, so that the product cannot overflow. */
constexpr off_t stepForLimitKiB (long kib)
{
    return (kib <= 0 ? usualStepKiB : std::min ((off_t) kib, largestStepKiB)) * 1024;
}

/** Calls request (offset, length) for each piece, at most step bytes long, of the program's
    loaded segments that start-up reads, in file order within each segment and leaving no gap:
    each segment's file bytes, less the unwind tables (.eh_frame_hdr and what follows it in its
    segment), which only a thrown exception reads. */
template <typename Request>
void forEachRequest (const ElfW (Phdr)* segments, size_t count, off_t step, Request&& request)
{
    const auto* const segmentsEnd = segments + count;
    const auto unwindTables = std::find_if (segments, segmentsEnd, [] (const auto& s) { return s.p_type == PT_GNU_EH_FRAME; });
    step = step > 0 ? step : usualStepKiB * 1024;

    for (const auto* segment = segments; segment != segmentsEnd; ++segment)
    {
        if (segment->p_type != PT_LOAD)
            continue;

        auto end = segment->p_vaddr + segment->p_filesz;

        if (unwindTables != segmentsEnd && unwindTables->p_vaddr >= segment->p_vaddr && unwindTables->p_vaddr < end)
            end = unwindTables->p_vaddr;

        const auto fileEnd = (off_t) (segment->p_offset + (end - segment->p_vaddr));

        // Each request ends where the next begins; none reaches past the segment's end.
        for (auto offset = (off_t) segment->p_offset; offset < fileEnd;)
        {
            const auto length = std::min (step, fileEnd - offset);
            request (offset, length);
            offset += length;
        }
    }
}
} // namespace ReadaheadSweep
