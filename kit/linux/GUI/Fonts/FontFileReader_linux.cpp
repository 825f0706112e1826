/*
 * Reads byte ranges of a font file on demand through one descriptor, held from open until
 * destruction. The size taken at opening bounds every read, and a range comes back whole or counts
 * as failed.
 */
#include "FontFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tarvel
{

std::unique_ptr<FontFileReader> FontFileReader::open (const juce::File& file)
{
    const int descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
    struct stat status {};

    if (descriptor < 0)
        return nullptr;

    // Opening read-only also succeeds on a directory, so the type is checked here; no reader owns
    // the descriptor yet, hence the close by hand.
    if (::fstat (descriptor, &status) != 0 || ! S_ISREG (status.st_mode))
    {
        ::close (descriptor);
        return nullptr;
    }

    return std::unique_ptr<FontFileReader> (new FontFileReader (descriptor, (uint64_t) status.st_size));
}

FontFileReader::FontFileReader (int descriptor, uint64_t size)
    : m_descriptor (descriptor), m_size (size)
{
}

FontFileReader::~FontFileReader()
{
    ::close (m_descriptor);
}

std::vector<uint8_t> FontFileReader::read (uint64_t offset, size_t count) const
{
    std::vector<uint8_t> bytes (offset <= m_size && count <= m_size - offset ? count : 0);
    return readInto (offset, bytes.data(), bytes.size()) == count ? bytes : std::vector<uint8_t>();
}

size_t FontFileReader::readInto (uint64_t offset, uint8_t* destination, size_t count) const
{
    // Subtracting after the offset test cannot wrap: with size 100, offset 90 and count 20, 20 >
    // 10 is refused.
    if (offset > m_size || count > m_size - offset)
        return 0;

    for (size_t done = 0; done < count;)
    {
        const auto got = ::pread (m_descriptor, destination + done, count - done, (off_t) (offset + done));

        // Zero means the file ended early, perhaps shortened since opening.
        if (got <= 0)
            return 0;

        done += (size_t) got;
    }

    return count;
}

uint32_t FontFileReader::readUnsigned (uint64_t offset, size_t width) const
{
    uint32_t value = 0;

    // Big-endian: bytes 01 02 give 258. A failed read gives 0, just like stored zeros.
    for (const auto byte : read (offset, width))
        value = (value << 8) | byte;

    return value;
}

} // namespace Tarvel
