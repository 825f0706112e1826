/*
 * Looks up glyph numbers for Unicode characters in a face's cmap table. Reading picks one subtable
 * and loads what a search needs: every segment array for format 4, but only the first character of
 * every 64th group for format 12. A lookup then searches those in memory and needs one file read
 * at most. The file reader must outlive the map.
 */
#include "CharacterMap.h"

#include "ByteView.h"

#include <algorithm>

namespace Tarvel
{
namespace
{
constexpr size_t encodingRecordSize = 8;
constexpr uint64_t segmentArrays = 14;                    // where a segmented table's arrays begin
constexpr uint64_t groupArray = 16, groupSize = 12;       // a grouped table's groups
constexpr uint64_t groupsPerBlock = 64, groupsPerRead = 1024;

bool isUnicode (uint16_t platform, uint16_t encoding)
{
    // Encoding 5 of platform 0 holds variation sequences, not a plain map from character to glyph.
    return (platform == 0 && encoding != 5) || (platform == 3 && (encoding == 1 || encoding == 10));
}

bool isFullRepertoire (uint16_t platform, uint16_t encoding)
{
    return (platform == 3 && encoding == 10) || (platform == 0 && encoding == 4);
}
} // namespace

std::optional<CharacterMap> CharacterMap::read (const FontFileReader& file, const SfntFace& face)
{
    const auto table = face.find ("cmap");

    if (! table.has_value())
        return std::nullopt;

    const auto count = (uint16_t) file.readUnsigned (table->offset + 2, 2);
    const auto records = file.read (table->offset + 4, count * encodingRecordSize);
    const ByteView view (records);

    if (view.size() != count * encodingRecordSize)
        return std::nullopt;

    std::optional<size_t> chosen;

    // The first pass accepts only full-repertoire subtables, the second any Unicode one. The
    // second does nothing once a choice is made, as its loop condition fails at once.
    for (const bool fullOnly : { true, false })
    {
        for (size_t i = count; i-- > 0 && ! chosen.has_value();)
        {
            const auto platform = view.u16 (i * encodingRecordSize), encoding = view.u16 (i * encodingRecordSize + 2);

            if (isUnicode (platform, encoding) && (! fullOnly || isFullRepertoire (platform, encoding)))
                chosen = i;
        }
    }

    if (! chosen.has_value())
        return std::nullopt;

    const auto subtable = view.u32 (*chosen * encodingRecordSize + 4);

    // This also keeps the length passed to the map below from wrapping under zero.
    if (subtable >= table->length)
        return std::nullopt;

    const auto format = file.readUnsigned (table->offset + subtable, 2);

    if (format != 4 && format != 12)
        return std::nullopt;

    // The length runs to the end of the whole cmap table, not to the end that the subtable states
    // for itself.
    CharacterMap map (file, table->offset + subtable, table->length - subtable, format);
    return map.readSearchTables() ? std::optional<CharacterMap> (std::move (map)) : std::nullopt;
}

bool CharacterMap::readSearchTables()
{
    if (m_format == 4)
    {
        // The field holds twice the number of segments. Four arrays of two-byte values follow,
        // with two bytes of padding after the first, so 3 segments take 8 * 3 + 2 = 26 bytes.
        const uint64_t segments = readUnsigned (6, 2) / 2;
        m_segments = m_file->read (m_offset + segmentArrays, 8 * segments + 2);
        return segments > 0 && 14 + m_segments.size() <= m_length && m_segments.size() == 8 * segments + 2;
    }

    m_groups = readUnsigned (12, 4);

    if (m_groups == 0 || groupArray + m_groups * groupSize > m_length)
        return false;

    // A read covers a whole number of blocks, so entry n of m_blockStarts is always the first
    // character of group 64 * n.
    for (uint64_t first = 0; first < m_groups; first += groupsPerRead)
    {
        const auto count = std::min<uint64_t> (groupsPerRead, m_groups - first);
        const auto bytes = m_file->read (m_offset + groupArray + first * groupSize, count * groupSize);
        const ByteView view (bytes);

        if (view.size() != count * groupSize)
            return false;

        for (uint64_t group = 0; group < count; group += groupsPerBlock)
            m_blockStarts.push_back (view.u32 (group * groupSize));
    }

    return true;
}

CharacterMap::CharacterMap (const FontFileReader& file, uint64_t offset, uint32_t length, uint16_t format)
    : m_file (&file), m_offset (offset), m_length (length), m_format (format)
{
}

uint32_t CharacterMap::glyphFor (uint32_t character) const
{
    return m_format == 4 ? segmentedGlyph (character) : groupedGlyph (character);
}

uint32_t CharacterMap::readUnsigned (uint64_t at, size_t width) const
{
    if (at + width > m_length)
        return 0;

    return m_file->readUnsigned (m_offset + at, width);
}

uint32_t CharacterMap::segmentedGlyph (uint32_t character) const
{
    // Segments hold 16-bit characters, so anything higher has no glyph here.
    if (character > 0xFFFF)
        return 0;

    const ByteView view (m_segments);
    const uint32_t segments = (uint32_t) (m_segments.size() - 2) / 8;
    // With 3 segments the ends are at 0, the starts at 8, the deltas at 14 and the range offsets
    // at 20.
    const size_t starts = 2 * segments + 2, deltas = starts + 2 * segments, rangeOffsets = deltas + 2 * segments;

    // The first segment whose end is at or after the character.
    uint32_t low = 0, high = segments;

    while (low < high)
    {
        const auto middle = (low + high) / 2;

        if (view.u16 (2 * middle) < character)
            low = middle + 1;
        else
            high = middle;
    }

    // Either every segment ends before the character, or it falls in the gap before the one found.
    if (low == segments || view.u16 (starts + 2 * low) > character)
        return 0;

    const auto start = view.u16 (starts + 2 * low);
    const auto delta = view.u16 (deltas + 2 * low);
    const auto rangeOffset = view.u16 (rangeOffsets + 2 * low);

    // The sum wraps at 16 bits, so a delta can act as a negative number: 0x41 with 0xFFE3 gives
    // 0x24.
    if (rangeOffset == 0)
        return (character + delta) & 0xFFFF;

    // The range offset counts bytes from its own place in the subtable, so that place is added in.
    // The glyph numbers lie past the arrays kept in memory, hence the read.
    const auto glyph = readUnsigned (segmentArrays + rangeOffsets + 2 * low + rangeOffset + 2 * (character - start), 2);
    // A stored 0 means no glyph and must stay 0, so the delta is not added to it.
    return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
}

uint32_t CharacterMap::groupedGlyph (uint32_t character) const
{
    // The block whose first group starts at or before the character, then its groups.
    const auto after = std::upper_bound (m_blockStarts.begin(), m_blockStarts.end(), character);

    if (after == m_blockStarts.begin())
        return 0;

    const uint64_t block = (uint64_t) (after - m_blockStarts.begin()) - 1;
    // The last block may be short: of 150 groups, block 2 holds 150 - 128 = 22.
    const auto count = std::min<uint64_t> (groupsPerBlock, m_groups - block * groupsPerBlock);
    const auto bytes = m_file->read (m_offset + groupArray + block * groupsPerBlock * groupSize, count * groupSize);
    const ByteView view (bytes);

    for (uint64_t group = 0; group < view.size() / groupSize; ++group)
    {
        const auto first = view.u32 (group * groupSize), last = view.u32 (group * groupSize + 4);

        // A group maps its characters to consecutive glyphs: if it starts at 0x4E00 with glyph
        // 500, then 0x4E05 is glyph 505.
        if (character >= first && character <= last)
            return view.u32 (group * groupSize + 8) + (character - first);
    }

    return 0;
}

} // namespace Tarvel
