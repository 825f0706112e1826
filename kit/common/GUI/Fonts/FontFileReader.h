#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tarvel
{

/** A font file read a piece at a time, at the offsets its tables name.

    Neither read whole nor mapped: only the bytes asked for are copied, so a 20 MB collection
    costs what its used glyphs cost. */
class FontFileReader
{
public:
    /** Null when the file cannot be opened for reading. */
    static std::unique_ptr<FontFileReader> open (const juce::File& file);

    ~FontFileReader();

    uint64_t size() const noexcept { return m_size; }

    /** count bytes from offset; none when they do not all lie in the file. */
    std::vector<uint8_t> read (uint64_t offset, size_t count) const;

    /** Reads count bytes from offset into destination: count when they all lie in the file, else 0. */
    size_t readInto (uint64_t offset, uint8_t* destination, size_t count) const;

    /** The big-endian number of width bytes at offset; 0 when they do not all lie in the file. */
    uint32_t readUnsigned (uint64_t offset, size_t width) const;

private:
    FontFileReader (int descriptor, uint64_t size);

    const int m_descriptor;
    const uint64_t m_size;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FontFileReader)
};

} // namespace Tarvel
