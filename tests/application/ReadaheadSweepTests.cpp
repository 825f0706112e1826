/*
 * Feeds hand-made ELF program headers to the readahead sweep and records the offset and length of
 * each request instead of reading anything. The recorded list is then walked segment by segment
 * with one shared index, so gaps, overlaps, wrong order and surplus requests all fail. A second
 * test covers how a queue limit in KiB becomes a step in bytes, extreme values included.
 */
#include "ReadaheadSweep.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace
{
struct Request
{
    off_t offset, length;
};

// Builds a header with the fields given here and the rest zero; the size in memory equals the size
// in the file, so no segment has a zero-filled tail.
ElfW (Phdr) segment (ElfW (Word) type, off_t offset, ElfW (Addr) address, size_t fileSize)
{
    ElfW (Phdr) header {};
    header.p_type = type;
    header.p_offset = (ElfW (Off)) offset;
    header.p_vaddr = address;
    header.p_filesz = fileSize;
    header.p_memsz = fileSize;
    return header;
}

/** Checks that the requests, in order, cover [begin, end) exactly, each at most step long;
    moves past those it used. */
void expectCovered (const std::vector<Request>& requests, size_t& next, off_t begin, off_t end, off_t step)
{
    // An empty range uses up no request. A request of length 0 leaves expected in place, but next
    // still advances, so the loop ends at the size check at the latest.
    for (auto expected = begin; expected < end; ++next)
    {
        ASSERT_LT (next, requests.size()) << "nothing asked for from " << expected;
        const auto& request = requests[next];
        ASSERT_EQ (request.offset, expected) << "a gap or an overlap before request " << next;
        EXPECT_GT (request.length, 0);
        EXPECT_LE (request.length, step);
        expected += request.length;
        EXPECT_LE (expected, end) << "request " << next << " reaches past its segment";
    }
}
} // namespace

TEST (ReadaheadSweep, RequestsCoverEveryLoadedSegmentWithoutGaps)
{
    constexpr off_t step = 4096;
    // The unwind tables start inside the third loaded segment: it is read up to them.
    const ElfW (Phdr) segments[] = {
        segment (PT_PHDR, 64, 0x40, 0x200),
        segment (PT_LOAD, 0, 0, 3 * step + 17),
        segment (PT_LOAD, 0x10000, 0x20000, 5),
        segment (PT_LOAD, 0x20000, 0x40000, 7 * step),
        segment (PT_GNU_EH_FRAME, 0x20000 + 2 * step + 100, 0x40000 + 2 * step + 100, 64),
        segment (PT_LOAD, 0x30000, 0x60000, 0),
        segment (PT_LOAD, 0x40000, 0x80000, step),
    };

    std::vector<Request> requests;
    ReadaheadSweep::forEachRequest (segments, std::size (segments), step, [&] (off_t offset, off_t length)
    {
        requests.push_back ({ offset, length });
    });

    size_t next = 0;
    // The segment is 12305 bytes, three full steps and 17 bytes, so the tail needs a request of
    // its own. One for the PT_PHDR entry would fail here, since it starts at 64 and not at 0.
    expectCovered (requests, next, 0, 3 * step + 17, step);
    expectCovered (requests, next, 0x10000, 0x10000 + 5, step);
    // Of the segment's 28672 bytes only the first 8292 are expected, up to where PT_GNU_EH_FRAME
    // begins.
    expectCovered (requests, next, 0x20000, 0x20000 + 2 * step + 100, step);
    // The empty segment at 0x30000 must add nothing: a request for it would turn up here with the
    // wrong offset.
    expectCovered (requests, next, 0x40000, 0x40000 + step, step);
    EXPECT_EQ (next, requests.size()) << "more was asked for than the loaded segments";
}

TEST (ReadaheadSweep, AnyQueueLimitGivesAFiniteStep)
{
    struct Case { long kib; off_t expected; };
    // Limits of zero or less fall back to the usual step. 1L << 53 KiB would be 2^63 bytes, one
    // more than a signed 64-bit offset holds, so the cap has to apply before the multiplication.
    const Case cases[] = {
        { 0,                  ReadaheadSweep::usualStepKiB * 1024 },
        { -5,                 ReadaheadSweep::usualStepKiB * 1024 },
        { 512,                512 * 1024 },
        { 1L << 53,           ReadaheadSweep::largestStepKiB * 1024 },
        { LONG_MAX,           ReadaheadSweep::largestStepKiB * 1024 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ReadaheadSweep::stepForLimitKiB (c.kib), c.expected) << c.kib;

    // A step larger than the segment still asks for it once; a step of none asks in usual steps.
    const ElfW (Phdr) program[] = { segment (PT_LOAD, 0, 0, 300 * 1024) };
    for (const off_t step : { ReadaheadSweep::stepForLimitKiB (LONG_MAX), (off_t) 0, (off_t) -1 })
    {
        std::vector<Request> requests;
        ReadaheadSweep::forEachRequest (program, 1, step, [&] (off_t offset, off_t length) { requests.push_back ({ offset, length }); });
        size_t next = 0;
        // For steps 0 and -1 the usual step is the upper bound on a request's length.
        expectCovered (requests, next, 0, 300 * 1024, step > 0 ? step : ReadaheadSweep::usualStepKiB * 1024);
        EXPECT_EQ (next, requests.size());
    }
}
